/*
 * Finds the per-user program folder and the installed resources, and brings the folder in line
 * with them. SyncProgramFolder walks every regular file of the resources and compares the folder's
 * copy with a content hash kept in the .seeded record. For each file it decides whether to copy,
 * upgrade or keep it. The record's first line is the resources' stamp; a different stamp marks a
 * new edition, the only case in which files already present are looked at again.
 */
#include "UserProgramFolder.h"

#include "store/DbError.h"
#include "store/FileCopy.h"
#include "store/LookupChoices.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

// FNV-1a over the file's bytes: enough to tell whether the user changed a copied file.
std::optional<std::uint64_t> contentHash(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t h = 1469598103934665603ULL;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(buf[i]);
            h *= 1099511628211ULL;
        }
    }
    // A read error other than end of file leaves the hash unknown, which the comparisons below
    // treat as no match.
    if (in.bad()) return std::nullopt;
    return h;
}

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

struct SeedRecord {
    std::string stamp;
    std::map<std::string, std::string> hashes; // relative path (generic form) -> hex hash
};

std::optional<SeedRecord> readRecord(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    SeedRecord r;
    // An empty record file counts as no record, so the next pass treats everything as a new
    // edition.
    if (!std::getline(in, r.stamp)) return std::nullopt;
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        // The line is split at the first space, so a path that contains spaces survives; lines
        // without a space are skipped.
        if (space != std::string::npos) r.hashes[line.substr(space + 1)] = line.substr(0, space);
    }
    return r;
}

void writeRecord(const fs::path& file, const SeedRecord& r) {
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << r.stamp << '\n';
        for (const auto& [path, hash] : r.hashes) out << hash << ' ' << path << '\n';
        if (!out.flush()) return;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
}

std::string readStamp(const fs::path& resources) {
    std::ifstream in(resources / kResourcesStampFile);
    std::string line;
    std::getline(in, line);
    return line;
}

// The copy is the user's to change (books, species choices) whatever the installed mode.
void copyWritable(const fs::path& source, const fs::path& target) {
    fs::create_directories(target.parent_path());
    store::replaceFileWithCopy(source, target, store::Durability::Scratch);
    // Owner read and write are added whatever mode the copy came with, so the user can change it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

// The new edition of the lookup database with the species the user chose to use.
void upgradeLookup(const fs::path& source, const fs::path& target) {
    fs::path staged = target;
    staged += ".upgrade";
    try {
        copyWritable(source, staged);
        // Choices are carried from the current target into the staged new edition, and only then
        // does the staged file replace the target. On any failure the staged file is removed and
        // the error goes on to the caller.
        store::CarryLookupChoices(target, staged);
        store::replaceFileWithCopy(staged, target, store::Durability::Scratch);
    } catch (...) {
        std::error_code ec;
        fs::remove(staged, ec);
        throw;
    }
    std::error_code ec;
    fs::remove(staged, ec);
}

bool isPhotoImage(const fs::path& rel) {
    return !rel.empty() && *rel.begin() == "PhotoImages";
}

} // namespace

fs::path UserProgramFolder() {
    // A relative XDG_DATA_HOME is ignored, and so is an empty one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "Sorrelby";
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    else home = fs::temp_directory_path();
    return home / ".local" / "share" / "Sorrelby";
}

fs::path InstalledResources(const fs::path& executableFolder) {
    fs::path bin = executableFolder.lexically_normal();
    // A trailing slash leaves an empty file name, so it is dropped first: /usr/local/bin/ and
    // /usr/local/bin both give /usr/local/share/sorrelby.
    if (!bin.has_filename()) bin = bin.parent_path();
    return bin.parent_path() / "share" / "sorrelby";
}

SyncOutcome SyncProgramFolder(const fs::path& resources, const fs::path& folder) {
    SyncOutcome outcome;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Without resources the outcome is empty and no record is written.
    if (!fs::is_directory(resources, ec)) return outcome;

    const fs::path recordFile = folder / kSeedRecordFile;
    const std::optional<SeedRecord> previous = readRecord(recordFile);
    SeedRecord record = previous.value_or(SeedRecord{});
    record.stamp = readStamp(resources);
    // A folder without a record counts as a new edition, so every file already present is checked.
    const bool newEdition = !previous || previous->stamp != record.stamp;

    // An iteration error stops the walk, and the record is still written below with what was done
    // so far.
    for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path rel = it->path().lexically_relative(resources);
        if (rel == kResourcesStampFile) continue;
        const fs::path target = folder / rel;
        const std::string key = rel.generic_string();
        try {
            if (!fs::exists(target)) {
                // Photos the user removed (a book removed with the book manager) stay removed.
                if (isPhotoImage(rel) && record.hashes.count(key)) continue;
                copyWritable(it->path(), target);
                if (const auto h = contentHash(target)) record.hashes[key] = hex(*h);
                outcome.copied.push_back(rel);
                continue;
            }
            if (!newEdition) continue;
            const auto recorded = record.hashes.find(key);
            const auto installed = contentHash(it->path());
            // The same in both editions: whatever the folder holds stays.
            if (recorded != record.hashes.end() && installed && hex(*installed) == recorded->second) continue;
            const auto current = contentHash(target);
            // A file that is not in the record but matches the installed file is adopted as
            // copied, so a later edition may replace it.
            if (recorded == record.hashes.end() && current && installed && *current == *installed) {
                record.hashes[key] = hex(*installed); // as installed, though not recorded (a lost record)
                continue;
            }
            // Unchanged means the folder's file still has the hash recorded when it was copied.
            const bool unchanged = recorded != record.hashes.end() && current && hex(*current) == recorded->second;
            if (rel == "LUInvent.mdb") {
                try {
                    upgradeLookup(it->path(), target);
                } catch (const std::exception&) {
                    // An unchanged lookup database falls back to a plain copy of the new edition.
                    // For a changed one the error goes to the outer catch, which lists the file as
                    // kept.
                    if (!unchanged) throw; // the user's choices could not be read: keep them
                    copyWritable(it->path(), target);
                }
            } else if (unchanged) {
                copyWritable(it->path(), target);
            } else {
                outcome.kept.push_back(rel);
                continue;
            }
            // The installed edition's hash: the lookup database holds the user's choices too.
            if (installed) record.hashes[key] = hex(*installed);
            outcome.upgraded.push_back(rel);
        } catch (const std::exception&) {
            // This file stays as it was; the others go on.
            if (fs::exists(target, ec)) outcome.kept.push_back(rel);
        }
    }
    // The record is rewritten only when it could have changed: a new stamp, or newly copied files.
    if (newEdition || !outcome.copied.empty()) writeRecord(recordFile, record);
    return outcome;
}

} // namespace sorrelby::app
