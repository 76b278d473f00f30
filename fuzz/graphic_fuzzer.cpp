// Random events (keys, clicks, drags, pointer moves off the screen) in graphic
// mode and its dialogs, on a random picture. Checks, before every key or
// click is taken and once graphic mode has ended, that the buffer's ring
// stays whole with the current line on it, that the pending points and the
// indexes into them agree, and that every new line is one that the figures,
// the text entry, the choice lists or the attribute dialogs write.
// Drawing sessions never reach pick or block mode or the range commands:
// there every line of the picture is kept (a dialog's line may take the
// place of the command of its kind that a current line starts with, keeping
// the rest of that line; Change color all rewrites the colour a line sets).
// Editing sessions reach them, with the display range marks set at random:
// there lines may move, be copied or go, and the marks must stay on lines of
// the buffer.
#include "app/app.hpp"
#include "core/interrupt.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/view/panel.hpp"
#include "platform/headless_window.hpp"
#include "platform/memory_console.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, std::string_view line = {}, std::string_view now = {}) {
    std::fprintf(stderr, "graphic_fuzzer: %s: [%.*s]", what, static_cast<int>(line.size()),
                 line.data());
    if (!now.empty())
        std::fprintf(stderr, " became [%.*s]", static_cast<int>(now.size()), now.data());
    std::fputc('\n', stderr);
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
    const std::string_view keyword =
        picture_keywords[in.ConsumeIntegralInRange<size_t>(0, std::size(picture_keywords) - 1)];
    std::string line(keyword);
    const int operands = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < operands; ++i) {
        line += i ? "," : " ";
        if (in.ConsumeBool())
            line += "(" + random_number(in) + "," + random_number(in) + ")";
        else
            line += random_number(in);
    }
    // A command a dialog writes shares its line with figures, which the
    // dialog must keep, when it has an odd number of operands: decided by
    // what was drawn already, so that the inputs found before this still
    // play the same events.
    const bool dialog_kind = keyword == "TEXT" || keyword == "TEXTURE" || keyword == "DOMAIN" ||
                             keyword == "SETCOLOR" || keyword == "SELECTCOLOR" ||
                             keyword == "RESET";
    if (dialog_kind && operands % 2 == 1) line += " SLINER (10,10) (20,0) SARCF (4,4) (8,8)";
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
// drawing sessions, and a click on their menu rows goes to the row below.
// So do undo and redo (Ctrl-U, Ctrl-Y): they bring back earlier texts in
// earlier places, which the editing sessions' checks allow and the drawing
// sessions' do not.
void keep_to_drawing(ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
    if (e.kind == Kind::click || e.kind == Kind::press) {
        constexpr int row_pick = 18; // " S:Pick "
        const int row = (e.y - 16) / 16;
        if (e.x >= 576 && e.y >= 16 && (row == row_block || row == row_pick || row == row_cont))
            e.y = static_cast<int16_t>(e.y + 16);
        return;
    }
    if (e.kind != Kind::key) return;
    const bool editing_key =
        e.key.table_key != 0 ||
        e.key.bytes.find_first_of(" Ss\x0bMmJj\x01\x15\x19") != std::string::npos;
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

bool integer_up_to(std::string_view& s, int most) {
    size_t digits = 0;
    while (digits < s.size() && digits < 4 && std::isdigit(static_cast<unsigned char>(s[digits])))
        ++digits;
    if (digits == 0 || std::stoi(std::string(s.substr(0, digits))) > most) return false;
    s.remove_prefix(digits);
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
    // Only what the language defines: pattern 0-7, highlight 0-1, line
    // style 0-3, mask 0-255 each.
    if (literal(s, "TEXTURE "))
        return integer_up_to(s, 7) && literal(s, ",") && integer_up_to(s, 1) && literal(s, ",") &&
               integer_up_to(s, 3) &&
               (s.empty() || (literal(s, ",(") && integer_up_to(s, 255) && literal(s, ",") &&
                              integer_up_to(s, 255) && literal(s, ")") && s.empty()));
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

// Whether a replaceable line holds nothing after its command's numbers:
// only then may a dialog's line take its place whole.
bool command_alone(std::string_view line) {
    for (size_t i = 1; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const auto before = static_cast<unsigned char>(line[i - 1]);
        if (c == '"' || c == '*') return false;
        if (std::isalpha(c) && !std::isalnum(before) && before != '.') return false;
    }
    return true;
}

// A dialog's line in place of the command a line starts with, the rest of
// the line kept after a blank.
bool rewritten_in_place(std::string_view before, std::string_view after) {
    if (!replaceable(before) || !before.ends_with('\n') || !after.ends_with('\n')) return false;
    const std::string_view kept = before.substr(0, before.size() - 1);
    for (size_t blank = after.find(' '); blank != std::string_view::npos;
         blank = after.find(' ', blank + 1)) {
        const std::string_view rest = after.substr(blank + 1, after.size() - blank - 2);
        if (!rest.empty() && kept.ends_with(rest) &&
            writable(std::string(after.substr(0, blank)) + "\n"))
            return true;
    }
    return false;
}

// Change color all: the first run of a line that reads as SETCOLOR and
// three numbers becomes "SETCOLOR g,r,b"; what stood before and after it
// stays as it was written.
bool recoloured(std::string_view before, std::string_view after) {
    for (size_t at = after.find("SETCOLOR "); at != std::string_view::npos;
         at = after.find("SETCOLOR ", at + 1)) {
        std::string_view rest = after.substr(at + 9);
        if (!number(rest) || !literal(rest, ",") || !number(rest) || !literal(rest, ",") ||
            !number(rest))
            continue;
        const std::string_view head = after.substr(0, at);
        if (before.size() < head.size() + rest.size() + 9 || !before.starts_with(head) ||
            !before.ends_with(rest))
            continue;
        const std::string_view run = before.substr(at, before.size() - at - rest.size());
        if (starts_with(run, "SETCOLOR") &&
            std::string_view(" (),").find(run[8]) != std::string_view::npos)
            return true;
    }
    return false;
}

// How a line may have come from one it was: kept, rewritten by a dialog or
// by Change color all.
bool may_follow(std::string_view before, std::string_view after) {
    if (after == before || recoloured(before, after) || rewritten_in_place(before, after))
        return true;
    return replaceable(before) && command_alone(before) && writable(after);
}

void check_ring(TextBuffer& tb) {
    int16_t count = 0;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) {
        if (previous(tb, r->next) != r) fail("broken ring");
        if (++count > max_lines) fail("ring longer than the count");
    }
    if (count != tb.last_line) fail("count differs from last_line");
    if (tb.current_line < 0 || tb.current_line > tb.last_line) fail("current line off the buffer");
}

// What the buffer held at the last check, which every check then follows.
struct Expected {
    std::map<LineRecord*, std::string> lines; // by record (drawing sessions)
    std::map<LineRecord*, size_t> position;   // of the picture's own lines
    std::set<std::string> texts;              // by text (editing sessions)
};

// Drawing sessions: the lines keep their order and their text, or change as
// a dialog or Change color all changes them; what is new may be written by
// graphic mode; a line goes only where a dialog's line took its place.
void check_buffer(TextBuffer& tb, Expected& e) {
    check_ring(tb);
    std::map<LineRecord*, std::string> now;
    size_t last_position = 0;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) {
        const std::string_view text = r->view();
        auto was = e.lines.find(r);
        // A replaced line's record may come back from the pool for its
        // replacement.
        if (was != e.lines.end() && !may_follow(was->second, text))
            fail("a line changed", was->second, text);
        if (was == e.lines.end() && !writable(text)) fail("a line graphic mode cannot write", text);
        if (auto at = e.position.find(r); at != e.position.end()) {
            if (at->second < last_position) fail("lines out of order", text);
            last_position = at->second;
        }
        now[r] = std::string(text);
    }
    for (const auto& [record, text] : e.lines)
        if (!now.count(record) && !replaceable(text)) fail("a line was deleted", text);
    e.lines = std::move(now);
}

// Editing sessions: every line is one the buffer held or one graphic mode
// writes, and every mark is on a line of the buffer.
void check_edited_buffer(TextBuffer& tb, Expected& e) {
    check_ring(tb);
    std::set<const LineRecord*> records;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) {
        records.insert(r);
        const std::string text(r->view());
        if (e.texts.count(text) || writable(text)) continue;
        const auto from = std::find_if(e.texts.begin(), e.texts.end(), [&](const std::string& t) {
            return recoloured(t, text) || rewritten_in_place(t, text);
        });
        if (from == e.texts.end()) fail("a line graphic mode cannot write", text);
        e.texts.insert(text);
    }
    for (const LineRecord* mark : tb.marks)
        if (mark && !records.count(mark)) fail("a mark on a line that is gone");
}

// Between any two keys: the points and the indexes into them agree.
void check_points(const App& app) {
    const GraphicModel& g = app.graphic;
    if (g.pending.point_count < 0 || g.pending.point_count > max_points) fail("point count");
    if (g.pending.insert_index < 0 || g.pending.insert_index > g.pending.point_count)
        fail("insert index");
    if (g.drag && (g.pending.insert_index < 1 || g.drag->prev_index < -1 ||
                   g.drag->prev_index >= g.pending.insert_index))
        fail("a drag off the points");
}

// When graphic mode has ended.
void check_state(const App& app) {
    check_points(app);
    if (app.ui.popups.top != &app.ui.popups.whole_screen) fail("a pop-up left open");
    if (!app.ui.modes.empty()) fail("a mode still running after graphic mode");
    const TextState& t = app.platform.screen.text;
    if (t.cursor_row < 0 || t.cursor_row >= text_rows || t.cursor_column < 0 ||
        t.cursor_column > text_columns)
        fail("text cursor off the screen");
}

// The headless window with a check before every key it hands over: each
// event has been handled by then.
class CheckingWindow final : public Window {
  public:
    CheckingWindow(std::unique_ptr<Window> window, std::function<void()> check)
        : window_(std::move(window)), check_(std::move(check)) {}
    void poll_events() override {
        window_->poll_events();
        take_presses();
    }
    int poll_key() override { return checked(window_->poll_key()); }
    int wait_key(int timeout_ms) override {
        const int key = window_->wait_key(timeout_ms);
        take_presses();
        return checked(key);
    }
    int read_pointer(int16_t& x, int16_t& y) override { return window_->read_pointer(x, y); }
    void warp_pointer(int16_t x, int16_t y) override { window_->warp_pointer(x, y); }
    void show_pointer(bool visible) override { window_->show_pointer(visible); }
    void set_pointer_shape(const PointerShape& shape) override {
        window_->set_pointer_shape(shape);
    }
    void present() override { window_->present(); }
    void show() override { window_->show(); }
    bool take_closed() override { return window_->take_closed(); }
    bool scripted() const override { return window_->scripted(); }

  private:
    // A click is a key too: the check runs when it arrives.
    void take_presses() {
        bool pressed = false;
        for (int button : {0, 1})
            for (int n = window_->button_presses(button); n > 0; --n) {
                count_press(button);
                pressed = true;
            }
        if (pressed) check_();
    }
    int checked(int key) {
        if (key != 0) check_();
        return key;
    }
    std::unique_ptr<Window> window_;
    std::function<void()> check_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    App app;
    app.platform.console.backend = std::make_unique<MemoryConsole>("");
    Settings& s = app.settings;
    s.relative_coords = in.ConsumeBool();
    s.step = in.ConsumeBool() ? 32 : 16;
    s.snap_mask = static_cast<int16_t>(-s.step);
    s.mouse_setting = in.ConsumeIntegralInRange(0, 7) != 0;
    s.normal_mode_scroll = in.ConsumeBool();
    s.arc_draw_mode = in.ConsumeBool();
    GraphicModel& g = app.graphic;
    const bool editing = in.ConsumeBool();
    if (editing && in.ConsumeBool()) app.modes.editing = &app.modes.pick;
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
    Expected expected;
    for (LineRecord* r = app.buffer.head->next; r != app.buffer.head; r = r->next) {
        expected.position[r] = expected.lines.size();
        expected.lines[r] = std::string(r->view());
        expected.texts.insert(std::string(r->view()));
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
    auto check = [&] {
        if (editing)
            check_edited_buffer(app.buffer, expected);
        else
            check_buffer(app.buffer, expected);
        check_points(app);
    };
    app.platform.window = std::make_unique<CheckingWindow>(
        make_headless_window(app.platform, std::move(events)), check);

    try {
        graphic_mode(app.graphic_session);
    } catch (const Interrupted&) {
        // the command loop's recovery point would take it
    }
    g_interrupt_pending = 0;
    check();
    check_state(app);
    return 0;
}
