#include "BookInstaller.h"

#include "CsvTable.h"
#include "ImageLocation.h"
#include "PhotoLibrary.h"
#include "PhotoTables.h"
#include "store/FileCopy.h"
#include "store/Schema.h"
#include "store/TextCase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace sorrelby::photo {

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Reads a table's header against the fields it must have: each column's field, or problems.
class Columns {
public:
    Columns(const CsvTable& t, const std::vector<std::string>& fields, const std::string& file,
            std::vector<std::string>& problems) {
        std::map<std::string, std::string> known;
        for (const auto& f : fields) known[store::AsciiLower(f)] = f;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < t.header.size(); ++i) {
            const std::string name = trim(t.header[i]);
            auto it = known.find(store::AsciiLower(name));
            if (it == known.end()) {
                problems.push_back(file + " line 1: unknown column \"" + name + "\"");
                continue;
            }
            if (!seen.insert(it->second).second) problems.push_back(file + " line 1: column " + it->second + " twice");
            index_[it->second] = i;
        }
        for (const auto& f : fields)
            if (!index_.count(f)) problems.push_back(file + " line 1: missing column " + f);
    }
    std::string text(const CsvRow& r, const std::string& field) const {
        auto it = index_.find(field);
        if (it == index_.end() || it->second >= r.fields.size()) return {};
        return trim(r.fields[it->second]);
    }

private:
    std::map<std::string, std::size_t> index_;
};

// A numeric field: empty is no value; -1 is "not available"; other negatives and
// anything that is not a number are problems.
std::optional<double> number(const std::string& v, const std::string& where, const std::string& field,
                             std::vector<std::string>& problems) {
    if (v.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || *end != '\0' || !std::isfinite(d)) {
        problems.push_back(where + ": " + field + " is not a number: \"" + v + "\"");
        return std::nullopt;
    }
    if (d < 0 && d != kNotAvailable) {
        problems.push_back(where + ": " + field + " is negative (" + v + "); only -1, meaning not available, is");
        return std::nullopt;
    }
    return d;
}

bool plainFileName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

bool IsUsableFolderName(const std::string& label) {
    if (label.empty() || label == "." || label == "..") return false;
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
    CsvTable bookCsv, photoCsv;
    try {
        bookCsv = ReadCsvFile(folder / "book.csv");
    } catch (const std::exception&) {
        problems.push_back((folder / "book.csv").string() + ": missing or unreadable");
    }
    try {
        photoCsv = ReadCsvFile(folder / "photos.csv");
    } catch (const std::exception&) {
        problems.push_back((folder / "photos.csv").string() + ": missing or unreadable");
    }
    if (!problems.empty()) return check;

    Book& book = check.content.book;
    const Columns bookCols(bookCsv, tables::BookFields(), "book.csv", problems);
    if (bookCsv.rows.size() != 1) {
        problems.push_back("book.csv: " + std::to_string(bookCsv.rows.size()) +
                           " book rows; a book folder describes exactly one book");
    } else {
        const CsvRow& r = bookCsv.rows.front();
        const std::string where = "book.csv line " + std::to_string(r.line);
        book.label = bookCols.text(r, "BookLabel");
        book.description = bookCols.text(r, "BookDescription");
        for (int i = 0; i < 3; ++i) {
            const std::string f = "BreakInches" + std::to_string(4 + i);
            book.breakInches[i] = number(bookCols.text(r, f), where, f, problems);
        }
        if (!IsUsableFolderName(book.label))
            problems.push_back(where + ": BookLabel \"" + book.label +
                               "\" cannot name the book's image folder (empty, or holding a slash)");
    }

    const Columns photoCols(photoCsv, tables::PhotoFields(), "photos.csv", problems);
    if (photoCsv.rows.empty()) problems.push_back("photos.csv: no photo rows");
    std::set<std::string> labels, images;
    for (const CsvRow& r : photoCsv.rows) {
        const std::string where = "photos.csv line " + std::to_string(r.line);
        Photo p;
        p.bookLabel = photoCols.text(r, "BookLabel");
        p.groupLabel = photoCols.text(r, "GroupLabel");
        p.photoLabel = photoCols.text(r, "PhotoLabel");
        p.photoPic = photoCols.text(r, "PhotoPic");
        p.dataPic = photoCols.text(r, "DataPic");
        for (int i = 0; i < 7; ++i) {
            const std::string f = "TonsPerAcreBreak" + std::to_string(i + 1);
            p.tonsPerAcre[i] = number(photoCols.text(r, f), where, f, problems);
        }
        p.oto3FL = number(photoCols.text(r, "Oto3FL"), where, "Oto3FL", problems);
        p.totalFL = number(photoCols.text(r, "TotalFL"), where, "TotalFL", problems);
        p.averageDuffDepthInches = number(photoCols.text(r, "AverageDuffDepth"), where, "AverageDuffDepth", problems);
        p.averageFuelbedDepthInches =
            number(photoCols.text(r, "AverageFuelbedDepth"), where, "AverageFuelbedDepth", problems);
        p.vegType = photoCols.text(r, "VegType");
        p.activity = photoCols.text(r, "Activity");
        if (store::AsciiLower(p.bookLabel) != store::AsciiLower(book.label))
            problems.push_back(where + ": the photo names book \"" + p.bookLabel + "\", not \"" + book.label + "\"");
        if (p.photoLabel.empty()) problems.push_back(where + ": PhotoLabel is empty");
        else if (!labels.insert(store::AsciiLower(p.photoLabel)).second)
            problems.push_back(where + ": photo \"" + p.photoLabel + "\" is listed twice");
        for (const std::string* name : {&p.photoPic, &p.dataPic}) {
            if (name->empty()) continue;
            if (!plainFileName(*name)) {
                problems.push_back(where + ": image \"" + *name + "\" must be a file name in the book folder");
                continue;
            }
            const auto found = FindImageFile(folder, "", *name);
            if (!found) problems.push_back(where + ": image file " + (folder / *name).string() + " is missing");
            else if (images.insert(*name).second) check.content.images.push_back({*found, *name});
        }
        check.content.photos.push_back(std::move(p));
    }
    return check;
}

std::vector<InstalledBook> ListInstalledBooks(const fs::path& photoDb) {
    auto lib = PhotoLibrary::open(photoDb);
    std::vector<InstalledBook> out;
    auto st = lib.db().prepare("SELECT b.BookLabel, b.BookDescription, "
                               "(SELECT count(*) FROM Photos p WHERE p.BookLabel = b.BookLabel) "
                               "FROM Books b ORDER BY b.ID");
    while (st.step())
        out.push_back(
            {st.isNull(0) ? "" : st.getText(0), st.isNull(1) ? "" : st.getText(1), static_cast<int>(st.getInt(2))});
    return out;
}

void WriteBookRows(store::Database& db, const Book& book, const std::vector<Photo>& photos) {
    auto bindNumber = [](store::Statement& st, int i, const std::optional<double>& v) {
        if (v) st.bind(i, *v);
        else st.bindNull(i);
    };
    auto b = db.prepare("INSERT INTO Books (" + tables::BookFieldList() + ") VALUES (?, ?, ?, ?, ?)");
    b.bind(1, book.label).bind(2, book.description);
    for (int i = 0; i < 3; ++i) bindNumber(b, 3 + i, book.breakInches[i]);
    b.run();
    std::string marks;
    for (std::size_t i = 0; i < tables::PhotoFields().size(); ++i) marks += i ? ", ?" : "?";
    auto p = db.prepare("INSERT INTO Photos (" + tables::PhotoFieldList() + ") VALUES (" + marks + ")");
    for (const Photo& ph : photos) {
        int i = 0;
        for (const std::string* t : {&ph.bookLabel, &ph.groupLabel, &ph.photoLabel, &ph.photoPic, &ph.dataPic})
            p.bind(++i, *t);
        for (const auto& t : ph.tonsPerAcre) bindNumber(p, ++i, t);
        bindNumber(p, ++i, ph.oto3FL);
        bindNumber(p, ++i, ph.totalFL);
        bindNumber(p, ++i, ph.averageDuffDepthInches);
        bindNumber(p, ++i, ph.averageFuelbedDepthInches);
        p.bind(++i, ph.vegType);
        p.bind(++i, ph.activity);
        p.run();
        p.reset();
    }
}

namespace {

store::Database openForWriting(const fs::path& photoDb) {
    std::error_code ec;
    if (fs::exists(photoDb, ec)) {
        auto db = store::Database::open(photoDb, store::OpenMode::ReadWrite);
        if (!db.tableExists("Books") || !db.tableExists("Photos"))
            throw PhotoLibraryError(photoDb.string() + " is not a photo database: it has no Books or Photos table.");
        return db;
    }
    auto db = store::Database::open(photoDb, store::OpenMode::Create);
    store::createPhotoSchema(db);
    return db;
}

bool labelInstalled(store::Database& db, const std::string& label) {
    auto st = db.prepare("SELECT count(*) FROM Books WHERE BookLabel = ?");
    st.bind(1, label);
    return st.step() && st.getInt(0) > 0;
}

void deleteRows(store::Database& db, const std::string& label) {
    db.prepare("DELETE FROM Photos WHERE BookLabel = ?").bind(1, label).run();
    db.prepare("DELETE FROM Books WHERE BookLabel = ?").bind(1, label).run();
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
    if (labelInstalled(db, book.label) && !replace) {
        out.alreadyInstalled = true;
        out.problems.push_back("The book " + book.label + " is already installed; nothing was changed.");
        return out;
    }

    // The images go to a staging folder first, so a failure leaves the installed ones alone.
    const fs::path target = photoImagesFolder / book.label;
    FolderGuard staging{photoImagesFolder / (".installing-" + book.label)};
    fs::remove_all(staging.folder);
    fs::create_directories(staging.folder);
    for (const BookImage& img : check.content.images)
        fs::copy_file(img.source, staging.folder / img.name, fs::copy_options::overwrite_existing);

    store::Transaction tx(db);
    deleteRows(db, book.label);
    WriteBookRows(db, book, check.content.photos);
    tx.commit();

    std::error_code ec;
    fs::remove_all(target, ec);
    fs::rename(staging.folder, target);
    staging.folder.clear();
    out.installed = true;
    return out;
}

bool RemoveBook(const fs::path& photoDb, const fs::path& photoImagesFolder, const std::string& label) {
    std::error_code ec;
    if (!fs::exists(photoDb, ec)) throw PhotoLibraryError(NoPhotoDatabaseText(photoDb));
    auto db = openForWriting(photoDb);
    // The label as stored names the image folder, whatever case the caller wrote.
    auto st = db.prepare("SELECT BookLabel FROM Books WHERE BookLabel = ? LIMIT 1");
    st.bind(1, label);
    if (!st.step()) return false;
    const std::string stored = st.isNull(0) ? std::string() : st.getText(0);
    store::Transaction tx(db);
    deleteRows(db, label);
    tx.commit();
    if (IsUsableFolderName(stored)) fs::remove_all(photoImagesFolder / stored, ec);
    return true;
}

} // namespace sorrelby::photo
