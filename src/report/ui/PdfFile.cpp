#include "PdfFile.h"

#include "store/FileCopy.h"

#include <QPrinter>

#include <cerrno>
#include <fstream>

namespace fs = std::filesystem;

namespace sorrelby::report::ui {

namespace {

// Thrown out of the write to drop the temporary when the printout is not to be kept.
struct NotKept {};

} // namespace

bool IsWholePdf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // The marker closes the file, followed by at most a line end or a little padding.
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    std::string end(static_cast<std::size_t>(tail), '\0');
    in.seekg(size - tail);
    if (!in.read(end.data(), tail)) return false;
    return size > 0 && end.find("%%EOF") != std::string::npos;
}

QString PrintToPdfFile(QPrinter& printer, const std::function<bool()>& print) {
    const QString target = printer.outputFileName();
    struct Restore {
        QPrinter& printer;
        QString name;
        ~Restore() { printer.setOutputFileName(name); }
    } restore{printer, target};
    try {
        store::replaceFile(fs::path(target.toStdString()), store::Durability::Durable, [&](const fs::path& temp) {
            printer.setOutputFileName(QString::fromStdString(temp.string()));
            if (!print()) throw NotKept{};
            // The PDF engine does not report failed writes: a full disk shows as a cut file.
            if (!IsWholePdf(temp))
                throw store::FileError(EIO, "The file " + target.toStdString() +
                                                " could not be written whole (is the disk full?); nothing was "
                                                "put in its place.");
        });
    } catch (const NotKept&) {
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace sorrelby::report::ui
