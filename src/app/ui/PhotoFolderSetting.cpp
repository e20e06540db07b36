/*
 * Resolves the photo folder path. A non-empty PhotoDir setting is used as it stands. Otherwise the
 * mounted volumes are scanned in the order Qt lists them for a valid, ready one of an optical file
 * system type.
 */
#include "PhotoFolderSetting.h"

#include "app/Settings.h"

#include <QDir>
#include <QStorageInfo>

namespace sorrelby::app::ui {

namespace {

std::string defaultPhotoFolder() {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QByteArray type = volume.fileSystemType().toLower();
        // The type is lowercased, so the comparison ignores case.
        if (volume.isValid() && volume.isReady() && (type == "iso9660" || type == "udf"))
            return QDir(volume.rootPath()).filePath(QStringLiteral("photoimages/")).toStdString();
    }
    return "photoimages/";
}

} // namespace

std::string ReadPhotoFolder(const Settings& settings) {
    const std::string value = settings.value(settings::PhotoDir, {});
    // An empty setting counts as no setting.
    return value.empty() ? defaultPhotoFolder() : value;
}

} // namespace sorrelby::app::ui
