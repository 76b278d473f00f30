#include "platform/dos_file.hpp"

#include "interrupt.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t piece_limit = 255;
}

std::unique_ptr<DosTextReader> DosTextReader::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return nullptr;
    }
    return std::unique_ptr<DosTextReader>(new DosTextReader(fd));
}

DosTextReader::~DosTextReader() {
    ::close(fd_);
}

// Reads the next block; false at the end of the file or on an error.
bool DosTextReader::refill() {
    at_ = filled_ = 0;
    for (;;) {
        ssize_t got = ::read(fd_, block_.get(), block_size);
        if (got >= 0) {
            filled_ = static_cast<size_t>(got);
            return got > 0;
        }
        if (errno != EINTR) {
            failed_ = true;
            return false;
        }
        check_interrupt(); // Ctrl-C stops a read that waits
    }
}

// The next data byte, or -1 at the end of the data (end of file or Ctrl-Z).
int DosTextReader::next_byte() {
    if (ended_) return -1;
    if (at_ == filled_ && !refill()) {
        ended_ = true;
        return -1;
    }
    auto c = static_cast<unsigned char>(block_[at_++]);
    if (c == 0x1a) {
        ended_ = true;
        return -1;
    }
    return c;
}

namespace {

// A byte that goes into the piece as it is.
bool ordinary(char c) {
    return c != '\0' && c != '\r' && c != '\n' && c != 0x1a;
}

} // namespace

bool DosTextReader::next_piece(std::string& piece) {
    piece.clear();
    long skipped = 0;
    while (piece.size() < piece_limit) {
        // A run of ordinary bytes in one go; the rest one byte at a time.
        if (!ended_ && at_ < filled_) {
            const char* run = block_.get() + at_;
            const size_t most = std::min(piece_limit - piece.size(), filled_ - at_);
            size_t n = 0;
            while (n < most && ordinary(run[n])) ++n;
            piece.append(run, n);
            at_ += n;
            if (n == most) continue;
        }
        int c = next_byte();
        if (c < 0) break;
        if (c == '\0') {
            // Endless NULs (e /dev/zero) yield no piece: let Ctrl-C stop them.
            if (++skipped % 65536 == 0) check_interrupt();
            continue;
        }
        if (c == '\r') {
            int after = next_byte();
            if (after == '\n') {
                piece += '\n';
                return true;
            }
            piece += '\r';
            if (after < 0) break;
            if (after != '\0') --at_; // read again as the start of what follows
            continue;
        }
        piece += static_cast<char>(c);
        if (c == '\n') return true;
    }
    return !piece.empty();
}

void append_dos_text(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

namespace {

// Writes all of bytes to fd; false with errno set when a write fails.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Closes fd keeping the errno of an earlier failure.
bool close_keeping_errno(int fd, bool ok) {
    int saved = errno;
    bool closed = ::close(fd) == 0;
    if (!ok) errno = saved;
    return ok && closed;
}

bool write_device(const std::string& path, std::string_view bytes, bool& opened) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    opened = fd >= 0;
    if (!opened) return false;
    return close_keeping_errno(fd, write_all(fd, bytes));
}

mode_t new_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary file next to target, synced, then renamed over it.
bool replace_regular(const std::string& target, const struct stat* old, std::string_view bytes,
                     bool& opened) {
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string temp = folder + (folder.ends_with('/') ? "" : "/") + ".movra-XXXXXX";
    int fd = ::mkstemp(temp.data());
    opened = fd >= 0;
    if (!opened) return false;
    bool ok = ::fchmod(fd, old ? old->st_mode & 07777 : new_file_mode()) == 0;
    if (ok && old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Not the owner: the file becomes ours, as any editor's new file would.
    }
    ok = ok && write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = close_keeping_errno(fd, ok);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    sync_folder(folder);
    return true;
}

} // namespace

bool write_whole_file(const std::string& path, std::string_view bytes, bool& opened) {
    opened = false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return false;
        return replace_regular(path, nullptr, bytes, opened);
    }
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(info.st_mode)) return write_device(path, bytes, opened);
    // A link is followed, so the file it names is replaced and the link stays.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return false;
    std::string target(real);
    std::free(real);
    // Renaming would get round a read-only file's protection.
    if (::access(target.c_str(), W_OK) != 0) return false;
    return replace_regular(target, &info, bytes, opened);
}
