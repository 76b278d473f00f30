#include "naplps/batch.hpp"

#include "naplps/naplps.hpp"
#include "platform/dos_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace naplps {

namespace {

constexpr const char* standard = "-";

bool read_all(const std::string& path, std::vector<uint8_t>& bytes) {
    int fd = path == standard ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t block[65536];
    ssize_t got;
    while ((got = ::read(fd, block, sizeof block)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.insert(bytes.end(), block, block + got);
    }
    int saved = errno;
    if (fd != STDIN_FILENO) ::close(fd);
    errno = saved;
    return got == 0;
}

bool write_all(const std::string& path, std::string_view bytes) {
    if (path != standard) {
        bool opened = false;
        return write_whole_file(path, bytes, opened);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
    return std::fflush(stdout) == 0;
}

void report(const std::string& in, const char* unit, const std::vector<Message>& messages) {
    for (const Message& m : messages)
        std::fprintf(stderr, "%s: %s %zu: %s\n", in.c_str(), unit, m.where, m.text.c_str());
}

int failed(const std::string& path) {
    std::fprintf(stderr, "movra: %s: %s\n", path.c_str(), std::strerror(errno));
    return 2;
}

} // namespace

int batch_import(const std::string& in, const std::string& out) {
    std::vector<uint8_t> bytes;
    if (!read_all(in, bytes)) return failed(in);
    std::string script;
    std::vector<Message> warnings;
    import_stream(
        bytes,
        [&](std::string_view line) {
            script += line;
            script += "\r\n";
        },
        warnings);
    report(in, "byte", warnings);
    return write_all(out, script) ? 0 : failed(out);
}

int batch_export(const std::string& in, const std::string& out) {
    std::unique_ptr<DosTextReader> reader = DosTextReader::open(in == standard ? "/dev/stdin" : in);
    if (!reader) return failed(in);
    std::vector<std::string> lines;
    std::string piece;
    while (reader->next_piece(piece)) lines.push_back(piece);
    if (reader->failed()) return failed(in);
    std::vector<std::string_view> views(lines.begin(), lines.end());
    ExportResult result = export_script(views);
    report(in, "line", result.warnings);
    report(in, "line", result.errors);
    if (!result.errors.empty()) return 2;
    std::string_view bytes(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
    return write_all(out, bytes) ? 0 : failed(out);
}

} // namespace naplps
