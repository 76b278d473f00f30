#include "platform/dos_file.hpp"

#include "interrupt.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t piece_limit = 255;

FileIdentity identity_of(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

} // namespace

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

std::unique_ptr<DosTextReader> DosTextReader::of_bytes(std::string_view bytes) {
    std::unique_ptr<DosTextReader> reader(new DosTextReader(-1));
    reader->block_ = std::make_unique<char[]>(bytes.size() + 1);
    std::memcpy(reader->block_.get(), bytes.data(), bytes.size());
    reader->filled_ = bytes.size();
    return reader;
}

FileIdentity DosTextReader::identity() const {
    struct stat info {};
    ::fstat(fd_, &info);
    return identity_of(info);
}

DosTextReader::~DosTextReader() {
    if (fd_ >= 0) ::close(fd_);
}

// Reads the next block; false at the end of the file or on an error.
bool DosTextReader::refill() {
    at_ = filled_ = 0;
    if (fd_ < 0) return false;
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
    const bool continued = open_line_;
    open_line_ = false;
    // Dropped NULs count toward the piece's length too: endless NULs
    // (r /dev/zero) still come in pieces, and the read ends at the line limit.
    size_t dropped = 0;
    while (piece.size() + dropped < piece_limit) {
        // A run of ordinary bytes in one go; the rest one byte at a time.
        if (!ended_ && at_ < filled_) {
            const char* run = block_.get() + at_;
            const size_t most = std::min(piece_limit - piece.size() - dropped, filled_ - at_);
            size_t n = 0;
            while (n < most && ordinary(run[n])) ++n;
            piece.append(run, n);
            at_ += n;
            if (n == most) continue;
        }
        int c = next_byte();
        if (c < 0) break;
        if (c == '\0') {
            ++dropped;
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
            if (after == '\0')
                ++dropped;
            else
                --at_; // read again as the start of what follows
            continue;
        }
        piece += static_cast<char>(c);
        if (c == '\n') return true;
    }
    const bool full = piece.size() + dropped >= piece_limit;
    // A piece of NULs alone is an empty line, so that it counts as one.
    if (piece.empty() && dropped == piece_limit) piece += '\n';
    // A last line without its line end gets one, so that a line put after
    // it stays a line of its own.
    else if (!full && (!piece.empty() || continued))
        piece += '\n';
    open_line_ = !piece.empty() && piece.back() != '\n';
    return !piece.empty();
}

void append_dos_text(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

namespace {

// The temporary file being filled, for a rescue on a signal to remove: a
// fixed buffer, since a signal handler may only read it.
char g_temporary[PATH_MAX] = "";

// Holds off the signals that end the program with a rescue (hang-up,
// termination, a closed output) while a file is in a state that must not
// outlive the program.
class RescueSignalsHeld {
  public:
    RescueSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal_number : {SIGHUP, SIGTERM, SIGPIPE}) sigaddset(&held, signal_number);
        ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
    }
    ~RescueSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    RescueSignalsHeld(const RescueSignalsHeld&) = delete;
    RescueSignalsHeld& operator=(const RescueSignalsHeld&) = delete;

  private:
    sigset_t saved_;
};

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

// Reads up to limit bytes from the start of fd; false with errno set on failure.
bool read_start(int fd, size_t limit, std::string& out) {
    out.resize(limit);
    size_t done = 0;
    while (done < limit) {
        ssize_t got = ::pread(fd, out.data() + done, limit - done, static_cast<off_t>(done));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    out.resize(done);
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

// Creates the temporary file in folder and records its name before anything
// is written to it; -1 with errno set when it cannot be made.
int create_temporary(const std::string& folder) {
    std::string name = folder + (folder.ends_with('/') ? "" : "/") + ".movra-XXXXXX";
    if (name.size() >= sizeof g_temporary) {
        errno = ENAMETOOLONG;
        return -1;
    }
    RescueSignalsHeld held; // the name must be complete before a rescue reads it
    std::memcpy(g_temporary, name.c_str(), name.size() + 1);
    int fd = ::mkstemp(g_temporary);
    if (fd < 0) g_temporary[0] = '\0';
    return fd;
}

enum class TemporaryEnd { keep, remove };

void forget_temporary(TemporaryEnd end) {
    int saved = errno;
    if (end == TemporaryEnd::remove) ::unlink(g_temporary);
    g_temporary[0] = '\0';
    errno = saved;
}

enum class Replaced { done, failed, not_possible };

// The temporary file next to target, synced, then renamed over it.
// not_possible when the temporary file cannot be made in the folder, or
// cannot be given the old file's owner and group.
Replaced replace_through_temporary(const std::string& target, const struct stat* old,
                                   std::string_view bytes, bool& opened) {
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    int fd = create_temporary(folder);
    opened = fd >= 0;
    if (!opened) return Replaced::not_possible;
    // The owner first: a change of owner clears the set-id bits.
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
        ::close(fd);
        forget_temporary(TemporaryEnd::remove);
        opened = false;
        return Replaced::not_possible;
    }
    bool ok = ::fchmod(fd, old ? old->st_mode & 07777 : new_file_mode()) == 0;
    ok = ok && write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = close_keeping_errno(fd, ok);
    ok = ok && ::rename(g_temporary, target.c_str()) == 0;
    forget_temporary(ok ? TemporaryEnd::keep : TemporaryEnd::remove);
    if (!ok) return Replaced::failed;
    sync_folder(folder);
    return Replaced::done;
}

// Writes bytes at the start of fd, synced.
bool write_start(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
}

// Writes target itself, for a file that a replacement would split from its
// other links or take from its owner. The old bytes that the new content
// covers are kept in memory and put back when the write fails; the rest of
// the old file stays untouched until the final cut, so a failure still
// leaves the old file.
bool write_in_place(const std::string& target, std::string_view bytes, bool& opened) {
    int fd = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    opened = fd >= 0;
    if (!opened) return false;
    struct stat info {};
    std::string old;
    bool ok = ::fstat(fd, &info) == 0 && read_start(fd, bytes.size(), old);
    if (ok) {
        // A hang-up waits until the file is whole again.
        RescueSignalsHeld held;
        ok = write_start(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
        if (!ok) {
            int saved = errno;
            if (write_start(fd, old)) ::ftruncate(fd, info.st_size);
            ::fsync(fd);
            errno = saved;
        }
        ok = ok && ::fsync(fd) == 0;
    }
    return close_keeping_errno(fd, ok);
}

} // namespace

const char* temporary_file_in_progress() {
    return g_temporary;
}

bool write_whole_file(const std::string& path, std::string_view bytes, bool& opened) {
    opened = false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return false;
        return replace_through_temporary(path, nullptr, bytes, opened) == Replaced::done;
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
    // Renaming would split the file from its other names.
    if (info.st_nlink > 1) return write_in_place(target, bytes, opened);
    switch (replace_through_temporary(target, &info, bytes, opened)) {
    case Replaced::done: return true;
    case Replaced::failed: return false;
    case Replaced::not_possible: break;
    }
    return write_in_place(target, bytes, opened);
}

bool read_whole_file(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    char block[65536];
    for (;;) {
        ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(block, static_cast<size_t>(got));
    }
    return close_keeping_errno(fd, ok);
}

namespace {

constexpr size_t writer_block = 65536;

// The temporary file that will replace path, with the old file's owner and
// mode; -1 when path should be written whole instead (errno 0), or when the
// write cannot be done (errno set).
int replacement_for(const std::string& path, std::string& folder) {
    struct stat info {};
    bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    std::string target = path;
    if (exists) {
        if (!S_ISREG(info.st_mode) || info.st_nlink > 1) return errno = 0, -1;
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return -1;
        target = real;
        std::free(real);
        if (::access(target.c_str(), W_OK) != 0) return -1;
    }
    size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    int fd = create_temporary(folder);
    if (fd < 0) return errno = 0, -1;
    bool owned = !exists || ::fchown(fd, info.st_uid, info.st_gid) == 0;
    if (!owned || ::fchmod(fd, exists ? info.st_mode & 07777 : new_file_mode()) != 0) {
        ::close(fd);
        forget_temporary(TemporaryEnd::remove);
        return errno = 0, -1;
    }
    return fd;
}

} // namespace

FileWriter::FileWriter(std::string path) : path_(std::move(path)) {
    fd_ = replacement_for(path_, folder_);
    made_ = fd_ >= 0;
    if (!made_ && errno) error_ = errno;
}

FileWriter::~FileWriter() {
    if (fd_ < 0) return;
    ::close(fd_);
    forget_temporary(TemporaryEnd::remove);
}

void FileWriter::write(std::string_view bytes) {
    if (error_) return;
    pending_.append(bytes);
    if (fd_ >= 0 && pending_.size() >= writer_block) flush();
}

bool FileWriter::flush() {
    if (!error_ && !write_all(fd_, pending_)) error_ = errno;
    pending_.clear();
    return !error_;
}

bool FileWriter::finish(bool& opened) {
    opened = made_;
    if (error_) {
        errno = error_;
        return false;
    }
    if (fd_ < 0) return write_whole_file(path_, pending_, opened);
    bool ok = flush() && ::fsync(fd_) == 0;
    ok = close_keeping_errno(fd_, ok);
    fd_ = -1;
    // The full path of the file replaced: the temporary file lies beside it.
    std::string target = path_;
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    ok = ok && ::rename(temporary_file_in_progress(), target.c_str()) == 0;
    forget_temporary(ok ? TemporaryEnd::keep : TemporaryEnd::remove);
    if (ok) sync_folder(folder_);
    return ok;
}

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identity_of(info);
}
