// The keywords that set attributes, move the text cursor, show characters
// other than TYPE's, and define and call macros, DRCS and texture masks.
#include "naplps/notes.hpp"
#include "picture/attribute_commands.hpp"
#include "render/script_run.hpp"

#include <algorithm>
#include <cstring>

namespace {

bool named(const Keyword& k, const char* name) {
    return std::strcmp(k.name, name) == 0;
}

// A primary of a colour operand that carries bits bits of each: two bits
// give four equal steps to full intensity; more are read at the map's
// precision, their most significant bits first.
uint8_t primary_of(int16_t level, int bits) {
    if (bits > 2) return level_to_primary(level);
    return uint8_t(std::clamp(level >> 2, 0, 3) * 85);
}

Rgb colour_of(const int16_t level[3], int bits) {
    return {primary_of(level[1], bits), primary_of(level[0], bits), primary_of(level[2], bits)};
}

// The data bytes a "[n bytes]" note gives the command whose operand was
// just read, when the note stands on its line after it; -1 without one.
int bytes_note(const ScriptReader& r) {
    if (r.cursor < 0) return -1;
    const char* star = std::strchr(r.text.data() + r.cursor, '*');
    if (!star) return -1;
    const std::string_view note(star + 1, std::strcspn(star + 1, "\r\n"));
    const auto items = naplps::parse_note(note);
    if (items)
        for (const naplps::NoteItem& item : *items)
            if (item.kind == naplps::NoteItem::Kind::bytes) return item.count;
    return -1;
}

// The bits of each primary the k-th colour operand of a SETCOLOR carries:
// what DOMAIN gives a whole one, fewer for the short last one a note tells.
int colour_bits_of(const ScriptRun& run, int k) {
    const int note = bytes_note(*run.r), whole = run.domain.multi;
    const int bytes = note - whole * k;
    return 2 * (bytes >= 1 && bytes < whole ? bytes : whole);
}

// A code operand 0x20-0x7F, or none.
std::optional<uint8_t> code_operand(ScriptRun& run, Token& t) {
    t = read_token(*run.r);
    if (t != Token::number) return std::nullopt;
    const int32_t code = token_code(*run.r);
    if (code < 0x20 || code > 0x7F) return std::nullopt;
    return uint8_t(code);
}

} // namespace

void close_definition(ScriptRun& run) {
    if (run.defining) {
        MacroDefinition& d = *run.defining;
        auto& kept = run.macros[d.code - 0x20];
        if (d.keywords > 0 && !d.transmit)
            kept = std::move(d.start); // an empty body deletes the macro
        else
            kept.reset();
        run.defining.reset();
    }
    end_definition(run.p);
}

// SETCOLOR g, r, b: more triples load the entries after the drawing
// colour's in colour modes 1 and 2 (the address counting up from its most
// significant bit), each in turn.
Token setcolor(ScriptRun& run, const Keyword&) {
    ColourMap& map = run.p.colours;
    uint8_t address = map.drawing;
    bool first = true, room = true;
    for (int k = 0;; ++k) {
        int16_t level[3] = {0, 0, 0};
        int count = 0, bits = 2 * run.domain.multi;
        Token t = Token::number;
        while (count < 3 && (t = read_token(*run.r)) == Token::number) {
            level[count++] = colour_level(run.r->token.data());
            bits = colour_bits_of(run, k);
        }
        if (count == 0 && !first) return t;
        if (map.mode == 0)
            set_colour(map, colour_of(level, bits));
        else if (first || (room && (room = next_map_address(address))))
            load_colour(map, address, colour_of(level, bits));
        first = false;
        if (t != Token::number) return t;
    }
}

// Indices outside the map make the command do nothing, as in playback.
Token selectcolor(ScriptRun& run, const Keyword&) {
    int32_t index[2] = {0, 0};
    int count = 0;
    Token t = read_integers(run, 2, index, count);
    for (int i = 0; i < count; ++i)
        if (index[i] < 0 || index[i] > 15) return t;
    select_colour(run.p.colours, count, uint8_t(index[0]), uint8_t(index[1]));
    return t;
}

// RESET's operands follow its two bytes' bits from the high end: screen and
// border, colour, domain; DRCS, macros, texture, fields, blink, text.
Token reset_command(ScriptRun& run, const Keyword&) {
    int32_t v[9] = {};
    int count = 0;
    Token t = read_integers(run, 9, v, count);
    ResetRequest r{.screen = uint8_t(v[0] & 7),
                   .colour = uint8_t(v[1] & 3),
                   .domain = v[2] != 0,
                   .text = v[8] != 0,
                   .blink = v[7] != 0,
                   .fields = v[6] != 0,
                   .texture = v[5] != 0,
                   .drcs = v[3] != 0};
    if (count >= 2 && (v[1] < 0 || v[1] > 3)) r.colour = 0;
    if (r.domain) run.domain = {};
    reset(run.p, r);
    if (v[4]) {
        for (auto& m : run.macros) m.reset();
    }
    return t;
}

// NSR, and where the cursor goes when a row and a column follow.
Token nsr(ScriptRun& run, const Keyword&) {
    non_selective_reset(run.p);
    run.domain = {};
    int32_t cell[2] = {};
    int count = 0;
    Token t = read_integers(run, 2, cell, count);
    if (count == 2) set_cursor_cell(run.p, cell[0], cell[1], true);
    return t;
}

// DOMAIN 3-D, multi-value length, single-value length (each less one), pel.
Token domain(ScriptRun& run, const Keyword&) {
    int32_t v[3];
    int count = 0;
    Token t = read_integers(run, 3, v, count);
    if (count < 3) return t;
    run.domain = naplps::domain_of(uint8_t((v[0] & 1) << 5 | (v[1] & 7) << 2 | (v[2] & 3)));
    UnitPoint pel{int16_t(run.p.pel_dx), int16_t(run.p.pel_dy)};
    t = set_point_operand(run, pel);
    set_domain_pel(run.p, unit_pos(pel));
    return t;
}

// TEXT spacing, path, rotation, cursor style, move, interrow, (width, height).
Token text(ScriptRun& run, const Keyword&) {
    TextAttributes a = run.p.text;
    uint8_t* fields[6] = {&a.spacing, &a.path, &a.rotation, &a.cursor_style, &a.move, &a.interrow};
    int32_t v[6];
    int count = 0;
    Token t = read_integers(run, 6, v, count);
    for (int i = 0; i < count; ++i) *fields[i] = uint8_t(v[i] & 3);
    if (count == 6) {
        UnitPoint size{int16_t(a.field_width), int16_t(a.field_height)};
        t = set_point_operand(run, size);
        a.field_width = size.x;
        a.field_height = size.y;
    }
    set_text(run.p, a);
    return t;
}

// TEXTURE pattern, highlight, line style, mask width, mask height (in steps).
// The mask size is read as a point, so that the fractions of a step that
// import writes count.
Token texture(ScriptRun& run, const Keyword&) {
    TextureAttributes a = run.p.texture;
    int32_t v[3];
    int count = 0;
    Token t = read_integers(run, 3, v, count);
    if (count > 0) a.pattern = uint8_t(v[0] & 7);
    if (count > 1) a.highlight = v[1] != 0;
    if (count > 2) a.line_style = uint8_t(v[2] & 3);
    if (count == 3) {
        UnitPoint size;
        t = set_point_operand(run, size);
        if (t == Token::number) a.mask_width = size.x, a.mask_height = size.y;
    }
    set_texture(run.p, a);
    return t;
}

Token size_code(ScriptRun& run, const Keyword& k) {
    struct Size {
        const char* name;
        int32_t width, height;
    };
    static constexpr Size sizes[] = {{"SMALL", 102, 320},
                                     {"MEDIUM", 256, 384},
                                     {"NORMAL", 204, 320},
                                     {"WHEIGHT", 204, 640},
                                     {"WSIZE", 408, 640}};
    for (const Size& s : sizes)
        if (named(k, s.name)) set_field_size(run.p, s.width, s.height);
    return Token::number;
}

Token scroll(ScriptRun& run, const Keyword& k) {
    run.p.text.scroll = named(k, "SCROLLON");
    return Token::number;
}

Token cursor_control(ScriptRun& run, const Keyword& k) {
    struct Move {
        const char* name;
        CursorMove move;
    };
    static constexpr Move moves[] = {{"APB", CursorMove::backward},   {"APF", CursorMove::forward},
                                     {"APD", CursorMove::down},       {"APU", CursorMove::up},
                                     {"APR", CursorMove::line_start}, {"APH", CursorMove::home},
                                     {"CS", CursorMove::clear}};
    for (const Move& m : moves)
        if (named(k, m.name)) move_cursor(run.p, m.move);
    return Token::number;
}

// APS row, column: counted from the lower left in fields of the current size.
Token aps(ScriptRun& run, const Keyword&) {
    int32_t cell[2] = {};
    int count = 0;
    Token t = read_integers(run, 2, cell, count);
    if (count == 2) set_cursor_cell(run.p, cell[0], cell[1], false);
    return t;
}

// BLINK to, on, off, delay: from the drawing colour; more groups from the
// addresses after it. Without operands, the drawing colour stops blinking.
Token blink(ScriptRun& run, const Keyword&) {
    ColourMap& map = run.p.colours;
    uint8_t from = map.drawing;
    for (bool first = true;; first = false) {
        int32_t v[4] = {};
        int count = 0;
        Token t = read_integers(run, 4, v, count);
        if (count == 0) {
            if (first) stop_blinks_from(map, map.drawing);
            return t;
        }
        if (!first && !next_map_address(from)) return t;
        if (v[0] >= 0 && v[0] <= 15)
            start_blink(map, from, uint8_t(v[0]), int16_t(v[1] & 63), int16_t(v[2] & 63),
                        int16_t(v[3] & 63));
        if (t != Token::number) return t;
    }
}

// BLINK START: to nominal black (the background in colour mode 2), at a
// steady half second each way.
Token blink_start(ScriptRun& run, const Keyword&) {
    ColourMap& map = run.p.colours;
    start_blink(map, map.drawing, map.mode == 2 ? map.background : nominal_black, 5, 5, 0);
    return Token::number;
}

Token blink_stop(ScriptRun& run, const Keyword&) {
    stop_blinks_from(run.p.colours, run.p.colours.drawing);
    return Token::number;
}

Token video(ScriptRun& run, const Keyword& k) {
    run.p.text.reverse = named(k, "REVERSEVIDEO");
    return Token::number;
}

Token underline(ScriptRun& run, const Keyword& k) {
    run.p.text.underline = named(k, "UNDERLINESTART");
    return Token::number;
}

Token repeat(ScriptRun& run, const Keyword&) {
    int32_t n = 0;
    int count = 0;
    Token t = read_integers(run, 1, &n, count);
    if (count == 1) repeat_last(run.p, n & 63);
    return t;
}

Token repeat_to_eol(ScriptRun& run, const Keyword&) {
    repeat_to_end_of_line(run.p);
    return Token::number;
}

Token mosaic(ScriptRun& run, const Keyword&) {
    Token t = read_codes(run);
    for (uint8_t code : run.bytes) show_mosaic(run.p, code);
    return t;
}

Token drcs(ScriptRun& run, const Keyword&) {
    Token t = read_codes(run);
    for (uint8_t code : run.bytes) show_drcs(run.p, code);
    return t;
}

// DEFDRCS code; without one, after another DEFDRCS, the next code.
Token def_drcs(ScriptRun& run, const Keyword&) {
    Token t;
    const std::optional<uint8_t> code = code_operand(run, t);
    if (run.defining) close_definition(run);
    begin_drcs(run.p, code);
    return t;
}

// DEFTEXTURE 0x41-0x44: masks A-D.
Token def_texture(ScriptRun& run, const Keyword&) {
    Token t;
    const std::optional<uint8_t> code = code_operand(run, t);
    close_definition(run);
    if (code && *code >= 0x41 && *code <= 0x44) begin_mask(run.p, uint8_t(*code - 0x41));
    return t;
}

Token def_macro(ScriptRun& run, const Keyword& k) {
    Token t;
    const std::optional<uint8_t> code = code_operand(run, t);
    close_definition(run);
    if (!code) return t;
    run.defining = MacroDefinition{.code = *code,
                                   .running = named(k, "DEFPMACRO"),
                                   .line = run.r->line,
                                   .keywords = 0,
                                   .start = std::make_unique<ScriptReader>(*run.r)};
    return t;
}

Token end(ScriptRun& run, const Keyword&) {
    close_definition(run);
    return Token::number;
}

Token macro(ScriptRun& run, const Keyword&) {
    Token t;
    const std::optional<uint8_t> code = code_operand(run, t);
    if (!code) return t;
    // A macro being defined is not yet defined.
    if (run.defining && run.defining->code == *code) return t;
    if (const auto& body = run.macros[*code - 0x20]) run_macro(run, *body);
    return t;
}

Token cancel(ScriptRun& run, const Keyword&) {
    if (run.depth > 0) run.cancelled = true;
    return Token::number;
}

Token nothing(ScriptRun&, const Keyword&) {
    return Token::number;
}
