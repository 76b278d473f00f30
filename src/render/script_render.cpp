/*
 * Runs a script's keywords one after another, each through a handler that draws or changes state.
 * render_script and render_range share one path: render_lines sets a reader on the lines, gathers
 * their notes and RAW lines, then passes a ScriptRun to dispatch. Handlers read their own operands
 * through the helpers here and return the token that stopped them, and dispatch goes on from that
 * token. Macro bodies and the lines RAW instructions draw as re-enter dispatch with run.r swapped
 * for another reader and put back afterwards, so they share the one run's state.
 */
#include "render/script_render.hpp"

#include "buffer/text_buffer.hpp"
#include "picture/picture_state.hpp"
#include "render/script_run.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A macro that calls itself ends here: run_macro does nothing at this depth.
constexpr int max_macro_depth = 8;
// Depth alone is no bound on time: a body calling itself ten times over would still run millions
// of keywords within eight levels.
constexpr int64_t max_macro_keywords = 200000; // what macros may run in one render

// Keeps the low 16 bits as a signed value: 40000 becomes -25536.
int16_t wrap16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}
// Added as unsigned so that the sum wraps: 32767 + 1 gives -32768.
int16_t add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

struct NamedHandler {
    const char* name;
    RenderHandler handler;
};

// Matched by name, so the order here is free. Each keyword of the keyword table needs an entry:
// dispatch calls what it finds without a check.
constexpr NamedHandler named_handlers[] = {
    {"APB", cursor_control},
    {"APD", cursor_control},
    {"APF", cursor_control},
    {"APH", cursor_control},
    {"APR", cursor_control},
    {"APS", aps},
    {"APU", cursor_control},
    {"ARCF", arc},
    {"ARCFA", arc},
    {"ARCL", arc},
    {"ARCLA", arc},
    {"BEL", nothing},
    {"BLINK", blink},
    {"BLINKSTART", blink_start},
    {"BLINKSTOP", blink_stop},
    {"CAN", cancel},
    {"CS", cursor_control},
    {"DEFDRCS", def_drcs},
    {"DEFMACRO", def_macro},
    {"DEFPMACRO", def_macro},
    {"DEFTEXTURE", def_texture},
    {"DOMAIN", domain},
    {"DRCS", drcs},
    {"END", end},
    {"FIELD", field},
    {"INCRLINE", incremental},
    {"INCRPOINT", incremental_points},
    {"INCRPOLY", incremental},
    {"LINEA", line},
    {"LINER", line},
    {"MACRO", macro},
    {"MEDIUM", size_code},
    {"MOSAIC", mosaic},
    {"NORMAL", size_code},
    {"NORMALVIDEO", video},
    {"NSR", nsr},
    {"POINTA", point},
    {"POINTR", point},
    {"POLYF", poly},
    {"POLYFA", poly},
    {"POLYL", poly},
    {"POLYLA", poly},
    {"PSETA", set_point},
    {"PSETR", set_point},
    {"RECTF", rect},
    {"RECTFA", rect},
    {"RECTL", rect},
    {"RECTLA", rect},
    {"REPEAT", repeat},
    {"REPTEOL", repeat_to_eol},
    {"RESET", reset_command},
    {"REVERSEVIDEO", video},
    {"SARCF", set_arc},
    {"SARCFA", set_arc},
    {"SARCL", set_arc},
    {"SARCLA", set_arc},
    {"SCROLLOFF", scroll},
    {"SCROLLON", scroll},
    {"SELECTCOLOR", selectcolor},
    {"SETCOLOR", setcolor},
    {"SLINEA", set_line},
    {"SLINER", set_line},
    {"SMALL", size_code},
    {"SPOLYF", set_poly},
    {"SPOLYFA", set_poly},
    {"SPOLYL", set_poly},
    {"SPOLYLA", set_poly},
    {"SRECTF", set_rect},
    {"SRECTFA", set_rect},
    {"SRECTL", set_rect},
    {"SRECTLA", set_rect},
    {"SUPPLEMENT", nothing},
    {"TEXT", text},
    {"TEXTURE", texture},
    {"TYPE", type},
    {"UNDERLINESTART", underline},
    {"UNDERLINESTOP", underline},
    {"WHEIGHT", size_code},
    {"WSIZE", size_code},
};

// The renderer's handler of each entry of the keyword table, in its order.
const std::array<RenderHandler, std::size(named_handlers)>& handlers() {
    // Built once, on the first call, so that dispatch finds a handler by index and compares no
    // names.
    static const auto table = [] {
        std::array<RenderHandler, std::size(named_handlers)> t{};
        auto keywords = keyword_table();
        for (size_t i = 0; i < keywords.size() && i < t.size(); ++i)
            for (const NamedHandler& h : named_handlers)
                if (std::strcmp(h.name, keywords[i].name) == 0) t[i] = h.handler;
        return t;
    }();
    return table;
}

// Whether the word just read opens its line as RAW does.
bool at_raw_line(const ScriptReader& r) {
    if (std::strcmp(r.token.data(), "RAW") != 0 || r.cursor < 0) return false;
    int at = 0;
    while (r.text[size_t(at)] == ' ' || r.text[size_t(at)] == '\t') ++at;
    // The cursor must stand one past the character that ended the word: for two blanks and then
    // RAW, at is 2 and the cursor 6. A RAW later in the line fails this.
    return r.cursor == at + 4;
}

bool ends_definition(const Keyword& k) {
    return std::strcmp(k.name, "END") == 0 || std::strncmp(k.name, "DEF", 3) == 0;
}

// The keywords of the lines, or of a macro's body up to its end, in turn.
void dispatch(ScriptRun& run, bool macro_body) {
    // Bound once: a handler may point run.r at another reader, but it is put back before the
    // handler returns.
    ScriptReader& r = *run.r;
    Token t = read_token(r);
    while (t != Token::end && !run.cancelled) {
        if (t != Token::word) {
            t = read_token(r);
            continue;
        }
        if (!macro_body) {
            apply_notes_before(run, r.line);
            // The first keyword at or past the shown line wipes the canvas only, so the current
            // point and other state stay. Zeroing shown_from makes it happen once.
            if (run.shown_from > 0 && r.line >= run.shown_from) {
                fill_canvas(run.p.display, nominal_black);
                run.shown_from = 0;
            }
        }
        // A macro that is only being kept runs nothing until its end.
        const bool keeping = run.defining && !run.defining->running;
        if (at_raw_line(r)) {
            if (!keeping) raw_line(run);
            t = read_token(r);
            continue;
        }
        const Keyword* k = find_keyword(r.token.data());
        if (!k) {
            t = read_token(r);
            continue;
        }
        const bool ends = ends_definition(*k);
        // The END or DEF that closes a body is not run here; the definition was already closed
        // when the script itself reached it.
        if (macro_body && ends) return;
        // Setting cancelled unwinds every nested dispatch. The count is not reset, so a later
        // macro in the same render stops at its first counted keyword.
        if (macro_body && ++run.macro_keywords > max_macro_keywords) {
            warn(run, "macros run too long: stopped");
            run.cancelled = true;
            return;
        }
        if (run.defining && !ends) ++run.defining->keywords;
        // DEF keywords and END still reach their handlers, or a kept macro could not be closed.
        if (keeping && !ends) {
            t = read_token(r);
            continue;
        }
        // The keyword's place in the table is its handler's index. A word that stopped the handler
        // is the next keyword and must not be read past: in LINEA 10 20 PSETA, line returns at
        // PSETA. A number or string is used up, so another token is read.
        t = handlers()[size_t(k - keyword_table().data())](run, *k);
        if (t == Token::number || t == Token::string) t = read_token(r);
    }
}

} // namespace

UnitPoint current_point(const ScriptRun& run) {
    return {wrap16(run.p.point.x), wrap16(run.p.point.y)};
}

bool relative(const Keyword& k) {
    return (k.flags & keyword_relative) != 0;
}

Fill fill_of(const Keyword& k) {
    const bool filled =
        k.kind == kind_arc_filled || k.kind == kind_rect_filled || k.kind == kind_poly_filled;
    return filled ? Fill::filled : Fill::outline;
}

// The base is added only once a whole point has come: base x 100 and displacement -30 give 70. On
// any other token the caller must not use q.
Token next_point(ScriptRun& run, UnitPoint& q, bool rel, UnitPoint base) {
    Token t = read_point(*run.r, q.x, q.y);
    if (t == Token::number && rel) q = {add16(q.x, base.x), add16(q.y, base.y)};
    return t;
}

Token set_point_operand(ScriptRun& run, UnitPoint& q) {
    return read_point(*run.r, q.x, q.y);
}

// The mask keeps 16 bits of a hexadecimal code: 0X1FFFF gives 65535.
int32_t token_code(const ScriptReader& r) {
    const char* t = r.token.data();
    if (t[0] == '0' && t[1] == 'X') return int32_t(std::strtol(t + 2, nullptr, 16) & 0xFFFF);
    return token_integer(r);
}

// With n 3 and only two numbers before a word, count is 2, the word is returned and values[2]
// stays untouched. When all n came, nothing after them is read.
Token read_integers(ScriptRun& run, int n, int32_t* values, int& count) {
    count = 0;
    for (; count < n; ++count) {
        Token t = read_token(*run.r);
        if (t != Token::number) return t;
        values[count] = token_code(*run.r);
    }
    return Token::number;
}

// Replaces what run.bytes held. A number gives its low eight bits, so 0X141 becomes 0x41.
Token read_codes(ScriptRun& run) {
    run.bytes.clear();
    for (;;) {
        Token t = read_token(*run.r);
        if (t == Token::number)
            run.bytes.push_back(uint8_t(token_code(*run.r)));
        else if (t == Token::string)
            for (const char* c = run.r->token.data(); *c; ++c) run.bytes.push_back(uint8_t(*c));
        else
            return t;
    }
}

void warn(ScriptRun& run, std::string text) {
    run.warnings.push_back({run.r->line, std::move(text)});
}

// Reads through a copy, so start stays at the body's first token for the next call. run.r must be
// put back before the copy goes out of scope.
void run_macro(ScriptRun& run, const ScriptReader& start) {
    if (run.depth >= max_macro_depth) return;
    ScriptReader reader = start;
    ScriptReader* outer = run.r;
    run.r = &reader;
    ++run.depth;
    dispatch(run, true);
    --run.depth;
    run.r = outer;
    if (run.depth == 0) run.cancelled = false; // CAN ends the macros, not the script
}

void run_buffer(ScriptRun& run, TextBuffer& tb) {
    PictureState unused; // the reader resets one on reaching line 1
    ScriptReader reader;
    reader_start_buffer(reader, tb, unused, 1, tb.last_line, ReadDirection::forward, ReadLines::all,
                        0, false);
    ScriptReader* outer = run.r;
    run.r = &reader;
    dispatch(run, false);
    run.r = outer;
}

namespace {

// Lines from to last drawn, those before shown only as the state they leave.
void render_lines(Presentation& p, TextBuffer& tb, int16_t from, int16_t shown, int16_t last,
                  std::vector<RenderWarning>& warnings) {
    // A range that starts past the buffer's end draws nothing, while one that only ends past it is
    // cut: 5 to 99 of 20 lines becomes 5 to 20.
    if (shown < 1 || last < shown || shown > tb.last_line) return;
    last = std::min(last, tb.last_line);
    PictureState unused; // the reader resets one on reaching line 1
    ScriptReader reader;
    reader_start_buffer(reader, tb, unused, from, last, ReadDirection::forward, ReadLines::all, 0,
                        false);
    ScriptRun run(p, reader, warnings);
    run.stream = stream_lines(tb, from, last);
    if (shown > from) run.shown_from = shown;
    dispatch(run, false);
    // A range whose lines hold no keyword still shows only its own.
    if (run.shown_from > 0) fill_canvas(p.display, nominal_black);
    // Dispatch applies notes only when it meets a keyword, so those after the last one are still
    // waiting. The + 1 takes in a note on the last line itself.
    apply_notes_before(run, int16_t(last + 1));
    if (run.defining && !run.defining->running) {
        // Makes the warning name the line where the definition began, not where reading stopped.
        reader.line = run.defining->line;
        warn(run, "macro definition without END: the lines after it are not drawn");
    }
    end_definition(p);
}

} // namespace

void render_script(Presentation& p, TextBuffer& tb, int16_t first, int16_t last,
                   std::vector<RenderWarning>& warnings) {
    render_lines(p, tb, first, first, last, warnings);
}

void render_range(Presentation& p, TextBuffer& tb, int16_t first, int16_t last,
                  std::vector<RenderWarning>& warnings) {
    render_lines(p, tb, 1, first, last, warnings);
}
