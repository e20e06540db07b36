#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace sorrelby::store {

class Database;

// A file operation that failed: errno (or another number) and a message naming the file.
class FileError : public std::runtime_error {
public:
    FileError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

// A save refused because the file may not be written: the user saves under another name.
class ReadOnlyFileError : public FileError {
public:
    explicit ReadOnlyFileError(const std::filesystem::path& file);
};

enum class Durability { Scratch, Durable };

// Which file a path holds and in what state, as last seen: the file it names through
// symbolic links (device and inode), its size and modification time. Nothing there is an
// identity of its own (exists false).
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const std::filesystem::path& file);

// A save refused because the path no longer holds the file that was opened: another file
// was put in its place or it was changed since. The path is left as it is; what was to be
// saved is kept in `kept` beside it.
class FileChangedError : public FileError {
public:
    FileChangedError(const std::filesystem::path& file, const std::filesystem::path& kept);
    const std::filesystem::path& kept() const { return kept_; }

private:
    std::filesystem::path kept_;
};

// What `file` is when it exists but is not a regular file (following symbolic links):
// "a named pipe", "a folder", "a socket", "a device". Empty for a regular file or none.
std::string nonRegularKind(const std::filesystem::path& file);

// Throws FileError naming the file and what it is when it exists and is not a regular file.
void requireRegularFile(const std::filesystem::path& file);

// The file a path finally names after following symbolic links, even when that file does
// not exist yet (a dangling link names the file it would create).
std::filesystem::path resolveLinks(const std::filesystem::path& file);

// Replaces `target` atomically: `write` fills a temporary file beside the file the target
// names (through symbolic links), which then takes the old file's mode (and owner where
// permitted) and replaces it by a rename. A failure at any point leaves the old file as it
// was. Durable also flushes the data and the folder to disk. A target that is read-only
// throws ReadOnlyFileError, one that is not a regular file FileError, before `write` runs.
void replaceFile(const std::filesystem::path& target, Durability durability,
                 const std::function<void(const std::filesystem::path& temp)>& write);

// replaceFile with a byte-for-byte copy of `source` (reports and other plain files).
void replaceFileWithCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                         Durability durability);

// Replaces `target` by a copy of the database file `source` made by the engine, so whatever
// state the source is in (write-ahead log, hot journal left by a killed writer, free or
// sparse pages) the target is one consistent, compact database in rollback-journal mode.
// The source is opened for writing where allowed, so that the engine can roll back a hot
// journal. Throws FileError or DbError.
void copyDatabase(const std::filesystem::path& source, const std::filesystem::path& target, Durability durability);
// The same from a connection already open (outside any transaction). With `expected`, the
// target must still be that file (or be gone) when the copy is put in place; otherwise the
// copy is kept beside it and FileChangedError thrown. Returns the identity of the new file.
FileIdentity copyDatabase(Database& source, const std::filesystem::path& target, Durability durability,
                          const FileIdentity* expected = nullptr);

// Removes the engine's side files (rollback journal, write-ahead log) of a database file,
// so that a stale journal is never replayed into a different file of the same name.
void removeDatabaseSideFiles(const std::filesystem::path& file);

} // namespace sorrelby::store
