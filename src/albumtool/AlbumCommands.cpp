/*
 * Parses the windowless book manager's arguments into a single command with its value, then runs
 * it against photo.mdb and the PhotoImages folder in the program folder, writing results to `out`
 * and problems to `err`. IsCommand and RunAlbumCommand share isCommandWord, so the words that pick
 * the windowless path are the ones RunAlbumCommand accepts. All parsing finishes before anything
 * runs, so a usage error changes nothing. Exceptions from the photo library become kFileUnusable.
 */
#include "AlbumCommands.h"

#include "photo/BookInstaller.h"
#include "photo/PhotoLibrary.h"

#include <algorithm>
#include <ostream>

namespace fs = std::filesystem;

namespace sorrelby::albumtool {

namespace {

// --replace is not in this list because it only modifies --install. On its own it does not make a
// command, though RunAlbumCommand still accepts it as a flag.
bool isCommandWord(const std::string& a) {
    return a == "--list" || a == "--install" || a == "--remove" || a == "--photo-dir";
}

} // namespace

std::string UsageText() {
    return "usage: albumtool [--home DIR] --list | --install FOLDER [--replace] | --remove LABEL | --photo-dir PATH\n"
           "       albumtool [--home DIR]          (the book manager window)\n"
           "A book folder holds book.csv, photos.csv and the image files the photos name.\n";
}

// The word may sit anywhere in the list, so {"--replace", "--install", "x"} counts as a command.
bool IsCommand(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), isCommandWord);
}

int RunAlbumCommand(const std::vector<std::string>& args, const AlbumContext& ctx, std::ostream& out,
                    std::ostream& err) {
    const fs::path photoDb = ctx.programFolder / "photo.mdb";
    const fs::path images = ctx.programFolder / "PhotoImages";
    std::string command, value;
    bool replace = false;
    // Any argument that is neither --replace nor a command word stops parsing with kUsage before
    // any file is touched.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--replace") {
            replace = true;
        } else if (isCommandWord(a)) {
            // A second command word, as in "--list --remove X", is refused instead of running
            // both.
            if (!command.empty()) {
                err << "albumtool: give one command at a time\n" << UsageText();
                return kUsage;
            }
            command = a;
            // Only --list takes no value. The others take the next argument whatever it is, so
            // "--remove --list" removes a book labelled "--list".
            if (a != "--list") {
                if (i + 1 >= args.size()) {
                    err << "albumtool: " << a << " needs a value\n" << UsageText();
                    return kUsage;
                }
                value = args[++i];
            }
        } else {
            err << "albumtool: unknown argument " << a << "\n" << UsageText();
            return kUsage;
        }
    }
    // --replace with no command, or with a command other than --install, is a usage error.
    if (replace && command != "--install") {
        err << "albumtool: --replace goes with --install\n" << UsageText();
        return kUsage;
    }
    try {
        if (command == "--list") {
            for (const auto& b : photo::ListInstalledBooks(photoDb))
                out << b.label << "\t" << b.photoCount << " photos\t" << b.description << "\n";
            return kDone;
        }
        if (command == "--install") {
            const photo::InstallOutcome o = photo::InstallBook(photoDb, images, value, replace);
            // Every problem InstallBook reports is printed before the outcome picks the exit code.
            for (const auto& p : o.problems) err << p << "\n";
            if (o.installed) {
                out << "Installed " << value << "\n";
                return kDone;
            }
            // An already installed book exits with 1 (kFileUnusable). Any other failed install
            // exits with 3 (kBookProblems).
            if (o.alreadyInstalled) {
                err << "Use --replace to replace it.\n";
                return kFileUnusable;
            }
            err << "Nothing was installed.\n";
            return kBookProblems;
        }
        if (command == "--remove") {
            if (!photo::RemoveBook(photoDb, images, value)) {
                err << "The book " << value << " is not installed.\n";
                return kFileUnusable;
            }
            out << "Removed " << value << "\n";
            return kDone;
        }
        if (command == "--photo-dir") {
            // Stored absolute: the program reads it from its own working folder.
            std::string dir = value.empty() ? value : fs::absolute(value).string();
            if (!dir.empty() && dir.back() != '/') dir += '/';
            ctx.settings.setValue(app::settings::PhotoDir, dir);
            out << "Photo folder: " << dir << "\n";
            return kDone;
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return kFileUnusable;
    }
    // Reached only when no command word was given, such as with an empty argument list.
    err << UsageText();
    return kUsage;
}

} // namespace sorrelby::albumtool
