#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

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

    // Whether reading stopped on an error rather than at the end of the data.
    bool failed() const { return failed_; }

  private:
    explicit DosTextReader(int fd) : fd_(fd) {}
    int next_byte();
    bool refill();

    int fd_;
    bool ended_ = false, failed_ = false;
    // What one read brought (a pipe or terminal gives what it has, so a
    // script read from one runs as its lines come); lines are taken from
    // here a run at a time.
    std::unique_ptr<char[]> block_ = std::make_unique<char[]>(block_size);
    size_t at_ = 0, filled_ = 0;
    static constexpr size_t block_size = 65536;
};

// Appends text with every "\n" turned into CR LF.
void append_dos_text(std::string& out, std::string_view text);

// Writes bytes as the whole content of path. A regular file (or a new one)
// is written to a temporary file in the same folder, synced and renamed over
// it, keeping its permissions, so a failure leaves the old file as it was;
// a device or pipe is written directly. opened tells whether the target could
// be opened at all. False with errno set on failure.
bool write_whole_file(const std::string& path, std::string_view bytes, bool& opened);
