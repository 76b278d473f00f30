/*
 * Converts whole files between script text and NAPLPS for the command line, with "-" standing for
 * standard input or output. Import decodes bytes held in memory and passes each script line to a
 * callback that writes it; export hands export_script a callback that can supply the script's
 * lines repeatedly. Failures of the system travel in errno to failed, which turns them into a
 * message and exit code 2.
 */
#include "naplps/batch.hpp"

#include "naplps/naplps.hpp"
#include "platform/dos_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace naplps {

namespace {

constexpr const char* standard = "-";

bool write_all(const std::string& path, std::string_view bytes) {
    if (path != standard) {
        bool opened = false;
        return write_whole_file(path, bytes, opened);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
    // fwrite may only have filled the buffer, so an error such as a full disk can first appear at
    // the flush.
    return std::fflush(stdout) == 0;
}

std::span<const uint8_t> as_bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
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

// The script lines go out as they come, as CR LF lines: a stream of random
// bytes makes a script several times its size.
int batch_import(const std::string& in, const std::string& out) {
    std::string bytes;
    if (!read_whole_file(in == standard ? "/dev/stdin" : in, bytes)) return failed(in);
    std::vector<Message> warnings;
    bool written = false;
    if (out == standard) {
        import_stream(
            as_bytes(bytes),
            [&](std::string_view line) {
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fwrite("\r\n", 1, 2, stdout);
            },
            warnings);
        // The callback ignores what fwrite returns; the stream's error flag stays set, so a
        // failure on an early line is still found here.
        written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    } else {
        FileWriter file(out);
        import_stream(
            as_bytes(bytes),
            [&](std::string_view line) {
                file.write(line);
                file.write("\r\n");
            },
            warnings);
        bool opened = false;
        written = file.finish(opened);
    }
    report(in, "byte", warnings);
    // Warnings leave the exit code at 0.
    return written ? 0 : failed(out);
}

// The script is read again for each pass of export: standard input is kept
// in memory for that, a file is opened again.
int batch_export(const std::string& in, const std::string& out) {
    std::vector<std::string> kept;
    bool from_standard = in == standard;
    int read_error = 0;
    auto each_line = [&](const std::function<void(std::string_view)>& line) {
        // The first pass fills kept and later ones replay it, as a pipe can be read only once.
        if (from_standard && !kept.empty()) {
            for (const std::string& piece : kept) line(piece);
            return;
        }
        std::unique_ptr<DosTextReader> reader =
            DosTextReader::open(from_standard ? "/dev/stdin" : in);
        if (!reader) {
            read_error = errno;
            return;
        }
        std::string piece;
        while (reader->next_piece(piece)) {
            line(piece);
            if (from_standard) kept.push_back(piece);
        }
        // An earlier error is kept, and EIO stands in when errno is 0, since a read_error of 0
        // means success.
        if (reader->failed() && !read_error) read_error = errno ? errno : EIO;
    };
    ExportResult result = export_script(each_line);
    // Tested before the messages are reported, as those would describe a script cut short. errno
    // is put back because the calls since may have changed it.
    if (read_error) {
        errno = read_error;
        return failed(in);
    }
    report(in, "line", result.warnings);
    report(in, "line", result.errors);
    // Errors end the export before write_all, so the output is not touched; warnings alone let it
    // go on.
    if (!result.errors.empty()) return 2;
    std::string_view bytes(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
    return write_all(out, bytes) ? 0 : failed(out);
}

} // namespace naplps
