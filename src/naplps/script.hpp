#pragma once
#include "naplps/forms.hpp"
#include "naplps/notes.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A picture script read for export: its commands with their operand
// tokens, RAW lines and coding notes, in order.
struct ScriptReader;

namespace naplps {

// A warning or error of import (where: a byte offset) or export (a line).
struct Message {
    size_t where = 0;
    std::string text{};
};

struct Command {
    const KeywordForm* form = nullptr;
    std::vector<std::string> operands{}; // number tokens, upper case as read
    std::string text{};                  // TYPE: the string
    int line = 0;                        // where the keyword stands
    int data_bytes = -1;                 // a "[n bytes]" note on its last line
};

struct ScriptItem {
    enum class Kind : uint8_t { command, raw, note };
    Kind kind = Kind::command;
    Command command{};
    std::vector<uint8_t> raw{};
    std::vector<NoteItem> note{};
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptItem> items;
    bool seven_bit = false; // a "[7-bit]" note
    std::vector<Message> warnings;
    std::vector<Message> errors;
};

// Reads a script a line at a time (each with or without its "\n"), as the
// interpreter reads it: numbers at the start of a line go on with the
// command before, so the last item stays open until the next line shows
// whether it goes on.
class ScriptParser {
  public:
    ScriptParser();
    ~ScriptParser();
    ScriptParser(const ScriptParser&) = delete;
    ScriptParser& operator=(const ScriptParser&) = delete;

    void line(std::string_view text, int number);
    ParsedScript& parsed() { return out_; }
    // The items that no later line can add to.
    size_t complete() const { return out_.items.size() - (open_ ? 1 : 0); }
    // Drops the complete items.
    void drop_complete();

  private:
    void tokens(int first, int number);
    void note(const std::vector<NoteItem>& items, int number);
    void warn(int number, std::string text);
    Command* current() { return open_ ? &out_.items.back().command : nullptr; }

    ParsedScript out_;
    std::unique_ptr<ScriptReader> reader_;
    bool open_ = false; // the last item is a command that takes more numbers
};

// Every item of the lines.
ParsedScript parse_script(std::span<const std::string_view> lines);

// Where the comment of a line starts (its "*"), or npos: a "*" in a string
// is part of it.
size_t comment_start(std::string_view line);

} // namespace naplps
