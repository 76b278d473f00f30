/*
 * Fills a text buffer with a picture's lines, taken from a NAPLPS import or from script text,
 * whichever the bytes turn out to be. Both routes end each line with a newline and pass it to
 * add_line, which inserts it or records a warning when that fails. Nothing is cleared first, so s
 * should be fresh.
 */
#include "render/picture_source.hpp"

#include "platform/dos_file.hpp"

#include <memory>
#include <string>

namespace {

void add_line(PictureSource& s, std::string_view line) {
    if (s.tb.last_line == max_lines || insert_lines(s.tb, line) != Status::done) {
        // One such warning is enough, however many lines follow.
        if (s.warnings.empty() || s.warnings.back().line != max_lines)
            s.warnings.push_back(
                {max_lines, "more lines than a script holds: the rest is not drawn"});
    }
}

} // namespace

void load_picture(std::string_view bytes, PictureSource& s) {
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (naplps::is_naplps(data)) {
        s.stream = true;
        std::string text;
        naplps::import_stream(
            data,
            [&](std::string_view line) {
                text.assign(line).push_back('\n');
                add_line(s, text);
            },
            s.import_warnings);
        return;
    }
    // A script as the editor reads it: CR LF lines in pieces of 255, up to a Ctrl-Z.
    std::unique_ptr<DosTextReader> reader = DosTextReader::of_bytes(bytes);
    std::string piece;
    while (reader->next_piece(piece)) {
        if (piece.back() != '\n') piece += '\n';
        add_line(s, piece);
    }
}
