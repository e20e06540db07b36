/*
 * Hands the report's save dialog and its questions to the held UserDialogs. saveFile packs its
 * four strings into a FileDialogs request, and askYesNo and tell both show the warning icon.
 */
#include "UserReportDialogs.h"

namespace sorrelby::report::ui {

std::optional<QString> UserReportDialogs::saveFile(QWidget* parent, const QString& title, const QString& folder,
                                                   const QString& filter, const QString& fileName) {
    app::ui::FileDialogs::Request request;
    request.title = title;
    request.folder = folder;
    request.filter = filter;
    request.fileName = fileName;
    return dialogs_.files.saveFile(parent, request);
}

// The answer is whatever the shared asker returns, so scripted tests see this question like any
// other.
bool UserReportDialogs::askYesNo(QWidget* parent, const QString& text) {
    return dialogs_.asker.askYesNo(parent, text, QMessageBox::Warning);
}

void UserReportDialogs::tell(QWidget* parent, const QString& text) {
    dialogs_.asker.tell(parent, text, QMessageBox::Warning);
}

} // namespace sorrelby::report::ui
