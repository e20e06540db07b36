#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace sorrelby::store {

// A file operation that failed: errno (or another number) and a message naming the file.
class FileError : public std::runtime_error {
public:
    FileError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

enum class Durability { Scratch, Durable };

// Replaces `target` by a copy of `source` through a temporary file beside the target and a
// rename, so a failure at any point leaves the old target as it was. Durable also flushes
// the data and the folder to disk before and after the rename. Throws FileError.
void replaceFileWithCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                         Durability durability);

// Removes the engine's side files (rollback journal, write-ahead log) of a database file,
// so that a stale journal is never replayed into a different file of the same name.
void removeDatabaseSideFiles(const std::filesystem::path& file);

} // namespace sorrelby::store
