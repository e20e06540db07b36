#pragma once
#include "app/Settings.h"

#include <QDialog>
#include <filesystem>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sorrelby::albumtool {

// The book manager's window: the installed books with their photo counts, installing a
// book from a folder, removing one, and the photo folder setting.
class AlbumToolWindow : public QDialog {
    Q_OBJECT
public:
    AlbumToolWindow(std::filesystem::path programFolder, app::Settings& settings, QWidget* parent = nullptr);

    QTableWidget* bookList() const { return grdBooks_; }
    QLineEdit* photoFolderBox() const { return txtPhotoDir_; }

    // The steps behind the buttons, given what the user chose, so tests can drive them.
    void installFrom(const QString& folder);
    void removeCurrent();
    void setPhotoFolder(const QString& folder);

private:
    void refresh();
    std::filesystem::path photoDb() const { return folder_ / "photo.mdb"; }
    std::filesystem::path images() const { return folder_ / "PhotoImages"; }
    std::filesystem::path folder_;
    app::Settings& settings_;
    QTableWidget* grdBooks_;
    QLabel* lblState_;
    QLineEdit* txtPhotoDir_;
    QPushButton* cmdRemove_;
};

} // namespace sorrelby::albumtool
