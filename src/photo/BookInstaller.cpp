/*
 * Turns a book folder into rows of the photo database plus an image folder named by the book's
 * label, and removes both again. ReadBookFolder reads book.csv and photos.csv through Columns,
 * which matches headers to fields in any letter case. It collects every problem with its file and
 * line instead of stopping at the first one. InstallBook goes ahead only when there are no
 * problems: it copies the images into a dot-named staging folder, replaces the book's rows in one
 * transaction, then renames the staging folder onto the label's folder. RemoveBook deletes the
 * rows and then the folder named by the stored label.
 */
#include "BookInstaller.h"

#include "CsvTable.h"
#include "ImageLocation.h"
#include "PhotoLibrary.h"
#include "store/FileCopy.h"
#include "store/PhotoLibraryTables.h"
#include "store/Schema.h"
#include "store/TextCase.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace sorrelby::photo {

namespace {

std::string trim(const std::string& s) {
    // A field of blanks and tabs alone gives an empty string, which parseNumber reports as empty.
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A numeric field: -1 is "not available"; an empty cell, other negatives and anything
// that is not a number are problems (an empty cell would read as a value nobody wrote).
std::optional<double> parseNumber(const std::string& v, const std::string& where, const std::string& field,
                                  std::vector<std::string>& problems) {
    if (v.empty()) {
        problems.push_back(where + ": " + field + " is empty; write -1 where the book gives no value");
        return std::nullopt;
    }
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // This rejects "12abc" because end stops at 'a', rejects "" by the first test, and rejects
    // "inf" or "nan" through isfinite.
    if (end == v.c_str() || *end != '\0' || !std::isfinite(d)) {
        problems.push_back(where + ": " + field + " is not a number: \"" + v + "\"");
        return std::nullopt;
    }
    // "-1" passes and is returned as the not-available mark; "-2" or "-0.5" is reported.
    if (d < 0 && d != kNotAvailable) {
        problems.push_back(where + ": " + field + " is negative (" + v +
                           "); the only negative value allowed is -1, meaning not available");
        return std::nullopt;
    }
    return d;
}

// Reads a CSV table's header against the fields of a book row or a photo row, whose stored
// names are its column headers (in any letter case and order): each field's column, or
// problems.
template <typename Field, int Count> class Columns {
public:
    Columns(const CsvTable& t, const std::string& file, std::vector<std::string>& problems) {
        std::map<std::string, int> known;
        // Field names are lowercased as keys, and each header is lowercased below, so "LABEL" and
        // "label" match the same field.
        for (int f = 0; f < Count; ++f) known[store::AsciiLower(name(f))] = f;
        std::set<int> seen;
        for (std::size_t i = 0; i < t.header.size(); ++i) {
            const std::string header = trim(t.header[i]);
            auto it = known.find(store::AsciiLower(header));
            if (it == known.end()) {
                problems.push_back(file + " line 1: unknown column \"" + header + "\"");
                continue;
            }
            // A repeated column is reported, and index_ keeps the later position.
            if (!seen.insert(it->second).second)
                problems.push_back(file + " line 1: column " + name(it->second) + " twice");
            index_[it->second] = i;
        }
        for (int f = 0; f < Count; ++f)
            if (!index_.count(f)) problems.push_back(file + " line 1: missing column " + name(f));
    }
    std::string text(const CsvRow& r, Field field) const {
        auto it = index_.find(static_cast<int>(field));
        // A missing column, or a row with fewer fields than the header, gives an empty string;
        // number() then reports it as empty instead of reading a value.
        if (it == index_.end() || it->second >= r.fields.size()) return {};
        return trim(r.fields[it->second]);
    }
    std::optional<double> number(const CsvRow& r, Field field, const std::string& where,
                                 std::vector<std::string>& problems) const {
        return parseNumber(text(r, field), where, store::FieldName(field), problems);
    }

private:
    static const std::string& name(int f) { return store::FieldName(static_cast<Field>(f)); }
    std::map<int, std::size_t> index_;
};

using BookColumns = Columns<store::BookField, store::kBookFieldCount>;
using PhotoColumns = Columns<store::PhotoField, store::kPhotoFieldCount>;

// Why an image of the book folder cannot be installed: a link to a file outside the folder
// (the install would copy whatever it points at) or anything but a regular file. Empty
// when it can.
std::string imageProblem(const fs::path& image, const fs::path& folder) {
    std::error_code ec;
    // weakly_canonical follows links, so a link in the folder resolves to its target. Example:
    // folder/a.jpg linking to /tmp/x.jpg gives the parent /tmp, which differs from the folder and
    // is reported.
    const fs::path real = fs::weakly_canonical(image, ec);
    const fs::path home = fs::weakly_canonical(folder, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (real.parent_path() != home) return "is a link to " + real.string() + ", outside the book folder";
    // real is already resolved, so status here describes the target itself; a folder or device
    // with an image's name fails.
    const fs::file_status st = fs::status(real, ec);
    if (!fs::is_regular_file(st)) return "is not a regular file";
    return {};
}

bool plainFileName(const std::string& name) {
    // A name with a separator, or "." or "..", could reach outside the book folder when joined to
    // it.
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

bool IsUsableFolderName(const std::string& label) {
    // Names starting with a dot are the installer's own (its staging folders) and hidden.
    // A folder name holds at most NAME_MAX (255) bytes.
    if (label.empty() || label.front() == '.' || label.size() > 255) return false;
    // The byte is tested as unsigned char so that UTF-8 bytes of 0x80 and above pass; only
    // separators and control bytes below 0x20 fail.
    return std::none_of(label.begin(), label.end(), [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20; });
}

BookFolderCheck ReadBookFolder(const fs::path& folder) {
    BookFolderCheck check;
    auto& problems = check.problems;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems.push_back(folder.string() + ": not a folder");
        return check;
    }
    const auto read = [&](const char* name) {
        const fs::path file = folder / name;
        CsvTable t;
        try {
            t = ReadCsvFile(file);
        } catch (const std::exception& e) {
            std::error_code missing;
            // symlink_status tells "missing" apart from a file that exists but cannot be read; a
            // dangling link counts as existing and reports the read error.
            problems.push_back(fs::exists(fs::symlink_status(file, missing)) ? e.what() : file.string() + ": missing");
            return t;
        }
        // A quote never closed or a row cut short would put values under the wrong fields.
        for (const std::string& p : t.shapeProblems()) problems.push_back(std::string(name) + " " + p);
        return t;
    };
    const CsvTable bookCsv = read("book.csv");
    const CsvTable photoCsv = read("photos.csv");
    // Fields are matched only in tables that read cleanly, since a broken table would put values
    // under the wrong fields.
    if (!problems.empty()) return check;

    Book& book = check.content.book;
    const BookColumns bookCols(bookCsv, "book.csv", problems);
    // With zero rows or several, book stays empty; each photo's book label then fails to match and
    // is reported too.
    if (bookCsv.rows.size() != 1) {
        problems.push_back("book.csv: " + std::to_string(bookCsv.rows.size()) +
                           " book rows; a book folder describes exactly one book");
    } else {
        using F = store::BookField;
        const CsvRow& r = bookCsv.rows.front();
        const std::string where = "book.csv line " + std::to_string(r.line);
        book.label = bookCols.text(r, F::Label);
        book.description = bookCols.text(r, F::Description);
        const F breaks[] = {F::BreakInches4, F::BreakInches5, F::BreakInches6};
        for (std::size_t i = 0; i < 3; ++i) book.breakInches[i] = bookCols.number(r, breaks[i], where, problems);
        // The breaks split the 3-inch-plus wood into classes: each one given is above the
        // one before, and a 0 (no further class) is followed by 0 only.
        for (std::size_t i = 1; i < 3; ++i) {
            const auto& before = book.breakInches[i - 1];
            const auto& at = book.breakInches[i];
            // A missing break (already reported) or a break of 0 or -1 is skipped. Example: 9, 20,
            // 0 passes. 9, 0, 20 fails at 20 because the one before is 0. 9, 9 fails because the
            // second is not above the first.
            if (!before || !at || *at <= 0) continue;
            if (*before <= 0 || *at <= *before)
                problems.push_back(where + ": " + store::FieldName(breaks[i]) + " (" + bookCols.text(r, breaks[i]) +
                                   ") must be above " + store::FieldName(breaks[i - 1]) + " (" +
                                   bookCols.text(r, breaks[i - 1]) + "); the breaks increase and 0 ends them");
        }
        if (!IsUsableFolderName(book.label))
            problems.push_back(where + ": " + store::FieldName(F::Label) + " \"" + book.label +
                               "\" cannot name the book's image folder (empty, starting with a dot, holding a "
                               "slash, or longer than 255 bytes)");
    }

    const PhotoColumns photoCols(photoCsv, "photos.csv", problems);
    if (photoCsv.rows.empty()) problems.push_back("photos.csv: no photo rows");
    std::set<std::string> labels, images;
    for (const CsvRow& r : photoCsv.rows) {
        using F = store::PhotoField;
        const std::string where = "photos.csv line " + std::to_string(r.line);
        Photo p;
        p.bookLabel = photoCols.text(r, F::BookLabel);
        p.groupLabel = photoCols.text(r, F::GroupLabel);
        p.photoLabel = photoCols.text(r, F::PhotoLabel);
        p.photoPic = photoCols.text(r, F::PhotoPic);
        p.dataPic = photoCols.text(r, F::DataPic);
        for (int c = 1; c <= 7; ++c)
            p.tonsPerAcre[static_cast<std::size_t>(c - 1)] =
                photoCols.number(r, store::TonsPerAcreField(c), where, problems);
        p.oto3FL = photoCols.number(r, F::Oto3FL, where, problems);
        p.totalFL = photoCols.number(r, F::TotalFL, where, problems);
        p.averageDuffDepthInches = photoCols.number(r, F::AverageDuffDepth, where, problems);
        p.averageFuelbedDepthInches = photoCols.number(r, F::AverageFuelbedDepth, where, problems);
        p.vegType = photoCols.text(r, F::VegType);
        p.activity = photoCols.text(r, F::Activity);
        // Book labels compare without regard to letter case, as the database lookups do.
        if (store::AsciiLower(p.bookLabel) != store::AsciiLower(book.label))
            problems.push_back(where + ": the photo names book \"" + p.bookLabel + "\", not \"" + book.label + "\"");
        if (p.photoLabel.empty()) problems.push_back(where + ": " + store::FieldName(F::PhotoLabel) + " is empty");
        else if (p.photoLabel.find('/') != std::string::npos)
            problems.push_back(where + ": " + store::FieldName(F::PhotoLabel) + " \"" + p.photoLabel +
                               "\" holds a \"/\", which joins the labels of several photos in a plot");
        else if (!labels.insert(store::AsciiLower(p.photoLabel)).second)
            problems.push_back(where + ": photo \"" + p.photoLabel + "\" is listed twice");
        // photoPic and dataPic are each optional; an empty name means the photo has no such image.
        for (const std::string* name : {&p.photoPic, &p.dataPic}) {
            if (name->empty()) continue;
            if (!plainFileName(*name)) {
                problems.push_back(where + ": image \"" + *name + "\" must be a file name in the book folder");
                continue;
            }
            const auto found = FindImageFile(folder, "", *name);
            if (!found) problems.push_back(where + ": image file " + (folder / *name).string() + " is missing");
            else if (const std::string why = imageProblem(*found, folder); !why.empty())
                problems.push_back(where + ": image file " + found->string() + " " + why);
            else if (images.insert(*name).second) check.content.images.push_back({*found, *name});
        }
        // The photo is kept even when its row had problems; callers go by check.ok() before using
        // the content.
        check.content.photos.push_back(std::move(p));
    }
    return check;
}

std::vector<InstalledBook> ListInstalledBooks(const fs::path& photoDb) {
    auto lib = PhotoLibrary::open(photoDb);
    return store::ReadBookSummaries(lib.db());
}

namespace {

store::Database openForWriting(const fs::path& photoDb) {
    std::error_code ec;
    // An existing file must already hold the photo tables. Creating the schema happens only for a
    // new file, so another kind of database is refused, not changed.
    if (fs::exists(photoDb, ec)) {
        auto db = store::Database::open(photoDb, store::OpenMode::ReadWrite);
        if (const auto missing = store::MissingPhotoLibraryTables(db))
            throw PhotoLibraryError(photoDb.string() + " is not a photo database: " + *missing + ".");
        return db;
    }
    auto db = store::Database::open(photoDb, store::OpenMode::Create);
    store::createPhotoSchema(db);
    return db;
}

// Removes a folder when the scope ends unless released.
struct FolderGuard {
    fs::path folder;
    ~FolderGuard() {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
};

} // namespace

InstallOutcome InstallBook(const fs::path& photoDb, const fs::path& photoImagesFolder, const fs::path& bookFolder,
                           bool replace) {
    InstallOutcome out;
    BookFolderCheck check = ReadBookFolder(bookFolder);
    if (!check.ok()) {
        out.problems = std::move(check.problems);
        return out;
    }
    const Book& book = check.content.book;
    auto db = openForWriting(photoDb);
    if (store::ReadBookRow(db, book.label) && !replace) {
        out.alreadyInstalled = true;
        out.problems.push_back("The book " + book.label + " is already installed; nothing was changed.");
        return out;
    }

    // The images go to a staging folder first, so a failure leaves the installed ones alone.
    // Its name starts with a dot, as no label does, and is made anew by the system, so it is
    // never an installed book's folder.
    const fs::path target = photoImagesFolder / book.label;
    // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates that folder.
    // pattern then holds the real path that the guard removes.
    fs::create_directories(photoImagesFolder);
    std::string pattern = (photoImagesFolder / ".installing-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a folder in " + photoImagesFolder.string() + ": " + std::strerror(errno));
    // If any copy or database step below throws, the guard removes the staging folder and the
    // installed images stay as they were.
    FolderGuard staging{pattern};
    for (const BookImage& img : check.content.images)
        fs::copy_file(img.source, staging.folder / img.name, fs::copy_options::overwrite_existing);

    // The old rows of the label are deleted and the new ones inserted together, so a reader sees
    // either the old book or the new one.
    store::Transaction tx(db);
    store::DeleteBookRows(db, book.label);
    store::InsertBookRows(db, book, check.content.photos);
    tx.commit();

    std::error_code ec;
    // The old folder is removed only after the rows commit; rename needs the target gone.
    fs::remove_all(target, ec);
    fs::rename(staging.folder, target);
    // Clearing the path releases the guard so it does not delete the folder that was just
    // installed.
    staging.folder.clear();
    out.installed = true;
    return out;
}

bool RemoveBook(const fs::path& photoDb, const fs::path& photoImagesFolder, const std::string& label) {
    std::error_code ec;
    // A missing database is reported here instead of being created by openForWriting.
    if (!fs::exists(photoDb, ec)) throw PhotoLibraryError(NoPhotoDatabaseText(photoDb));
    auto db = openForWriting(photoDb);
    // The label as stored names the image folder, whatever case the caller wrote.
    const auto stored = store::ReadBookRow(db, label);
    // A label that is not installed changes nothing, and the caller gets false.
    if (!stored) return false;
    store::Transaction tx(db);
    store::DeleteBookRows(db, label);
    tx.commit();
    // A label installed before dots were refused still names its folder; one with a slash never did.
    const std::string& l = stored->label;
    if (!l.empty() && l != "." && l != ".." && l.find_first_of("/\\") == std::string::npos)
        fs::remove_all(photoImagesFolder / l, ec);
    return true;
}

} // namespace sorrelby::photo
