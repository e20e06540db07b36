// albumtool: the photo series book manager. Without a command it opens its window; with
// one it runs it without windows, for scripts.
#include "AlbumCommands.h"
#include "AlbumToolWindow.h"
#include "app/ProgramValues.h"
#include "app/RuntimeFolder.h"

#include <QApplication>
#include <iostream>

namespace fs = std::filesystem;
using namespace sorrelby;

int main(int argc, char** argv) {
    std::string home;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // "--home" takes the next argument only if there is one. A trailing "--home" falls through
        // to args, where RunAlbumCommand reports it as an unknown argument.
        if (a == "--home" && i + 1 < argc) home = argv[++i];
        else if (a.rfind("--home=", 0) == 0) home = a.substr(7);
        else args.push_back(a);
    }
    // Help and version are answered only when they are the sole argument left.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << albumtool::UsageText();
        return albumtool::kDone;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "albumtool " << SORRELBY_VERSION << "\n";
        return albumtool::kDone;
    }
    std::error_code ec;
    // On Linux, /proc/self/exe names the running executable. If it cannot be read, the current
    // directory stands in for the executable's folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path folder = app::ResolveProgramFolder(ec ? fs::current_path() : exe.parent_path(), home);
    app::IniSettings settings;
    // Any non-empty argument list takes the windowless path, so unknown words get a usage error
    // instead of opening the window.
    if (albumtool::IsCommand(args) || !args.empty())
        return albumtool::RunAlbumCommand(args, {folder, settings}, std::cout, std::cerr);

    app::ProvideRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("albumtool"));
    albumtool::AlbumToolWindow window(folder, settings);
    window.show();
    // An event loop result of 0 exits as kDone, and any other result exits as kFileUnusable.
    return app.exec() == 0 ? albumtool::kDone : albumtool::kFileUnusable;
}
