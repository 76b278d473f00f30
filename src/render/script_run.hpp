// What the renderer's keyword handlers share while a script is drawn.
#pragma once
#include "buffer/text_buffer.hpp"
#include "naplps/naplps.hpp"
#include "picture/figure.hpp"
#include "picture/keywords.hpp"
#include "picture/script_reader.hpp"
#include "render/script_render.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A macro being defined: where its body starts, and whether the body runs
// as it is defined (DEFPMACRO), is only kept (DEFMACRO) or is kept for
// sending (DEFT MACRO, a coding note): a call of that one draws nothing.
struct MacroDefinition {
    uint8_t code = 0;
    bool running = false;
    bool transmit = false;
    int16_t line = 0;
    int64_t keywords = 0; // in the body so far
    std::unique_ptr<ScriptReader> start;
};

// What the lines of a script say of the NAPLPS stream it codes as: the
// instructions of its RAW lines and the DEFT MACRO notes, each by line.
struct StreamLines {
    std::vector<naplps::RawInstruction> raw;
    struct TransmitMacro {
        int16_t line;
        uint8_t code;
    };
    std::vector<TransmitMacro> transmit;
    size_t next_transmit = 0;
    // The lines RAW instructions are drawn as, kept while readers may point
    // into them.
    std::vector<std::unique_ptr<TextBuffer>> drawn;
};

struct ScriptRun {
    Presentation& p;
    ScriptReader* r; // the script's reader, or a running macro's
    std::vector<RenderWarning>& warnings;
    StreamLines stream;
    naplps::Domain domain; // the operand lengths DOMAIN sets, for colour precision
    std::array<std::unique_ptr<ScriptReader>, 96> macros; // each at its body's start
    std::optional<MacroDefinition> defining;
    int depth = 0;
    int64_t macro_keywords = 0;
    bool cancelled = false; // CAN: every macro running stops
    std::vector<UnitPos> points;
    std::vector<uint8_t> bytes;
    // Lines before this one set the state only: what they drew is cleared
    // away when it is reached.
    int16_t shown_from = 0;

    ScriptRun(Presentation& presentation, ScriptReader& reader, std::vector<RenderWarning>& w)
        : p(presentation), r(&reader), warnings(w) {}
};

using RenderHandler = Token (*)(ScriptRun&, const Keyword&);

// The current point as the interpreter holds it: 16-bit unit coordinates.
UnitPoint current_point(const ScriptRun& run);
inline UnitPos unit_pos(UnitPoint q) {
    return {q.x, q.y};
}
bool relative(const Keyword& k);
Fill fill_of(const Keyword& k);

// A point read as the interpreter reads it: a displacement from base when
// rel, in the 16 bits of unit coordinates.
Token next_point(ScriptRun& run, UnitPoint& q, bool rel, UnitPoint base);
// An absolute point.
Token set_point_operand(ScriptRun& run, UnitPoint& q);
// A code operand: hexadecimal after 0x, else decimal.
int32_t token_code(const ScriptReader& r);
// Up to n integer operands; count tells how many came.
Token read_integers(ScriptRun& run, int n, int32_t* values, int& count);
// Codes given as numbers, or as the bytes of strings, into run.bytes.
Token read_codes(ScriptRun& run);
void warn(ScriptRun& run, std::string text);

// Runs a macro's body (from its reader) to its end.
void run_macro(ScriptRun& run, const ScriptReader& start);
// Runs every line of a buffer (lines a RAW line's instructions draw as).
void run_buffer(ScriptRun& run, TextBuffer& tb);

// The RAW lines and notes of lines first to last of a buffer
// (script_stream.cpp); the notes before line apply; a RAW line is drawn.
StreamLines stream_lines(TextBuffer& tb, int16_t first, int16_t last);
void apply_notes_before(ScriptRun& run, int16_t line);
void raw_line(ScriptRun& run);
// A DEF keyword, END or a DEFT MACRO note closes what is being defined: a
// macro is kept, a DRCS character or texture mask finished.
void close_definition(ScriptRun& run);

// The handlers, by the keywords they serve.
Token set_point(ScriptRun& run, const Keyword& k);
Token point(ScriptRun& run, const Keyword& k);
Token line(ScriptRun& run, const Keyword& k);
Token set_line(ScriptRun& run, const Keyword& k);
Token arc(ScriptRun& run, const Keyword& k);
Token set_arc(ScriptRun& run, const Keyword& k);
Token rect(ScriptRun& run, const Keyword& k);
Token set_rect(ScriptRun& run, const Keyword& k);
Token poly(ScriptRun& run, const Keyword& k);
Token set_poly(ScriptRun& run, const Keyword& k);
Token field(ScriptRun& run, const Keyword& k);
Token type(ScriptRun& run, const Keyword& k);
Token incremental(ScriptRun& run, const Keyword& k);
Token incremental_points(ScriptRun& run, const Keyword& k);

Token setcolor(ScriptRun& run, const Keyword& k);
Token selectcolor(ScriptRun& run, const Keyword& k);
Token reset_command(ScriptRun& run, const Keyword& k);
Token nsr(ScriptRun& run, const Keyword& k);
Token domain(ScriptRun& run, const Keyword& k);
Token text(ScriptRun& run, const Keyword& k);
Token texture(ScriptRun& run, const Keyword& k);
Token size_code(ScriptRun& run, const Keyword& k);
Token scroll(ScriptRun& run, const Keyword& k);
Token cursor_control(ScriptRun& run, const Keyword& k);
Token aps(ScriptRun& run, const Keyword& k);
Token blink(ScriptRun& run, const Keyword& k);
Token blink_start(ScriptRun& run, const Keyword& k);
Token blink_stop(ScriptRun& run, const Keyword& k);
Token video(ScriptRun& run, const Keyword& k);
Token underline(ScriptRun& run, const Keyword& k);
Token repeat(ScriptRun& run, const Keyword& k);
Token repeat_to_eol(ScriptRun& run, const Keyword& k);
Token mosaic(ScriptRun& run, const Keyword& k);
Token drcs(ScriptRun& run, const Keyword& k);
Token def_drcs(ScriptRun& run, const Keyword& k);
Token def_texture(ScriptRun& run, const Keyword& k);
Token def_macro(ScriptRun& run, const Keyword& k);
Token end(ScriptRun& run, const Keyword& k);
Token macro(ScriptRun& run, const Keyword& k);
Token cancel(ScriptRun& run, const Keyword& k);
Token nothing(ScriptRun& run, const Keyword& k);
