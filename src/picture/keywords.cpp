/*
 * Maps script words to their handlers, kinds and flags, and uses those flags to classify lines and
 * to find where figures start. The keyword table is kept in byte order, and a parallel array of
 * integer keys, built at compile time, lets find_keyword search it by halves. A token from a
 * decoded line skips the search, as it already carries its place in the table.
 * line_has_attribute_command scans a line's text with a reader of its own, and
 * classify_attribute_line stores the answer in the line's flags. find_figure_start runs the
 * interpreter's shared reader backward and moves the buffer's current line.
 */
#include "picture/keywords.hpp"

#include "buffer/text_buffer.hpp"
#include "picture/attribute_commands.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/geometric.hpp"
#include "picture/interpreter.hpp"
#include "picture/line_forms.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Keep the entries in strict byte order, with a prefix before the longer name: ARCF, then ARCFA.
// An entry's position matters beyond the search, because decoded tokens refer to keywords by it.
// One handler can serve several entries, which differ in kind and in the relative flag. Entries
// with keyword_attribute change no figure and have kind_none; keyword_anchor marks those at which
// find_figure_start stops.
constexpr Keyword keywords[] = {
    {.name = "APB", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APD", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APF", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APH", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APR", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APS", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "APU", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "ARCF", .handler = cmd_arc, .kind = kind_arc_filled, .flags = keyword_relative},
    {.name = "ARCFA", .handler = cmd_arc, .kind = kind_arc_filled, .flags = 0},
    {.name = "ARCL", .handler = cmd_arc, .kind = kind_arc_outline, .flags = keyword_relative},
    {.name = "ARCLA", .handler = cmd_arc, .kind = kind_arc_outline, .flags = 0},
    {.name = "BEL", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "BLINK", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "BLINKSTART", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "BLINKSTOP", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "CAN", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "CS", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DEFDRCS", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DEFMACRO", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DEFPMACRO", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DEFTEXTURE", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DOMAIN", .handler = cmd_domain, .kind = kind_none, .flags = keyword_attribute},
    {.name = "DRCS", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "END", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "FIELD",
     .handler = cmd_set_rect,
     .kind = kind_field,
     .flags = keyword_relative | keyword_anchor},
    {.name = "INCRLINE", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "INCRPOINT", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "INCRPOLY", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "LINEA", .handler = cmd_line, .kind = kind_line, .flags = 0},
    {.name = "LINER", .handler = cmd_line, .kind = kind_line, .flags = keyword_relative},
    {.name = "MACRO", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "MEDIUM", .handler = cmd_medium, .kind = kind_none, .flags = keyword_attribute},
    {.name = "MOSAIC", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "NORMAL", .handler = cmd_normal, .kind = kind_none, .flags = keyword_attribute},
    {.name = "NORMALVIDEO", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "NSR", .handler = cmd_nsr, .kind = kind_none, .flags = keyword_attribute},
    {.name = "POINTA", .handler = cmd_point, .kind = kind_point, .flags = keyword_anchor},
    {.name = "POINTR", .handler = cmd_point, .kind = kind_point, .flags = keyword_relative},
    {.name = "POLYF", .handler = cmd_poly, .kind = kind_poly_filled, .flags = keyword_relative},
    {.name = "POLYFA", .handler = cmd_poly, .kind = kind_poly_filled, .flags = 0},
    {.name = "POLYL", .handler = cmd_poly, .kind = kind_poly_outline, .flags = keyword_relative},
    {.name = "POLYLA", .handler = cmd_poly, .kind = kind_poly_outline, .flags = 0},
    {.name = "PSETA", .handler = cmd_set_point, .kind = kind_set_point, .flags = keyword_anchor},
    {.name = "PSETR", .handler = cmd_set_point, .kind = kind_set_point, .flags = keyword_relative},
    {.name = "RECTF", .handler = cmd_rect, .kind = kind_rect_filled, .flags = keyword_relative},
    {.name = "RECTFA", .handler = cmd_rect, .kind = kind_rect_filled, .flags = 0},
    {.name = "RECTL", .handler = cmd_rect, .kind = kind_rect_outline, .flags = keyword_relative},
    {.name = "RECTLA", .handler = cmd_rect, .kind = kind_rect_outline, .flags = 0},
    {.name = "REPEAT", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "REPTEOL", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "RESET", .handler = cmd_reset, .kind = kind_none, .flags = keyword_attribute},
    {.name = "REVERSEVIDEO", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "SARCF",
     .handler = cmd_set_arc,
     .kind = kind_arc_filled,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SARCFA", .handler = cmd_set_arc, .kind = kind_arc_filled, .flags = keyword_anchor},
    {.name = "SARCL",
     .handler = cmd_set_arc,
     .kind = kind_arc_outline,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SARCLA", .handler = cmd_set_arc, .kind = kind_arc_outline, .flags = keyword_anchor},
    {.name = "SCROLLOFF", .handler = cmd_scrolloff, .kind = kind_none, .flags = keyword_attribute},
    {.name = "SCROLLON", .handler = cmd_scrollon, .kind = kind_none, .flags = keyword_attribute},
    {.name = "SELECTCOLOR",
     .handler = cmd_selectcolor,
     .kind = kind_none,
     .flags = keyword_attribute},
    {.name = "SETCOLOR", .handler = cmd_setcolor, .kind = kind_none, .flags = keyword_attribute},
    {.name = "SLINEA", .handler = cmd_set_line, .kind = kind_line, .flags = keyword_anchor},
    {.name = "SLINER",
     .handler = cmd_set_line,
     .kind = kind_line,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SMALL", .handler = cmd_small, .kind = kind_none, .flags = keyword_attribute},
    {.name = "SPOLYF",
     .handler = cmd_set_poly,
     .kind = kind_poly_filled,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SPOLYFA", .handler = cmd_set_poly, .kind = kind_poly_filled, .flags = keyword_anchor},
    {.name = "SPOLYL",
     .handler = cmd_set_poly,
     .kind = kind_poly_outline,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SPOLYLA",
     .handler = cmd_set_poly,
     .kind = kind_poly_outline,
     .flags = keyword_anchor},
    {.name = "SRECTF",
     .handler = cmd_set_rect,
     .kind = kind_rect_filled,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SRECTFA", .handler = cmd_set_rect, .kind = kind_rect_filled, .flags = keyword_anchor},
    {.name = "SRECTL",
     .handler = cmd_set_rect,
     .kind = kind_rect_outline,
     .flags = keyword_relative | keyword_anchor},
    {.name = "SRECTLA",
     .handler = cmd_set_rect,
     .kind = kind_rect_outline,
     .flags = keyword_anchor},
    {.name = "SUPPLEMENT", .handler = cmd_ignored, .kind = kind_none, .flags = keyword_attribute},
    {.name = "TEXT", .handler = cmd_text, .kind = kind_none, .flags = keyword_attribute},
    {.name = "TEXTURE", .handler = cmd_texture, .kind = kind_none, .flags = keyword_attribute},
    {.name = "TYPE", .handler = cmd_type, .kind = kind_text, .flags = 0},
    {.name = "UNDERLINESTART",
     .handler = cmd_ignored,
     .kind = kind_none,
     .flags = keyword_attribute},
    {.name = "UNDERLINESTOP",
     .handler = cmd_ignored,
     .kind = kind_none,
     .flags = keyword_attribute},
    {.name = "WHEIGHT", .handler = cmd_wheight, .kind = kind_none, .flags = keyword_attribute},
    {.name = "WSIZE", .handler = cmd_wsize, .kind = kind_none, .flags = keyword_attribute},
};
// A new keyword has to change this count too. Positions must fit the uint8_t place of a decoded
// token without reaching form_no_keyword.
static_assert(std::size(keywords) == 79);

// A name of at most 15 bytes as two big-endian words, padded with NULs:
// comparing keys orders the names as strcmp does.
struct NameKey {
    // Bytes 0-7 of the name go into high and 8-15 into low. The order of declaration matters: the
    // defaulted comparison looks at high first and at low only on a tie.
    uint64_t high = 0, low = 0;
    // Defaulting this also supplies the equality that find_keyword uses.
    auto operator<=>(const NameKey&) const = default;
};
// One more than the longest name allowed, so a key always ends in at least one NUL.
constexpr size_t key_bytes = 16;

constexpr NameKey name_key(const char* name, size_t length) {
    NameKey key;
    // Runs over all 16 bytes whatever the length, so that short names are shifted up to the top of
    // the word: BEL gives high 0x42454C0000000000 and low 0.
    for (size_t i = 0; i < key_bytes; ++i) {
        // Through unsigned char, because a plain char may be signed, and a byte from 0x80 up would
        // then spread ones over the bytes before it.
        const uint64_t byte = i < length ? static_cast<unsigned char>(name[i]) : 0;
        (i < 8 ? key.high : key.low) = (i < 8 ? key.high : key.low) << 8 | byte;
    }
    return key;
}

// A loop of its own because it has to run at compile time.
constexpr size_t name_length(const char* name) {
    size_t n = 0;
    while (name[n]) ++n;
    return n;
}

// Evaluated by the compiler: reaching a throw here stops the build, so a misplaced or overlong
// keyword cannot get into a program. Key i belongs to keywords[i].
constexpr auto keyword_keys = [] {
    std::array<NameKey, std::size(keywords)> keys{};
    for (size_t i = 0; i < keys.size(); ++i) {
        // The longest name now is UNDERLINESTART, with 14 bytes.
        if (name_length(keywords[i].name) >= key_bytes) throw "a keyword is too long for its key";
        keys[i] = name_key(keywords[i].name, name_length(keywords[i].name));
        // Strictly less, so a name entered twice is refused as well.
        if (i > 0 && !(keys[i - 1] < keys[i])) throw "the keywords are not in byte order";
    }
    return keys;
}();

} // namespace

// The table is static, so the span and the names in it stay valid for the whole run.
std::span<const Keyword> keyword_table() {
    return keywords;
}

// Matches the whole name and tells upper case from lower. Returns null for a word that is no
// keyword.
const Keyword* find_keyword(const char* name) {
    // Looks at no more than 16 bytes, however long the word is.
    const size_t length = strnlen(name, key_bytes);
    if (length == key_bytes) return nullptr; // longer than every keyword
    const NameKey key = name_key(name, length);
    auto at = std::lower_bound(keyword_keys.begin(), keyword_keys.end(), key);
    // The search gives the first key not less than the one wanted, which may be another keyword:
    // LINE lands on LINEA, and only this comparison rejects it.
    if (at == keyword_keys.end() || *at != key) return nullptr;
    // Keys and keywords run in parallel, so the offset of one is the index of the other.
    return &keywords[static_cast<size_t>(at - keyword_keys.begin())];
}

// Use this for a reader that may be on a decoded line. There the word is taken from form_token,
// not from the token buffer.
const Keyword* token_keyword(const ScriptReader& r) {
    if (!r.decoded) return find_keyword(r.token.data());
    const uint8_t place = r.form_token->keyword;
    // A word that is no keyword has the reserved place, which must be tested before it is used as
    // an index.
    return place == form_no_keyword ? nullptr : &keywords[place];
}

bool line_has_attribute_command(std::string_view line, bool aid_line_display) {
    // A separate reader, so that classifying a line in the middle of a playback does not disturb
    // the interpreter's own.
    ScriptReader r;
    reader_start_text(r, line, aid_line_display);
    // Goes through the whole line, since an attribute keyword may follow other words; numbers and
    // unknown words are passed over. An empty result at the end means false.
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        if (t != Token::word) continue;
        const Keyword* k = find_keyword(r.token.data());
        if (k && (k->flags & keyword_attribute)) return true;
    }
    return false;
}

bool classify_attribute_line(LineRecord& record) {
    // Always with aid lines displayed, so the stored flag does not depend on the display setting
    // and stays valid when that changes.
    bool attribute = line_has_attribute_command(record.view(), true);
    // Both bits are cleared before the result is put in, and the other flags are kept. With the
    // unclassified bit gone, is_attribute_line answers from the flag until that bit is set again.
    record.flags =
        static_cast<uint8_t>((record.flags & ~(line_flag_unclassified | line_flag_attribute)) |
                             (attribute ? line_flag_attribute : 0));
    return attribute;
}

// Searches backward from the line from for an anchor keyword. On done, the current line is the one
// before the anchor's line; on none or error, this function has not set it. The shared reader is
// restarted, so a read in progress on it is lost.
Status find_figure_start(const Interpreter& in, int16_t from, int16_t stop) {
    TextBuffer& tb = in.buffer;
    if (from < 1) return Status::error;
    // A line beyond the buffer would never be reached by the reader.
    if (from > tb.last_line) from = tb.last_line;
    // A stop outside the buffer becomes 0, which is below the first line a search may start from.
    // With 50 lines, from 70 and stop 60 turn into 50 and 0.
    if (stop < 0 || stop > tb.last_line) stop = 0;
    reader_start_lines(in, from, stop, ReadDirection::backward, ReadLines::all, 0);
    ScriptReader& r = in.reader;
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        if (t != Token::word) continue;
        // The reader runs over buffer lines, which may be decoded, so the token buffer alone would
        // not do for the lookup.
        const Keyword* k = token_keyword(r);
        // Keywords without the flag, such as LINEA and PSETR, do not end the search.
        if (k && (k->flags & keyword_anchor)) {
            // One line before the anchor, so that reading on from the line after the current one
            // takes in the anchor itself.
            tb.current_line = prev_line(tb, r.line);
            return Status::done;
        }
    }
    return Status::none;
}
