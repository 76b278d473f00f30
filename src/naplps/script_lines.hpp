#pragma once
#include "naplps/decoder.hpp"
#include "naplps/script.hpp"

#include <optional>
#include <string>
#include <vector>

// The script lines of one decoded instruction: its keyword and operands in
// the keyword's own form, continued over several lines where they are many.
namespace naplps {

constexpr size_t max_line_length = 254; // characters of a script line, "\n" aside

// Lines and the script item they read as.
struct ScriptLines {
    std::vector<std::string> lines;
    ScriptItem item;
};

// How near the lines must say an instruction: exactly (for import), or as
// near as the language can (for drawing: points to the script's grid, a Z
// and reserved bytes dropped, any line length).
enum class Fit : uint8_t { exact, nearest };

// The lines of a PDI; none when no keyword form says it as near as asked.
std::optional<ScriptLines> pdi_lines(const Instruction& in, Fit fit = Fit::exact);

// A line and the script item it reads as.
struct ScriptLine {
    std::string text;
    ScriptItem item;
};

// The line of a control with a keyword (C0 or C1), or the coding note of one
// without; none for what has neither.
std::optional<ScriptLine> control_line(const Instruction& in);

// The text a character adds to a TYPE line (Shift-JIS), or none when it is
// not text.
std::optional<std::string> type_text(const Instruction& in);

// The code written for a character of MOSAIC, SUPPLEMENT, DRCS or MACRO.
std::string code_text(uint8_t code);

} // namespace naplps
