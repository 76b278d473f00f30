#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Which file a path names: a file keeps it under every name.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names, or none when it cannot be looked up.
std::optional<FileIdentity> file_identity(const std::string& path);

// Reads an MS-DOS text file: CR LF (or a bare LF) ends a line, Ctrl-Z ends
// the data, and lines come in pieces of at most 255 characters. NUL bytes
// are dropped (lines are NUL-terminated everywhere in the editor), but they
// count toward a piece's 255. A last line without a line end is given one.
class DosTextReader {
  public:
    // The opened file, or none (errno tells why).
    static std::unique_ptr<DosTextReader> open(const std::string& path);
    // A reader of bytes already read (a file that had to be looked at first).
    static std::unique_ptr<DosTextReader> of_bytes(std::string_view bytes);
    ~DosTextReader();

    // The next piece, ending after its "\n" when it has one; false at the end.
    bool next_piece(std::string& piece);

    // Whether reading stopped on an error rather than at the end of the data.
    bool failed() const { return failed_; }

    // Which file is being read.
    FileIdentity identity() const;

  private:
    explicit DosTextReader(int fd) : fd_(fd) {}
    int next_byte();
    bool refill();

    int fd_; // -1: the bytes are all in the block
    bool ended_ = false, failed_ = false;
    bool open_line_ = false; // the last piece ended without its line end
    // What one read brought (a pipe or terminal gives what it has, so a
    // script read from one runs as its lines come); lines are taken from
    // here a run at a time. Not cleared first: only what a read brought is
    // looked at, and a short file touches no more of it than it fills.
    std::unique_ptr<char[]> block_ = std::make_unique_for_overwrite<char[]>(block_size);
    size_t at_ = 0, filled_ = 0;
    static constexpr size_t block_size = 65536;
};

// Appends text with every "\n" turned into CR LF.
void append_dos_text(std::string& out, std::string_view text);

// Writes bytes as the whole content of path. A regular file (or a new one)
// is written to a temporary file in the same folder, synced and renamed over
// it, keeping its permissions, owner and group, so a failure leaves the old
// file as it was. A file with other links, or one whose folder takes no
// temporary file or whose owner a replacement would not keep, is written in
// place, and its old content put back when that fails. A device or pipe is
// written directly. opened tells whether the target could be opened at all.
// False with errno set on failure.
bool write_whole_file(const std::string& path, std::string_view bytes, bool& opened);

// Reads the whole of path ("-" is not special here); false with errno set
// on failure.
bool read_whole_file(const std::string& path, std::string& bytes);

// Writes a file a piece at a time, as safely as write_whole_file writes it
// whole: a regular file (or a new one) is filled as a temporary file beside
// it, which takes its place only when finish succeeds; any other target
// gathers the pieces and finish writes them with write_whole_file. A writer
// that is not finished leaves the old file as it was.
class FileWriter {
  public:
    explicit FileWriter(std::string path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::string_view bytes);
    // False with errno set when any of it failed; opened as for write_whole_file.
    bool finish(bool& opened);

  private:
    bool flush();
    std::string path_;
    std::string folder_;
    int fd_ = -1;         // the temporary file, or -1 when gathering
    int error_ = 0;       // the first failure
    bool made_ = false;   // the temporary file was made
    std::string pending_; // bytes not written yet, or all of them when gathering
};

// The temporary file a write is filling, or "": a rescue that ends the
// program on a signal removes it. Safe to read inside a signal handler.
const char* temporary_file_in_progress();
