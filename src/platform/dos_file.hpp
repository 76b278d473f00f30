#pragma once
#include <cstdio>
#include <memory>
#include <string>

// Reads an MS-DOS text file: CR LF (or a bare LF) ends a line, Ctrl-Z ends
// the data, and lines come in pieces of at most 255 characters. NUL bytes
// are dropped: lines are NUL-terminated everywhere in the editor.
class DosTextReader {
public:
    // The opened file, or none (errno tells why).
    static std::unique_ptr<DosTextReader> open(const std::string& path);
    ~DosTextReader();

    // The next piece, ending after its "\n" when it has one; false at the end.
    bool next_piece(std::string& piece);

private:
    explicit DosTextReader(std::FILE* file) : file_(file) {}
    int next_byte();

    std::FILE* file_;
    bool ended_ = false;
};
