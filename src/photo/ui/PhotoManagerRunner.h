#pragma once
#include <QString>
#include <filesystem>

class QWidget;

namespace sorrelby::photo::ui {

// The book manager program albumtool beside this program's executable.
QString PhotoManagerProgram();

// Starts the book manager without arguments, for the program folder `programFolder`
// (handed over in SORRELBY_HOME), and waits without a time limit until it ends, while a
// modal "Waiting for the book manager to close" window keeps this program painted and
// takes no input. A program that cannot be started is not reported. Returns once it ended.
void RunPhotoManager(QWidget* parent, const std::filesystem::path& programFolder,
                     const QString& program = PhotoManagerProgram());

} // namespace sorrelby::photo::ui
