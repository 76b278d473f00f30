#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct FormToken;
struct Interpreter;
class LineForms;
struct LineRecord;
struct PictureState;
struct TextBuffer;

// What read_token found.
enum class Token : int16_t { end = -1, word = 0, number = 1, string = 2 };

// Colour class of the text being read.
constexpr int16_t class_normal = 0;
constexpr int16_t class_after = 1;
constexpr int16_t class_aid = 2;

// Turns a range of lines into one stream of characters and cuts it into
// tokens.
struct ScriptReader {
    TextBuffer* buffer = nullptr;    // none: a single text, nothing to move to
    PictureState* picture = nullptr; // reset on arriving at line 1
    bool aid_line_display = true;
    int16_t after_boundary = 0; // lines after it are of the after class

    int16_t line = 0;
    LineRecord* record = nullptr;
    int16_t last = 0;
    std::array<char, 512> text{}; // private copy of the current line
    int16_t cursor = -1;          // position in text; -1 when not loaded
    bool backward = false;
    bool attribute_only = false;
    int16_t colour_class = class_normal;

    std::array<char, 256> token{}; // the last token, NUL-terminated

    // Where the buffer's lines are kept decoded; none: a range is read
    // character by character. From a decoded line the token buffer holds only
    // strings: the token's values are asked of the token_* functions.
    LineForms* forms = nullptr;
    bool decoded = false; // this range is read from forms
    const FormToken* form_next = nullptr;
    const FormToken* form_end = nullptr;
    const FormToken* form_token = nullptr; // the last token, when decoded
};

enum class ReadDirection : uint8_t { forward, backward };
enum class ReadLines : uint8_t { all, attribute_lines };

// Positions the interpreter's reader on line first of its buffer, nothing
// loaded; arriving at line 1 (first included) resets the picture state.
void reader_start_lines(const Interpreter& in, int16_t first, int16_t last, ReadDirection direction,
                        ReadLines lines, int16_t after_boundary);

// The same for any buffer and picture state, with aid lines displayed or
// taken for comments.
void reader_start_buffer(ScriptReader& r, TextBuffer& tb, PictureState& picture, int16_t first,
                         int16_t last, ReadDirection direction, ReadLines lines,
                         int16_t after_boundary, bool aid_line_display);

// Points the reader at one text as line 0 of a range that ends with it.
void reader_start_text(ScriptReader& r, std::string_view text, bool aid_line_display);

// The next character: 1-255, "\n" on moving to another line, -1 at the end.
int16_t read_char(ScriptReader& r);

// Skips separators and reads one token into r.token.
Token read_token(ScriptReader& r);

// A point as two number tokens; both outputs change only when both are
// numbers. Returns the type of the last token read.
Token read_point(ScriptReader& r, int16_t& x, int16_t& y);

// Where what follows the command a line starts with begins: after its word
// and the numbers read with it, at the next word, string or comment, or at
// the end of the line. Read after another command of numbers, that rest
// reads as it did. None where the reader would take a character of the rest
// with the command's last token (a quote or a minus right after it).
std::optional<size_t> leading_command_end(std::string_view line);

// The leading integer of the last token (the standard text-to-integer rule),
// 16 bits.
int16_t token_integer(const ScriptReader& r);
// The last token as a coordinate (unit_from_text).
int16_t token_unit(const ScriptReader& r);
