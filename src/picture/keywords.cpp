#include "picture/keywords.hpp"

#include "app.hpp"
#include "picture/attribute_commands.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/geometric.hpp"

#include <cstring>

namespace {

constexpr Keyword keywords[] = {
    {"APB", cmd_ignored, 0, 2},
    {"APD", cmd_ignored, 0, 2},
    {"APF", cmd_ignored, 0, 2},
    {"APH", cmd_ignored, 0, 2},
    {"APR", cmd_ignored, 0, 2},
    {"APS", cmd_ignored, 0, 2},
    {"APU", cmd_ignored, 0, 2},
    {"ARCF", cmd_arc, 3, 1},
    {"ARCFA", cmd_arc, 3, 0},
    {"ARCL", cmd_arc, 2, 1},
    {"ARCLA", cmd_arc, 2, 0},
    {"BEL", cmd_ignored, 0, 2},
    {"BLINK", cmd_ignored, 0, 2},
    {"BLINKSTART", cmd_ignored, 0, 2},
    {"BLINKSTOP", cmd_ignored, 0, 2},
    {"CAN", cmd_ignored, 0, 2},
    {"CS", cmd_ignored, 0, 2},
    {"DEFDRCS", cmd_ignored, 0, 2},
    {"DEFMACRO", cmd_ignored, 0, 2},
    {"DEFPMACRO", cmd_ignored, 0, 2},
    {"DEFTEXTURE", cmd_ignored, 0, 2},
    {"DOMAIN", cmd_domain, 0, 2},
    {"DRCS", cmd_ignored, 0, 2},
    {"END", cmd_ignored, 0, 2},
    {"FIELD", cmd_set_rect, 10, 5},
    {"INCRLINE", cmd_ignored, 0, 2},
    {"INCRPOINT", cmd_ignored, 0, 2},
    {"INCRPOLY", cmd_ignored, 0, 2},
    {"LINEA", cmd_line, 1, 0},
    {"LINER", cmd_line, 1, 1},
    {"MACRO", cmd_ignored, 0, 2},
    {"MEDIUM", cmd_medium, 0, 2},
    {"MOSAIC", cmd_ignored, 0, 2},
    {"NORMAL", cmd_normal, 0, 2},
    {"NORMALVIDEO", cmd_ignored, 0, 2},
    {"NSR", cmd_nsr, 0, 2},
    {"POINTA", cmd_point, 9, 4},
    {"POINTR", cmd_point, 9, 1},
    {"POLYF", cmd_poly, 7, 1},
    {"POLYFA", cmd_poly, 7, 0},
    {"POLYL", cmd_poly, 6, 1},
    {"POLYLA", cmd_poly, 6, 0},
    {"PSETA", cmd_set_point, 0, 4},
    {"PSETR", cmd_set_point, 0, 1},
    {"RECTF", cmd_rect, 5, 1},
    {"RECTFA", cmd_rect, 5, 0},
    {"RECTL", cmd_rect, 4, 1},
    {"RECTLA", cmd_rect, 4, 0},
    {"REPEAT", cmd_ignored, 0, 2},
    {"REPTEOL", cmd_ignored, 0, 2},
    {"RESET", cmd_reset, 0, 2},
    {"REVERSEVIDEO", cmd_ignored, 0, 2},
    {"SARCF", cmd_set_arc, 3, 5},
    {"SARCFA", cmd_set_arc, 3, 4},
    {"SARCL", cmd_set_arc, 2, 5},
    {"SARCLA", cmd_set_arc, 2, 4},
    {"SCROLLOFF", cmd_scrolloff, 0, 2},
    {"SCROLLON", cmd_scrollon, 0, 2},
    {"SELECTCOLOR", cmd_selectcolor, 0, 2},
    {"SETCOLOR", cmd_setcolor, 0, 2},
    {"SLINEA", cmd_set_line, 1, 4},
    {"SLINER", cmd_set_line, 1, 5},
    {"SMALL", cmd_small, 0, 2},
    {"SPOLYF", cmd_set_poly, 7, 5},
    {"SPOLYFA", cmd_set_poly, 7, 4},
    {"SPOLYL", cmd_set_poly, 6, 5},
    {"SPOLYLA", cmd_set_poly, 6, 4},
    {"SRECTF", cmd_set_rect, 5, 5},
    {"SRECTFA", cmd_set_rect, 5, 4},
    {"SRECTL", cmd_set_rect, 4, 5},
    {"SRECTLA", cmd_set_rect, 4, 4},
    {"SUPPLEMENT", cmd_ignored, 0, 2},
    {"TEXT", cmd_text, 0, 2},
    {"TEXTURE", cmd_texture, 0, 2},
    {"TYPE", cmd_type, 8, 0},
    {"UNDERLINESTART", cmd_ignored, 0, 2},
    {"UNDERLINESTOP", cmd_ignored, 0, 2},
    {"WHEIGHT", cmd_wheight, 0, 2},
    {"WSIZE", cmd_wsize, 0, 2},
};
static_assert(std::size(keywords) == 79);

// Byte order, unsigned, the terminating NUL included.
int compare_names(const char* a, const char* b) {
    return std::strcmp(a, b); // strcmp compares as unsigned char
}

} // namespace

std::span<const Keyword> keyword_table() {
    return keywords;
}

const Keyword* find_keyword(const char* name) {
    size_t low = 0, high = std::size(keywords);
    while (low < high) {
        size_t middle = (low + high) / 2;
        int order = compare_names(name, keywords[middle].name);
        if (order == 0) return &keywords[middle];
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

bool line_has_attribute_command(std::string_view line, int16_t aid_line_display) {
    ScriptReader r;
    reader_start_text(r, line, aid_line_display);
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        if (t != Token::word) continue;
        const Keyword* k = find_keyword(r.token.data());
        if (k && (k->flags & keyword_attribute)) return true;
    }
    return false;
}

Status find_figure_start(App& app, int16_t from, int16_t stop) {
    if (from < 1) return Status::error;
    // A line beyond the buffer would never be reached by the reader.
    if (from > app.buffer.last_line) from = app.buffer.last_line;
    if (stop < 0 || stop > app.buffer.last_line) stop = 0;
    reader_start_lines(app, from, stop, 1, 0);
    ScriptReader& r = app.reader;
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        if (t != Token::word) continue;
        const Keyword* k = find_keyword(r.token.data());
        if (k && (k->flags & keyword_anchor)) {
            app.buffer.current_line = prev_line(app.buffer, r.line);
            return Status::done;
        }
    }
    return Status::none;
}
