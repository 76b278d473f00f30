/*
 * Runs the program without a display: keys and pointer positions come from a script of events or
 * from the console's bytes, and snap events write the screen to PNG files. parse_events turns the
 * text into ScriptEvents, and HeadlessWindow walks them with next_. Keys pass through the queue
 * keys_: poll_events fills it only when it is empty, poll_key takes one key off without waiting,
 * and wait_key runs ahead in the script until a key turns up. Once the input is used up, both
 * routes fall back on answer_exhausted, which supplies unwinding keys and in the end throws
 * ProgramExit.
 */
#include "platform/headless_window.hpp"

#include "platform/platform.hpp"
#include "platform/window_open.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using Kind = ScriptEvent::Kind;

std::string_view trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// Takes the next word off rest as a decimal number. The whole word has to be used up, so 12x
// fails, as does a value too large for int; rest moves past the word only on success.
bool parse_number(std::string_view& rest, int& value) {
    rest = trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size()) return false;
    rest.remove_prefix(word.size());
    return true;
}

struct PointerEventName {
    std::string_view name;
    Kind kind;
};

constexpr PointerEventName pointer_events[] = {
    {"move", Kind::move},   {"click", Kind::click},     {"rclick", Kind::rclick},
    {"press", Kind::press}, {"release", Kind::release},
};

// One line into events; an error text when it is not an event.
std::string parse_line(std::string_view line, std::vector<ScriptEvent>& events) {
    size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    ScriptEvent event;
    if (word == "key") {
        std::optional<NamedKey> key = key_from_name(trim(rest));
        if (!key) return "unknown key '" + std::string(trim(rest)) + "'";
        event.key = *key;
        events.push_back(event);
        return {};
    }
    if (word == "text") {
        event.kind = Kind::text;
        // Not trimmed: blanks after the first separator are typed as well.
        event.name = utf8_to_sjis(rest);
        // apply_next takes a byte before it looks at the size, so an empty text must not get into
        // the list.
        if (!event.name.empty()) events.push_back(std::move(event));
        return {};
    }
    if (word == "idle" || word == "snap") {
        event.kind = word == "idle" ? Kind::idle : Kind::snap;
        if (event.kind == Kind::snap) {
            event.name = trim(rest);
            if (event.name.empty()) return "snap needs a name";
        } else if (!parse_number(rest, event.count) || event.count < 0 || !trim(rest).empty()) {
            return "idle needs a count";
        }
        events.push_back(event);
        return {};
    }
    for (const PointerEventName& entry : pointer_events) {
        if (word != entry.name) continue;
        int x = 0, y = 0;
        if (!parse_number(rest, x) || !parse_number(rest, y) || !trim(rest).empty())
            return std::string(word) + " needs X Y";
        event.kind = entry.kind;
        // Clamped while still int: 70000 becomes the right edge instead of wrapping in int16_t,
        // and a negative coordinate becomes 0.
        event.x = static_cast<int16_t>(std::clamp(x, 0, screen_width - 1));
        event.y = static_cast<int16_t>(std::clamp(y, 0, screen_height - 1));
        events.push_back(event);
        return {};
    }
    return "unknown event '" + std::string(word) + "'";
}

// The keys that unwind dialogs, block mode and graphic mode once the input is
// used up: ESC, Ctrl-C, BS in turn.
constexpr int exhausted_answers[] = {0x1b, 0x03, 0x08};

class HeadlessWindow final : public Window {
  public:
    HeadlessWindow(Platform& platform, bool scripted, std::vector<ScriptEvent> events)
        : platform_(platform), events_given_(scripted), events_(std::move(events)) {
        const char* dir = std::getenv("MOVRA_SNAPSHOT_DIR");
        snapshot_dir_ = dir && *dir ? dir : ".";
    }

    // Queues input for one turn of the program. Keys still waiting hold the script back, so a key
    // is taken before later events move the pointer or take a picture.
    void poll_events() override {
        if (!keys_.empty()) return;
        if (!events_given_) {
            take_console_byte();
            return;
        }
        if (idle_polls_ > 0) {
            --idle_polls_;
            return;
        }
        if (next_ == events_.size()) {
            answer_exhausted();
            return;
        }
        // Events that give no key run on within the same poll until a key, a click or an idle
        // stops them. A press and a release on neighbouring lines thus both happen before the next
        // read_pointer, which no longer sees the button held; an idle 1 between them makes it
        // visible to a polling loop.
        while (next_ < events_.size()) {
            const ScriptEvent& event = events_[next_];
            if (event.kind == Kind::idle) {
                ++next_;
                // This poll is the first of the idle ones.
                idle_polls_ = event.count > 0 ? event.count - 1 : 0;
                // With idle 3, idle_polls_ is now 2: this poll and the next two bring nothing, and
                // the fourth goes on with the script. idle 0 takes no poll at all.
                if (event.count > 0) return;
                continue;
            }
            if (apply_next()) return;
        }
    }

    int poll_key() override {
        if (keys_.empty()) return 0;
        int key = keys_.front();
        keys_.pop_front();
        return key;
    }

    // Unscripted (a terminal's keys, which the keyboard reads itself), a
    // wait only sleeps; scripted, the events or the console's bytes answer.
    int wait_key(int timeout_ms) override {
        if (!scripted()) {
            usleep(static_cast<useconds_t>(timeout_ms) * 1000);
            return poll_key();
        }
        if (keys_.empty()) {
            if (!events_given_) {
                int key = platform_.console.backend->read_key();
                // 0x1a is taken as the end of input and not passed on; an unwinding key goes out
                // in its place.
                if (key != 0x1a) return key;
                console_ended_ = true;
                answer_exhausted();
            } else {
                // A wait has to end with a key, so what is left of an idle is dropped and idle
                // events on the way are passed over. Clicks do not end the loop either, as they
                // queue nothing.
                idle_polls_ = 0;
                while (keys_.empty() && next_ < events_.size()) apply_next();
                if (keys_.empty()) answer_exhausted();
            }
        }
        return poll_key();
    }

    // Reads only: the polls of key_peek, taken on every turn of the
    // interactive loops, move the pointer; moving it here too would put a
    // key that was just read at the position of a later event.
    int read_pointer(int16_t& x, int16_t& y) override {
        if (!events_given_ && platform_.console.backend->is_terminal()) usleep(2000);
        x = x_;
        y = y_;
        return held_;
    }

    void warp_pointer(int16_t x, int16_t y) override {
        x_ = std::clamp<int16_t>(x, 0, screen_width - 1);
        y_ = std::clamp<int16_t>(y, 0, screen_height - 1);
    }

    void show_pointer(bool) override {}
    void set_pointer_shape(const PointerShape&) override {}
    void present() override {}
    void show() override {}

    bool scripted() const override {
        return events_given_ || !platform_.console.backend->is_terminal();
    }

  private:
    // Applies the next event, of a text its next byte; true when it was a key
    // (or a click) that ends a poll.
    bool apply_next() {
        const ScriptEvent& event = events_[next_];
        if (event.kind != Kind::text) {
            ++next_;
            return apply(event);
        }
        // One byte a call, with next_ staying on the event until the last: for ab the first call
        // queues a and leaves text_used_ at 1, the second queues b, moves on and resets it to 0.
        keys_.push_back(static_cast<unsigned char>(event.name[text_used_++]));
        if (text_used_ == event.name.size()) {
            ++next_;
            text_used_ = 0;
        }
        return true;
    }

    bool apply(const ScriptEvent& event) {
        switch (event.kind) {
        case Kind::key: {
            // Looked up now and not while parsing, because the table in force may have changed
            // since. A table key without bytes gives an empty string and lets the poll go on.
            std::string bytes = key_bytes(platform_.keyboard, event.key);
            // The cast keeps bytes from 0x80 up positive: 0x82 in a signed char would be queued as
            // -126.
            for (char byte : bytes) keys_.push_back(static_cast<unsigned char>(byte));
            return !bytes.empty();
        }
        case Kind::move: warp_pointer(event.x, event.y); return false;
        case Kind::press:
        case Kind::release:
            warp_pointer(event.x, event.y);
            if (event.kind == Kind::press) {
                held_ |= 1;
                count_press(0);
            } else {
                held_ &= ~1;
            }
            return false;
        case Kind::click:
        case Kind::rclick:
            warp_pointer(event.x, event.y);
            // A click is counted but never shows in held_. It ends the poll without queueing a
            // key, so the program can act on it at this position before a later event moves the
            // pointer.
            count_press(event.kind == Kind::click ? 0 : 1);
            return true;
        case Kind::snap: snap(event.name); return false;
        case Kind::text:
        case Kind::idle: return false;
        }
        return false;
    }

    void snap(const std::string& name) {
        std::vector<uint8_t> rgb;
        compose_rgb(platform_.screen, ComposeView::as_shown, rgb);
        std::string path = snapshot_dir_ + "/" + name + ".png";
        if (!write_png(path, rgb)) std::fprintf(stderr, "movra: cannot write %s\n", path.c_str());
    }

    void take_console_byte() {
        ConsoleBackend& console = *platform_.console.backend;
        if (console.is_terminal()) return; // the keyboard asks the terminal itself
        if (console_ended_) {
            answer_exhausted();
            return;
        }
        int key = console.read_key();
        if (key == 0x1a) {
            console_ended_ = true;
            answer_exhausted();
            return;
        }
        keys_.push_back(key);
    }

    void answer_exhausted() {
        // answers_ counts over the whole run and is not reset, so a program that keeps asking for
        // input ends instead of looping for ever.
        if (answers_ == exhausted_answer_limit) {
            std::fputs("movra: scripted input exhausted\n", stderr);
            snapshot_at_exit(platform_);
            throw ProgramExit{3};
        }
        // The fifth answer has answers_ 4, and 4 % 3 = 1 picks Ctrl-C.
        keys_.push_back(exhausted_answers[answers_++ % 3]);
    }

    Platform& platform_;
    bool events_given_;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    size_t text_used_ = 0; // bytes of the text at next_ already given
    std::deque<int> keys_; // bytes of the key reached, not yet taken
    int idle_polls_ = 0;
    int16_t x_ = 320, y_ = 200;
    int held_ = 0;
    int answers_ = 0;
    bool console_ended_ = false;
    std::string snapshot_dir_;
};

} // namespace

std::vector<ScriptEvent> parse_events(std::string_view text, std::vector<std::string>& errors) {
    std::vector<ScriptEvent> events;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines and comments count too, so a reported number matches the line in the file.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (trim(line).empty() || trim(line).starts_with('#')) continue;
        std::string error = parse_line(line, events);
        if (!error.empty()) errors.push_back("line " + std::to_string(number) + ": " + error);
    }
    return events;
}

std::unique_ptr<Window> make_headless_window(Platform& platform, std::vector<ScriptEvent> events) {
    return std::make_unique<HeadlessWindow>(platform, true, std::move(events));
}

// An unset or empty MOVRA_EVENTS leaves the input to the console. A named file that cannot be read
// still makes a scripted window, with no events, so its first poll already gets an unwinding
// answer.
std::unique_ptr<Window> make_headless_window(Platform& platform) {
    const char* path = std::getenv("MOVRA_EVENTS");
    if (!path || !*path)
        return std::make_unique<HeadlessWindow>(platform, false, std::vector<ScriptEvent>{});
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    std::error_code ignored;
    // A folder opens like a file but reads as nothing.
    bool readable = file && !std::filesystem::is_directory(path, ignored);
    if (readable) text << file.rdbuf();
    if (!readable || file.bad())
        std::fprintf(stderr, "movra: cannot read MOVRA_EVENTS file %s\n", path);
    std::vector<std::string> errors;
    std::vector<ScriptEvent> events = parse_events(text.str(), errors);
    for (const std::string& error : errors)
        std::fprintf(stderr, "movra: %s: %s\n", path, error.c_str());
    return make_headless_window(platform, std::move(events));
}
