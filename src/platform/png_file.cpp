// PNG snapshots of the composed screen.
#include "platform/png_encoder.hpp"
#include "platform/screen.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

bool write_png_file(File file, const std::vector<uint8_t>& rgb) {
    const std::string png = encode_png(screen_width, screen_height, rgb);
    if (png.empty() || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size())
        return false;
    return std::fclose(file.release()) == 0;
}

bool right_size(const std::vector<uint8_t>& rgb) {
    return rgb.size() == size_t{screen_width} * screen_height * 3;
}

enum class Created { done, taken, failed };

// Writes a PNG file that did not exist, never through a symbolic link (with
// O_EXCL a link of that name counts as taken, even one that points nowhere).
Created write_new_png(const std::string& path, const std::vector<uint8_t>& rgb) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Created::taken : Created::failed;
    File file(::fdopen(fd, "wb"), std::fclose);
    if (!file) ::close(fd);
    if (file && write_png_file(std::move(file), rgb)) return Created::done;
    ::unlink(path.c_str()); // ours, and only part of a picture
    return Created::failed;
}

} // namespace

bool write_png(const std::string& path, const std::vector<uint8_t>& rgb) {
    if (!right_size(rgb)) return false;
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    return file && write_png_file(std::move(file), rgb);
}

Snapshot write_snapshot_beside(const std::string& edited, const std::vector<uint8_t>& rgb) {
    std::string base = edited.empty() ? "MOVRA.NPC" : edited;
    size_t dot = base.rfind('.');
    size_t slash = base.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    Snapshot snapshot{false, {}};
    if (!right_size(rgb)) return snapshot;
    for (int n = 1; n <= snapshot_names; ++n) {
        snapshot.path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        Created created = write_new_png(snapshot.path, rgb);
        if (created == Created::taken) continue;
        snapshot.written = created == Created::done;
        break;
    }
    return snapshot;
}
