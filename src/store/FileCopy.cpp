#include "FileCopy.h"

#include "Database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace sorrelby::store {

namespace {

// Closes a descriptor on every exit path.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void failOn(const fs::path& file, const std::string& what, int err) {
    throw FileError(err, what + " " + file.string() + ": " + std::strerror(err));
}

void syncFolder(const fs::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

std::string kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

bool isReadOnly(const struct stat& st, const fs::path& file) {
    // The mode bits first: the superuser may write any file, but a file nobody may write is
    // still meant to stay as it is.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

void copyBytes(const fs::path& source, const fs::path& target) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.fd < 0) failOn(source, "Cannot read", errno);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) failOn(source, "Cannot read", errno);
    if (!S_ISREG(st.st_mode))
        throw FileError(EINVAL, source.string() + " is " + kindOfMode(st.st_mode) + ", not a file that can be copied.");
    Fd out(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (out.fd < 0) failOn(target, "Cannot write", errno);
    static constexpr std::size_t kChunk = 1 << 20;
    std::string buf(kChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(in.fd, buf.data(), kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            failOn(source, "Cannot read", errno);
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.fd, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                failOn(target, "Cannot write", errno);
            }
            done += w;
        }
    }
    if (::close(out.fd) != 0) {
        out.fd = -1;
        failOn(target, "Cannot write", errno);
    }
    out.fd = -1;
}

enum class SideFiles { Keep, Remove };

// Opens the temporary `temp` of a save to `real` and locks it, then empties it: a stale
// temporary of an interrupted save is reused, and the engine writes only into a file that
// is empty. A save to the same file going on in another program is waited for a while.
Fd claimTemporary(const fs::path& temp, const fs::path& real) {
    for (int tries = 0;; ++tries) {
        Fd fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.fd < 0) failOn(real, "Cannot write", errno);
        if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) failOn(real, "Cannot write", errno);
            if (tries >= 200)
                throw FileError(EBUSY,
                                real.string() + " is being saved by another program; save again when it is done.");
            ::usleep(50000);
            continue;
        }
        // The other save may have put its temporary in place meanwhile: then this lock holds
        // a file that is no longer the temporary, and a new one is made.
        struct stat held {
        }, named{};
        if (::fstat(fd.fd, &held) != 0 || ::lstat(temp.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
            held.st_ino != named.st_ino)
            continue;
        if (::ftruncate(fd.fd, 0) != 0) failOn(real, "Cannot write", errno);
        return Fd(std::exchange(fd.fd, -1));
    }
}

// `file` with `tag` and a number before its extension, so that it opens as the same kind.
fs::path taggedName(const fs::path& file, const std::string& tag, int n) {
    fs::path p = file.parent_path() / (file.stem().string() + "." + tag + (n > 1 ? std::to_string(n) : ""));
    p += file.extension();
    return p;
}

// Gives the finished temporary a name of its own beside `real`, never over another file.
fs::path keepBeside(const fs::path& temp, const fs::path& real) {
    for (int n = 1; n < 1000; ++n) {
        const fs::path kept = taggedName(real, "kept", n);
        if (::link(temp.c_str(), kept.c_str()) == 0) {
            ::unlink(temp.c_str());
            return kept;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP) failOn(kept, "Cannot write", errno);
        // A file system without hard links: claim the name first, then move onto the claim.
        Fd claim(::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (claim.fd < 0) {
            if (errno == EEXIST) continue;
            failOn(kept, "Cannot write", errno);
        }
        if (::rename(temp.c_str(), kept.c_str()) != 0) failOn(kept, "Cannot write", errno);
        return kept;
    }
    failOn(taggedName(real, "kept", 1), "Cannot write", EEXIST);
}

FileIdentity replace(const fs::path& target, Durability durability, const std::function<void(const fs::path&)>& write,
                     SideFiles sideFiles, const FileIdentity* expected = nullptr) {
    const fs::path real = resolveLinks(target);
    struct stat old {};
    const bool exists = ::stat(real.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            throw FileError(EINVAL, real.string() + " is " + kindOfMode(old.st_mode) + "; save under another name.");
        if (isReadOnly(old, real)) throw ReadOnlyFileError(target);
    }

    fs::path temp = real;
    temp += ".saving~";
    // Held until the temporary is in place: two saves to one file at once must not write
    // into the same temporary.
    const Fd claim = claimTemporary(temp, real);
    bool ok = false;
    struct RemoveTemp {
        const fs::path& p;
        bool& ok;
        ~RemoveTemp() {
            if (!ok) {
                std::error_code ec;
                fs::remove(p, ec);
                removeDatabaseSideFiles(p);
            }
        }
    } cleanup{temp, ok};

    write(temp);

    {
        Fd out(::open(temp.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (out.fd < 0) failOn(real, "Cannot write", errno);
        if (exists) {
            // Owner first: changing it may clear the set-id bits the mode then restores.
            if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
                ::fchown(out.fd, old.st_uid, old.st_gid) != 0) {
                // Only the superuser may give a file away; the group alone may still be kept.
                [[maybe_unused]] const int kept = ::fchown(out.fd, static_cast<uid_t>(-1), old.st_gid);
            }
            if (::fchmod(out.fd, old.st_mode & 07777) != 0) failOn(real, "Cannot write", errno);
        }
        if (durability == Durability::Durable && ::fsync(out.fd) != 0) failOn(real, "Cannot write", errno);
        if (::close(out.fd) != 0) {
            out.fd = -1;
            failOn(real, "Cannot write", errno);
        }
        out.fd = -1;
    }
    // As late as can be: another file moved onto the path while this one was written must
    // not be replaced unseen.
    if (expected) {
        const FileIdentity now = identityOf(real);
        if (now.exists && now != *expected) {
            const fs::path kept = keepBeside(temp, real);
            ok = true;
            if (durability == Durability::Durable) syncFolder(real.parent_path());
            throw FileChangedError(target, kept);
        }
    }
    if (sideFiles == SideFiles::Remove) removeDatabaseSideFiles(real);
    if (::rename(temp.c_str(), real.c_str()) != 0) failOn(real, "Cannot replace", errno);
    ok = true;
    if (durability == Durability::Durable) syncFolder(real.parent_path());
    return identityOf(real);
}

// Copies what `source` holds into the empty file `temp` and leaves it in rollback-journal mode.
void vacuumInto(Database& source, const fs::path& temp) {
    if (!sqlite3_get_autocommit(source.handle()))
        throw DbError(SQLITE_BUSY, "The database is in the middle of a change; copy it again when it ends.");
    source.prepare("VACUUM INTO ?").bind(1, temp.string()).run();
    // The copy keeps the source's journal mode in its header; a file in write-ahead-log mode
    // would need side files to be read whole.
    Database copy = Database::open(temp, OpenMode::ReadWrite);
    copy.exec("PRAGMA journal_mode = DELETE");
}

} // namespace

FileIdentity identityOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::int64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FileChangedError::FileChangedError(const fs::path& file, const fs::path& kept)
    : FileError(EBUSY, file.string() +
                           " is no longer the file that was opened: another file was put in its place "
                           "or it was changed meanwhile. It was left as it is; what was to be saved is "
                           "in " +
                           kept.string() + "."),
      kept_(kept) {}

ReadOnlyFileError::ReadOnlyFileError(const fs::path& file)
    : FileError(EACCES, "The file " + file.string() + " is read-only; save it under another name") {}

std::string nonRegularKind(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return kindOfMode(st.st_mode);
}

void requireRegularFile(const fs::path& file) {
    const std::string kind = nonRegularKind(file);
    if (!kind.empty())
        throw FileError(EINVAL,
                        file.string() + " is " + kind + ", not an inventory file; nothing was read or written.");
}

fs::path resolveLinks(const fs::path& file) {
    fs::path p = file;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) failOn(p, "Cannot read the link", ec.value());
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    failOn(file, "Cannot follow", ELOOP);
}

void replaceFile(const fs::path& target, Durability durability, const std::function<void(const fs::path&)>& write) {
    replace(target, durability, write, SideFiles::Keep);
}

void replaceFileWithCopy(const fs::path& source, const fs::path& target, Durability durability) {
    replace(
        target, durability, [&](const fs::path& temp) { copyBytes(source, temp); }, SideFiles::Keep);
}

void copyDatabase(const fs::path& source, const fs::path& target, Durability durability) {
    requireRegularFile(source);
    // Read-write where the file allows it: only a writer may roll back a hot journal. The
    // engine falls back to reading when the file is write-protected.
    Database db = Database::open(source, OpenMode::ReadWrite);
    copyDatabase(db, target, durability);
}

FileIdentity copyDatabase(Database& source, const fs::path& target, Durability durability,
                          const FileIdentity* expected) {
    return replace(
        target, durability, [&](const fs::path& temp) { vacuumInto(source, temp); }, SideFiles::Remove, expected);
}

void removeDatabaseSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::remove(side, ec);
    }
}

} // namespace sorrelby::store
