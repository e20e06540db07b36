#include "FileCopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sorrelby::store {

namespace {

// Closes a descriptor on every exit path.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void failOn(const std::filesystem::path& file, const std::string& what, int err) {
    throw FileError(err, what + " " + file.string() + ": " + std::strerror(err));
}

void syncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

} // namespace

void replaceFileWithCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                         Durability durability) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) failOn(source, "Cannot read", errno);

    std::filesystem::path temp = target;
    temp += ".saving~";
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.fd < 0) failOn(target, "Cannot write", errno);

    bool ok = false;
    struct RemoveTemp {
        const std::filesystem::path& p;
        bool& ok;
        ~RemoveTemp() {
            if (!ok) {
                std::error_code ec;
                std::filesystem::remove(p, ec);
            }
        }
    } cleanup{temp, ok};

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
    if (durability == Durability::Durable && ::fsync(out.fd) != 0) failOn(target, "Cannot write", errno);
    if (::close(out.fd) != 0) {
        out.fd = -1;
        failOn(target, "Cannot write", errno);
    }
    out.fd = -1;
    removeDatabaseSideFiles(target);
    if (::rename(temp.c_str(), target.c_str()) != 0) failOn(target, "Cannot replace", errno);
    ok = true;
    if (durability == Durability::Durable) syncFolder(target.parent_path());
}

void removeDatabaseSideFiles(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

} // namespace sorrelby::store
