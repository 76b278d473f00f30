#include "platform/dos_file.hpp"

#include <sys/stat.h>

namespace {
constexpr size_t piece_limit = 255;
}

std::unique_ptr<DosTextReader> DosTextReader::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return std::unique_ptr<DosTextReader>(new DosTextReader(file));
}

DosTextReader::~DosTextReader() { std::fclose(file_); }

// The next data byte, or -1 at the end of the data (end of file or Ctrl-Z).
int DosTextReader::next_byte() {
    if (ended_) return -1;
    int c = std::getc(file_);
    if (c == EOF || c == 0x1a) {
        ended_ = true;
        return -1;
    }
    return c;
}

bool DosTextReader::next_piece(std::string& piece) {
    piece.clear();
    while (piece.size() < piece_limit) {
        int c = next_byte();
        if (c < 0) break;
        if (c == '\0') continue;
        if (c == '\r') {
            int after = next_byte();
            if (after == '\n') {
                piece += '\n';
                return true;
            }
            piece += '\r';
            if (after < 0) break;
            if (after != '\0') std::ungetc(after, file_);
            continue;
        }
        piece += static_cast<char>(c);
        if (c == '\n') return true;
    }
    return !piece.empty();
}
