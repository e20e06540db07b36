#pragma once
#include <QString>

#include <filesystem>
#include <functional>

class QPrinter;

namespace sorrelby::report::ui {

// Prints into the PDF file the printer names without ever leaving a cut or emptied file
// there: `print` draws with the printer aimed at a temporary beside the file, and gives
// back false when its printout is not to be kept (cancelled, or failed with a message of
// its own). The temporary replaces the file only once a whole PDF was closed and flushed
// to disk; a file that was there stays as it was otherwise. The printer names the file
// again afterwards. Gives back why the file could not be written, naming it; empty when
// it was written or when `print` gave back false.
QString PrintToPdfFile(QPrinter& printer, const std::function<bool()>& print);

// True when `file` ends as a whole PDF does, with its end-of-file marker.
bool IsWholePdf(const std::filesystem::path& file);

} // namespace sorrelby::report::ui
