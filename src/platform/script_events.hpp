#pragma once
#include "platform/key_names.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a MOVRA_EVENTS file.
struct ScriptEvent {
    enum class Kind { key, text, move, click, rclick, press, release, wheel, idle, snap };
    Kind kind = Kind::key;
    NamedKey key;         // key
    int16_t x = 0, y = 0; // move, click, rclick, press, release; wheel when at is set
    bool at = false;      // wheel: X Y given
    int count = 0;        // idle; wheel: 1 up, -1 down
    std::string name;     // text: its Shift-JIS bytes, one key each; snap: the picture
};

// One line, with or without its end ("\n" or "\r\n"), into events: nothing
// for a blank line, a comment or an empty text, else one event. An error text
// when the line is not an event.
std::string parse_event_line(std::string_view line, std::vector<ScriptEvent>& events);

// Parses an events text held whole; each bad line is reported in errors
// ("line N: ...") and skipped.
std::vector<ScriptEvent> parse_events(std::string_view text, std::vector<std::string>& errors);

// An events file's lines are at most this long; at a longer one the file is
// read no further (an endless line, as /dev/zero gives, ends the events).
constexpr size_t event_line_limit = 64 * 1024;

// Where the headless screen's events come from, one at a time as they are
// wanted.
class EventSource {
  public:
    virtual ~EventSource() = default;
    // The next event; none when there are no more.
    virtual std::optional<ScriptEvent> next() = 0;
};

std::unique_ptr<EventSource> event_list(std::vector<ScriptEvent> events);

// The events file at path, read a line at a time as the events are wanted, so
// that neither an endless file nor a huge one is held in memory. A FIFO is
// opened without waiting for a writer (with none, it has no events). Bad lines
// and failures are reported on standard error; a file that cannot be read
// has no events.
std::unique_ptr<EventSource> event_file(const std::string& path);
