/*
 * Turns the lines of an events script into ScriptEvent values and hands them out one at a time.
 * Both ways in, a text held whole and a file read through a small buffer, go through
 * parse_event_line, which chooses by the first word and either appends one event or returns an
 * error text. A bad line is reported and passed over, so it does not stop the lines after it. A
 * file's events stop for good at its end, at a failed read or at a line over the limit.
 */
#include "platform/script_events.hpp"

#include "core/interrupt.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = ScriptEvent::Kind;

std::string_view trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// Takes the next word off rest and reads it as a decimal int. The whole word must be used up: "12
// 34" gives 12 and leaves " 34", while "12x" fails, as does a number too big for an int. After a
// failure the word is still in rest.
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

// Tried last by parse_event_line, so a word not in the table is an unknown event here.
std::string parse_pointer_event(std::string_view word, std::string_view rest,
                                std::vector<ScriptEvent>& events) {
    for (const PointerEventName& entry : pointer_events) {
        if (word != entry.name) continue;
        int x = 0, y = 0;
        // Each parse_number removes its word from rest, so X is read before Y and anything still
        // left is an error.
        if (!parse_number(rest, x) || !parse_number(rest, y) || !trim(rest).empty())
            return std::string(word) + " needs X Y";
        ScriptEvent event;
        event.kind = entry.kind;
        // Clamped while still an int: 700 becomes 639, and 70000 does too, where the cast alone
        // would wrap it to 4464.
        event.x = static_cast<int16_t>(std::clamp(x, 0, screen_width - 1));
        event.y = static_cast<int16_t>(std::clamp(y, 0, screen_height - 1));
        events.push_back(event);
        return {};
    }
    return "unknown event '" + std::string(word) + "'";
}

// "wheel up" or "wheel down", optionally at X Y (else where the pointer is).
std::string parse_wheel(std::string_view rest, std::vector<ScriptEvent>& events) {
    rest = trim(rest);
    ScriptEvent event;
    event.kind = Kind::wheel;
    const std::string_view way = rest.substr(0, rest.find_first_of(" \t"));
    if (way != "up" && way != "down") return "wheel needs up or down";
    event.count = way == "up" ? 1 : -1;
    // For "up 10 20" this leaves " 10 20", the optional position.
    rest.remove_prefix(way.size());
    if (!trim(rest).empty()) {
        int x = 0, y = 0;
        if (!parse_number(rest, x) || !parse_number(rest, y) || !trim(rest).empty())
            return "wheel needs up or down, then X Y or nothing";
        // Tells a given position of 0 0 from none, as x and y are 0 in both cases.
        event.at = true;
        event.x = static_cast<int16_t>(std::clamp(x, 0, screen_width - 1));
        event.y = static_cast<int16_t>(std::clamp(y, 0, screen_height - 1));
    }
    events.push_back(event);
    return {};
}

class EventList final : public EventSource {
  public:
    explicit EventList(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Each event is moved out, so it can be handed out only once; past the last one every call
    // returns none.
    std::optional<ScriptEvent> next() override {
        if (next_ == events_.size()) return std::nullopt;
        return std::move(events_[next_++]);
    }

  private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

// Owns the descriptor and closes it when destroyed; a copy would close the same one twice, hence
// no copying.
class EventFile final : public EventSource {
  public:
    EventFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~EventFile() override { ::close(fd_); }
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    std::optional<ScriptEvent> next() override {
        std::vector<ScriptEvent> events;
        std::string line;
        // A line gives at most one event, so the loop passes over blank, comment and bad lines,
        // and front() below is all there is.
        while (events.empty() && read_line(line)) {
            std::string error = parse_event_line(line, events);
            if (!error.empty()) report("line " + std::to_string(number_) + ": " + error);
        }
        if (events.empty()) return std::nullopt;
        return std::move(events.front());
    }

  private:
    // The next line without its "\n"; false at the end of the file, after a
    // failed read and after a line over the limit.
    bool read_line(std::string& line) {
        line.clear();
        // Keeps the end final: without it, a call after an overlong line would go on with the rest
        // of that line as if it were a new one.
        if (ended_) return false;
        ++number_;
        for (;;) {
            int c = next_byte();
            if (c < 0) {
                ended_ = true;
                // A last line without "\n" still counts; the call after it returns false.
                return !line.empty();
            }
            if (c == '\n') return true;
            // Tested after the "\n" check and before the byte is added, so a line of exactly
            // event_line_limit bytes passes and one byte more ends the events.
            if (line.size() == event_line_limit) {
                report("line " + std::to_string(number_) + ": longer than " +
                       std::to_string(event_line_limit) + " bytes; the events end here");
                ended_ = true;
                return false;
            }
            line += static_cast<char>(c);
        }
    }

    // The next byte of the file, or -1 at its end or after a failed read.
    int next_byte() {
        // Refills only when the buffer is used up. At the end pos_ and len_ stay equal.
        while (pos_ == len_) {
            ssize_t got = ::read(fd_, data_, sizeof data_);
            if (got < 0 && errno == EINTR) {
                check_interrupt(); // Ctrl-C while a writer keeps a FIFO silent
                continue;
            }
            if (got < 0)
                std::fprintf(stderr, "movra: cannot read MOVRA_EVENTS file %s\n", path_.c_str());
            if (got <= 0) return -1;
            len_ = static_cast<size_t>(got);
            pos_ = 0;
        }
        // Without the cast, a byte 0xFF could come out as -1 and be taken for the end of the file.
        return static_cast<unsigned char>(data_[pos_++]);
    }

    void report(const std::string& error) {
        std::fprintf(stderr, "movra: %s: %s\n", path_.c_str(), error.c_str());
    }

    int fd_;
    std::string path_;
    char data_[4096];
    size_t pos_ = 0, len_ = 0;
    int number_ = 0; // of the line read last
    bool ended_ = false;
};

} // namespace

std::string parse_event_line(std::string_view line, std::vector<ScriptEvent>& events) {
    // "\n" goes first, since in "\r\n" the "\r" is last only once it is gone. Lines from read_line
    // come without "\n" but may still end in "\r".
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (trim(line).empty() || trim(line).starts_with('#')) return {};
    size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    // Only one separator is dropped, so a text event keeps further blanks: "text", two spaces and
    // "a" types a space and then "a".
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
        event.name = utf8_to_sjis(rest);
        if (!event.name.empty()) events.push_back(std::move(event));
        return {};
    }
    if (word == "idle" || word == "snap") {
        event.kind = word == "idle" ? Kind::idle : Kind::snap;
        if (event.kind == Kind::snap) {
            event.name = trim(rest);
            // Returning before the push keeps a bad line from adding an event.
            if (event.name.empty()) return "snap needs a name";
        } else if (!parse_number(rest, event.count) || event.count < 0 || !trim(rest).empty()) {
            return "idle needs a count";
        }
        events.push_back(event);
        return {};
    }
    if (word == "wheel") return parse_wheel(rest, events);
    return parse_pointer_event(word, rest, events);
}

std::vector<ScriptEvent> parse_events(std::string_view text, std::vector<std::string>& errors) {
    std::vector<ScriptEvent> events;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a "\n" the rest of the text is the last line; a "\n" at the very end starts no
        // further line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // text.
        ++number;
        std::string error = parse_event_line(line, events);
        if (!error.empty()) errors.push_back("line " + std::to_string(number) + ": " + error);
    }
    return events;
}

std::unique_ptr<EventSource> event_list(std::vector<ScriptEvent> events) {
    return std::make_unique<EventList>(std::move(events));
}

std::unique_ptr<EventSource> event_file(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Asks about the open descriptor, not the path, so the file examined is the one that will be
    // read.
    struct stat info {};
    // A folder opens like a file but cannot be read.
    if (fd < 0 || ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        std::fprintf(stderr, "movra: cannot read MOVRA_EVENTS file %s\n", path.c_str());
        // A source with no events stands in for the file, so the caller gets a usable object
        // rather than null.
        return event_list({});
    }
    // Once open, reads wait for a writer that is there, as on a pipe.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<EventFile>(fd, path);
}
