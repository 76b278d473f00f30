// Random events (keys, clicks, drags, pointer moves off the screen) in graphic
// mode and its dialogs, on a random picture. Checks that graphic mode ends,
// that the buffer's ring stays whole and every new line is one that the
// figures, the text entry, the choice lists or the attribute dialogs write.
// Drawing sessions never reach pick or block mode or the range commands:
// there every line of the picture is kept (a current line may be replaced by
// a dialog's line of the same kind). Editing sessions reach them, with the
// display range marks set at random: there lines may move, be copied or go,
// and the marks must stay on lines of the buffer.
#include "app.hpp"
#include "graphic/graphic_mode.hpp"
#include "interrupt.hpp"
#include "platform/headless_window.hpp"
#include "platform/memory_console.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, std::string_view line = {}) {
    std::fprintf(stderr, "graphic_fuzzer: %s: [%.*s]\n", what, static_cast<int>(line.size()),
                 line.data());
    std::abort();
}

// --- the picture

const char* const picture_keywords[] = {
    "LINEA",   "SLINER",   "POLYL",       "POLYF", "RECTL", "SRECTFA",  "SARCL", "ARCF",
    "PSETA",   "PSETR",    "POINTA",      "FIELD", "TEXT",  "TYPE \"",  "RESET", "DOMAIN",
    "TEXTURE", "SETCOLOR", "SELECTCOLOR", "CS",    "WAIT",  "*) LINEA", "CAN",   "NSR",
};

std::string random_number(FuzzedDataProvider& in) {
    return std::to_string(in.ConsumeIntegralInRange<int>(-300, 300));
}

std::string random_line(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
        std::string raw = in.ConsumeRandomLengthString(80);
        for (char& c : raw)
            if (c == '\n') c = ' ';
        return raw;
    }
    std::string line =
        picture_keywords[in.ConsumeIntegralInRange<size_t>(0, std::size(picture_keywords) - 1)];
    const int operands = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < operands; ++i) {
        line += i ? "," : " ";
        if (in.ConsumeBool())
            line += "(" + random_number(in) + "," + random_number(in) + ")";
        else
            line += random_number(in);
    }
    return line;
}

// --- the events

// Keys that mean something somewhere in graphic mode and its dialogs.
constexpr std::string_view useful_keys = "LKPAFBRYJNHOWXZCEUSQTGMD.,~ -/I$=[]_?\\|0123456789eEhH";
constexpr uint8_t control_keys[] = {1,  2,  3,  4,  5,  7,  8,    10,   11,   13,   17,
                                    18, 19, 22, 24, 26, 27, 0x1C, 0x1D, 0x1E, 0x1F, 0x7F};

int16_t coordinate(FuzzedDataProvider& in, int size) {
    // Mostly on the screen, sometimes far past its edges.
    if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeIntegral<int16_t>();
    return in.ConsumeIntegralInRange<int16_t>(0, static_cast<int16_t>(size - 1));
}

ScriptEvent random_event(FuzzedDataProvider& in) {
    ScriptEvent e;
    using Kind = ScriptEvent::Kind;
    switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1: e.kind = Kind::click; break;
    case 2: e.kind = Kind::rclick; break;
    case 3: e.kind = Kind::move; break;
    case 4: e.kind = in.ConsumeBool() ? Kind::press : Kind::release; break;
    case 5: e.kind = Kind::idle; break;
    default: e.kind = Kind::key; break;
    }
    if (e.kind == Kind::idle) {
        e.count = in.ConsumeIntegralInRange(0, 60);
    } else if (e.kind == Kind::key) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 5: // a typed line, for the text prompt
            e.key.bytes = in.ConsumeRandomLengthString(12) + "\r";
            break;
        case 0:
            e.key.bytes = std::string(1, static_cast<char>(in.ConsumeIntegral<uint8_t>()));
            break;
        case 1: e.key.table_key = in.ConsumeIntegralInRange(1, 31); break;
        case 2:
            e.key.bytes =
                std::string(1, static_cast<char>(control_keys[in.ConsumeIntegralInRange<size_t>(
                                   0, std::size(control_keys) - 1)]));
            break;
        default:
            e.key.bytes = std::string(
                1, useful_keys[in.ConsumeIntegralInRange<size_t>(0, useful_keys.size() - 1)]);
            break;
        }
    } else {
        e.x = coordinate(in, screen_width);
        e.y = coordinate(in, screen_height);
    }
    return e;
}

// Keys that could enter pick or block mode or run the range commands (space
// and S, J and Ctrl-A, Ctrl-K, continuous capture, whose release is a space,
// and function keys or typed lines that may hold them) become a redraw in
// drawing sessions.
void keep_to_drawing(ScriptEvent& e) {
    if (e.kind != ScriptEvent::Kind::key) return;
    const bool editing_key =
        e.key.table_key != 0 || e.key.bytes.find_first_of(" Ss\x0bMmJj\x01") != std::string::npos;
    if (editing_key) {
        e.key.table_key = 0;
        e.key.bytes = "Q";
    }
}

// --- what may be written

bool number(std::string_view& s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == digits) return false;
    s.remove_prefix(i);
    for (std::string_view fraction : {".125", ".25", ".375", ".5", ".625", ".75", ".875"}) {
        if (s.substr(0, fraction.size()) == fraction &&
            (s.size() == fraction.size() ||
             !std::isdigit(static_cast<unsigned char>(s[fraction.size()])))) {
            s.remove_prefix(fraction.size());
            return true;
        }
    }
    return true;
}

bool literal(std::string_view& s, std::string_view text) {
    if (s.substr(0, text.size()) != text) return false;
    s.remove_prefix(text.size());
    return true;
}

bool point(std::string_view& s) {
    return literal(s, "(") && number(s) && literal(s, ",") && number(s) && literal(s, ")");
}

// Points as figures write them: " (x,y)" one to eight times, then the end.
bool point_run(std::string_view s, int most) {
    int n = 0;
    while (literal(s, " ")) {
        if (!point(s)) return false;
        ++n;
    }
    return n >= 1 && n <= most && s.empty();
}

const char* const figure_keywords[] = {
    "SLINER", "SLINEA",  "LINER", "LINEA",  "SARCL",  "SARCLA",  "ARCL",  "ARCLA",
    "SARCF",  "SARCFA",  "ARCF",  "ARCFA",  "SRECTL", "SRECTLA", "RECTL", "RECTLA",
    "SRECTF", "SRECTFA", "RECTF", "RECTFA", "SPOLYL", "SPOLYLA", "POLYL", "POLYLA",
    "SPOLYF", "SPOLYFA", "POLYF", "POLYFA", "POINTA", "FIELD",
};

bool figure_line(std::string_view s) {
    literal(s, "*) ");
    if (literal(s, "PSETA") || literal(s, "PSETR")) return point_run(s, 1);
    for (std::string_view keyword : figure_keywords) {
        if (s.substr(0, keyword.size()) == keyword && s.substr(keyword.size(), 1) == " ") {
            s.remove_prefix(keyword.size());
            return point_run(s, 8);
        }
    }
    return point_run(s, 8); // a continuation line
}

bool text_line(std::string_view s) {
    if (!literal(s, "TEXT ")) return false;
    for (int i = 0; i < 6; ++i) {
        size_t digits = 0;
        while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
        if (digits == 0 || digits > 3) return false;
        s.remove_prefix(digits);
        if (!literal(s, ",")) return false;
    }
    return point(s) && s.empty();
}

bool fixed_line(std::string_view s) {
    static const char* const lines[] = {"CAN",
                                        "NSR",
                                        "RESET 7,3,1,1,1,1,1,1,1",
                                        "DOMAIN 0,2,0,(0,0)",
                                        "DOMAIN 0,3,0,(0,0)",
                                        "RESET 2,0,0,0,0,0,0,0,0",
                                        "CS",
                                        "WAIT 1",
                                        "WAIT 2",
                                        "WAIT 5",
                                        "WAIT 10",
                                        "WAIT 20",
                                        "WAIT 30",
                                        "END",
                                        "BLINKSTART",
                                        "BLINKSTOP",
                                        "SCROLLON",
                                        "SCROLLOFF",
                                        "DEFTEXTURE 0x41",
                                        "DEFTEXTURE 0x42",
                                        "DEFTEXTURE 0x43",
                                        "DEFTEXTURE 0x44"};
    for (std::string_view line : lines)
        if (s == line) return true;
    return false;
}

// The lines of the colour, texture, pel-size, Define menu and reset dialogs.
bool integers(std::string_view& s, int n) {
    for (int i = 0; i < n; ++i) {
        if (i && !literal(s, ",")) return false;
        size_t digits = 0;
        while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
        if (digits == 0 || digits > 3) return false;
        s.remove_prefix(digits);
    }
    return true;
}

bool attribute_line(std::string_view s) {
    if (literal(s, "SETCOLOR "))
        return number(s) && literal(s, ",") && number(s) && literal(s, ",") && number(s) &&
               s.empty();
    if (literal(s, "SELECTCOLOR")) {
        if (s.empty()) return true;
        if (!literal(s, " ") || !integers(s, 1)) return false;
        return s.empty() || (literal(s, ",") && integers(s, 1) && s.empty());
    }
    if (literal(s, "DOMAIN 0,2,0,") || literal(s, "DOMAIN 0,3,0,")) return point(s) && s.empty();
    if (literal(s, "BLINK ")) return integers(s, 4) && s.empty();
    if (literal(s, "RESET ")) return integers(s, 9) && s.empty();
    if (literal(s, "DEFMACRO 0x") || literal(s, "MACRO 0x"))
        return s.size() == 2 && std::isxdigit(static_cast<unsigned char>(s[0])) &&
               std::isxdigit(static_cast<unsigned char>(s[1]));
    if (literal(s, "TEXTURE "))
        return integers(s, 3) &&
               (s.empty() || (literal(s, ",(") && integers(s, 2) && literal(s, ")") && s.empty()));
    return false;
}

bool writable(std::string_view line) {
    if (line.empty() || line.back() != '\n') return false;
    line.remove_suffix(1);
    if (line.find('\n') != std::string_view::npos) return false;
    return fixed_line(line) || figure_line(line) || text_line(line) || attribute_line(line) ||
           line.substr(0, 6) == "TYPE \"";
}

bool starts_with(std::string_view line, std::string_view word) {
    if (line.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != word[i]) return false;
    return true;
}

// A current line the dialogs replace with their own of the same kind.
bool replaceable(std::string_view line) {
    for (std::string_view word : {"TEXT ", "DOMAIN", "TEXTUR", "SETCOLOR", "SELECTCOLOR", "END",
                                  "BLINK", "DEFMACRO", "MACRO", "RESET "})
        if (starts_with(line, word)) return true;
    return false;
}

// Change color all rewrites SETCOLOR lines where they stand.
bool recoloured(std::string_view before, std::string_view after) {
    return starts_with(before, "SETCOLOR") && after.substr(0, 9) == "SETCOLOR ";
}

// The ring is whole, its count is last_line, the original lines keep their
// text and order, and what is new may be written by graphic mode.
void check_buffer(TextBuffer& tb, const std::map<LineRecord*, std::string>& original,
                  const std::vector<LineRecord*>& order) {
    int16_t count = 0;
    std::map<LineRecord*, size_t> position;
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
    size_t last_position = 0;
    bool any = false;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) {
        if (previous(tb, r->next) != r) fail("broken ring");
        if (++count > max_lines) fail("ring longer than the count");
        auto kept = original.find(r);
        if (kept != original.end()) {
            // A replaced line's record may come back from the pool for its
            // replacement.
            const bool replaced = replaceable(kept->second) && writable(r->view());
            if (r->view() != kept->second && !recoloured(kept->second, r->view()) && !replaced)
                fail("a line changed", r->view());
            const size_t at = position[r];
            if (any && at < last_position) fail("lines out of order", r->view());
            last_position = at;
            any = true;
        } else if (!writable(r->view())) {
            fail("a line graphic mode cannot write", r->view());
        }
    }
    if (count != tb.last_line) fail("count differs from last_line");
    if (tb.current_line < 0 || tb.current_line > tb.last_line) fail("current line off the buffer");
    for (const auto& [record, text] : original) {
        bool present = false;
        for (LineRecord* r = tb.head->next; r != tb.head && !present; r = r->next)
            present = r == record;
        if (!present && !replaceable(text)) fail("a line was deleted", text);
    }
}

// Editing sessions: the ring is whole, every line is one of the picture's
// or one graphic mode writes, and every mark is on a line of the buffer.
void check_edited_buffer(TextBuffer& tb, const std::map<LineRecord*, std::string>& original) {
    std::set<std::string> texts;
    for (const auto& [record, text] : original) texts.insert(text);
    std::set<const LineRecord*> records;
    int16_t count = 0;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) {
        if (previous(tb, r->next) != r) fail("broken ring");
        if (++count > max_lines) fail("ring longer than the count");
        records.insert(r);
        if (!texts.count(std::string(r->view())) && !writable(r->view()))
            fail("a line graphic mode cannot write", r->view());
    }
    if (count != tb.last_line) fail("count differs from last_line");
    if (tb.current_line < 0 || tb.current_line > tb.last_line) fail("current line off the buffer");
    for (const LineRecord* mark : tb.marks)
        if (mark && !records.count(mark)) fail("a mark on a line that is gone");
}

void check_state(const App& app) {
    const EditorState& g = app.graphic;
    if (g.pending.point_count < 0 || g.pending.point_count > max_points) fail("point count");
    if (g.pending.insert_index < 0 || g.pending.insert_index > g.pending.point_count)
        fail("insert index");
    if (app.popups.top != &app.popups.whole_screen) fail("a pop-up left open");
    if (app.block.active) fail("block mode still on after graphic mode");
    const TextState& t = app.screen.text;
    if (t.cursor_row < 0 || t.cursor_row >= text_rows || t.cursor_column < 0 ||
        t.cursor_column > text_columns)
        fail("text cursor off the screen");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    App app;
    app.console.backend = std::make_unique<MemoryConsole>("");
    Settings& s = app.settings;
    s.relative_coords = in.ConsumeBool();
    s.step = in.ConsumeBool() ? 32 : 16;
    s.snap_mask = static_cast<int16_t>(-s.step);
    s.mouse_setting = in.ConsumeIntegralInRange(0, 7) != 0;
    s.normal_mode_scroll = in.ConsumeBool();
    s.arc_draw_mode = in.ConsumeBool();
    EditorState& g = app.graphic;
    const bool editing = in.ConsumeBool();
    g.pick_mode = editing && in.ConsumeBool();
    static const int16_t zooms[] = {0, 1, 2, 4, 8};
    g.view.zoom = zooms[in.ConsumeIntegralInRange(0, 4)];
    if (g.view.zoom == 0) {
        g.view.origin_x = 192;
        g.view.origin_y = 327;
    }

    const int lines = in.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < lines; ++i) insert_lines(app.buffer, random_line(in) + "\n");
    TextBuffer& tb = app.buffer;
    if (editing && tb.last_line > 0) {
        for (int letter : {'b' - 'a', 'k' - 'a'})
            if (in.ConsumeBool())
                set_mark(tb, letter,
                         line_record(tb, in.ConsumeIntegralInRange<int16_t>(1, tb.last_line)));
    }
    app.buffer.current_line = in.ConsumeIntegralInRange<int16_t>(0, app.buffer.last_line);
    std::map<LineRecord*, std::string> original;
    std::vector<LineRecord*> order;
    for (LineRecord* r = app.buffer.head->next; r != app.buffer.head; r = r->next) {
        original[r] = std::string(r->view());
        order.push_back(r);
    }

    std::vector<ScriptEvent> events;
    // Half the editing sessions start in block mode on the whole picture.
    if (editing && in.ConsumeBool()) {
        events.emplace_back();
        events.back().key.bytes = "\x01";
    }
    while (in.remaining_bytes() > 0 && events.size() < 400) {
        events.push_back(random_event(in));
        if (!editing) keep_to_drawing(events.back());
    }
    app.window = make_headless_window(app, std::move(events));

    try {
        graphic_mode(app);
    } catch (const Interrupted&) {
        // the command loop's recovery point would take it
    }
    g_interrupt_pending = 0;
    if (editing)
        check_edited_buffer(app.buffer, original);
    else
        check_buffer(app.buffer, original, order);
    check_state(app);
    return 0;
}
