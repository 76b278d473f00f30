/*
 * Writes decoded instructions back as script text. pdi_lines splits a drawing instruction into
 * operands and hands them to the function for its form, where a Writer builds the lines and,
 * beside them, the command they read as. With Fit::exact a result is refused when something would
 * be lost; with Fit::nearest values are rounded down and some operands dropped. control_line and
 * type_text cover control codes and characters, and drawing_lines joins the three into plain lines
 * at the nearest fit.
 */
#include "naplps/script_lines.hpp"

#include "naplps/forms.hpp"
#include "naplps/naplps.hpp"
#include "naplps/notes.hpp"
#include "naplps/number_text.hpp"
#include "naplps/operands.hpp"
#include "naplps/pen.hpp"
#include "naplps/shift_jis.hpp"

#include <cstdio>

namespace naplps {

namespace {

constexpr size_t points_per_line = 8;
// Both limits count items, not characters; the length of a line is checked separately in
// Writer::done.
constexpr size_t groups_per_line = 16;

// Lines of a keyword and its operand items, so many items a line.
// The command the lines read as is built beside them: its numbers are the
// items' text between "(", ",", ")" and blanks, as the tokenizer cuts them.
class Writer {
  public:
    // The number count only reserves space, so a rough estimate from the caller will do.
    Writer(const KeywordForm& form, size_t numbers) : line_(form.name) {
        out_.item.kind = ScriptItem::Kind::command;
        out_.item.command.form = &form;
        out_.item.command.operands.reserve(numbers);
    }
    void item(std::string_view text, size_t per_line) {
        // The line is broken when a further item arrives, not when it fills up, so no empty line
        // is left at the end. Continuation lines carry no keyword: the parser adds leading numbers
        // to the command before.
        if (count_ == per_line) {
            out_.lines.push_back(std::move(line_));
            line_.clear();
            count_ = 0;
        }
        if (!line_.empty()) line_ += ' ';
        line_ += text;
        ++count_;
        // Cuts the item into operands, skipping empty pieces: "(0.5,-1)" gives "0.5" and "-1".
        for (size_t i = 0; i < text.size();) {
            size_t end = text.find_first_of("(,) ", i);
            if (end == std::string_view::npos) end = text.size();
            if (end > i) out_.item.command.operands.emplace_back(text.substr(i, end - i));
            i = end + 1;
        }
    }
    // Ends the lines, with the note of a short operand's data bytes.
    std::optional<ScriptLines> done(int data_bytes, Fit fit) {
        // The note goes on the last line, and -1 means none. It is added before the length check
        // because it counts towards the length.
        if (data_bytes >= 0)
            line_ += " * [" + std::to_string(data_bytes) + (data_bytes == 1 ? " byte]" : " bytes]");
        out_.item.command.data_bytes = data_bytes;
        out_.lines.push_back(std::move(line_));
        for (const std::string& l : out_.lines)
            if (l.size() > max_line_length && fit == Fit::exact) return std::nullopt;
        // Moves the result out, so the writer is spent after this call.
        return std::move(out_);
    }

  private:
    ScriptLines out_;
    std::string line_;
    size_t count_ = 0;
};

// The units of a coordinate fraction of 2^-bits; none when finer than a
// unit, unless the nearest below will do.
std::optional<int32_t> units_of(int32_t v, int bits, Fit fit) {
    // One unit is 2^-13: with 8 bits, 5 becomes 5 * 32 = 160 units.
    if (bits <= 13) return v * (int32_t{1} << (13 - bits));
    int32_t step = int32_t{1} << (bits - 13);
    if (v % step && fit == Fit::exact) return std::nullopt;
    // The shift rounds towards minus infinity: with 14 bits, 3 becomes 1 and -3 becomes -2.
    return v >> (bits - 13);
}

// A coordinate as the script writes it, in steps; the interpreter reads four
// decimals of a step, so units must be even (or are made so).
bool append_units(std::string& out, int32_t units, Fit fit) {
    // A step has 32 units, so one unit is 0.03125 and needs five decimals, while two are 0.0625
    // and fit in four.
    if (units % 2 && fit == Fit::exact) return false;
    // Clearing the lowest bit rounds down for negative values too: -3 becomes -4.
    append_binary_fraction(out, units - (units & 1), 5);
    return true;
}

// On failure out is left holding a partial point, so the caller must discard it.
bool append_point(std::string& out, UnitPoint p, Fit fit = Fit::exact) {
    out += '(';
    bool ok = append_units(out, p.x, fit);
    out += ',';
    ok = ok && append_units(out, p.y, fit);
    out += ')';
    return ok;
}

// A point of the unit screen; a Z the script has no place for is dropped
// only when the nearest will do.
std::optional<UnitPoint> unit_point(const Operand& o, const Domain& d, Fit fit) {
    // Checked before the conversion, since UnitPoint has no Z and the loss could not be noticed
    // later.
    if (o.v[2] != 0 && fit == Fit::exact) return std::nullopt;
    int bits = coordinate_bits(d);
    std::optional<int32_t> x = units_of(o.v[0], bits, fit), y = units_of(o.v[1], bits, fit);
    if (!x || !y) return std::nullopt;
    return UnitPoint{static_cast<int16_t>(*x), static_cast<int16_t>(*y)};
}

std::optional<std::string> point_text(const Operand& o, const Domain& d, Fit fit) {
    std::optional<UnitPoint> p = unit_point(o, d, fit);
    std::string text;
    if (!p || !append_point(text, *p, fit)) return std::nullopt;
    return text;
}

// The fields of fixed-format bytes, highest first, of the widths given.
void append_fields(std::string& out, uint8_t byte, std::initializer_list<int> widths) {
    // Splits the low six bits, so the widths may add up to 6 at most. 0x1C with widths 2, 2, 2
    // gives "1,3,0", with 3, 2, 1 it gives "3,2,0".
    int shift = 6;
    for (int w : widths) {
        shift -= w;
        // The comma also joins the fields of one byte to those of the byte before.
        if (!out.empty() && out.back() != ' ') out += ',';
        out += std::to_string(byte >> shift & ((1 << w) - 1));
    }
}

std::string value_text(int64_t numerator, int bits) {
    std::string text;
    append_binary_fraction(text, numerator, bits);
    return text;
}

bool is_short(const Operand& o) {
    return o.bytes < o.full;
}

// The data bytes of a command whose last operand is short, else -1.
int bytes_note(const std::vector<Operand>& ops, const Instruction& in) {
    if (ops.empty() || !is_short(ops.back())) return -1;
    // Counts the data of the whole command, not of the short operand: operands of 3 and 2 bytes,
    // where 3 is full, give 5.
    return static_cast<int>(in.data.size());
}

std::optional<ScriptLines> figure_lines(const KeywordForm& f, const std::vector<Operand>& ops,
                                        const Instruction& in, Fit fit) {
    // The points are gathered first because language_points may need the sum of those before.
    std::vector<UnitPoint> given;
    for (const Operand& o : ops) {
        std::optional<UnitPoint> p = unit_point(o, in.domain, fit);
        if (!p) return std::nullopt;
        given.push_back(*p);
    }
    // The first point written after the keyword is read as the corner, as move_pen takes it, so a
    // lone size would change its meaning. This is refused even at the nearest fit.
    if (f.code == 0x38 && ops.size() == 1) return std::nullopt; // FIELD's size alone
    Writer w(f, 3 * ops.size() + 6);
    std::string text;
    for (UnitPoint p : language_points(f, given)) {
        text.clear();
        if (!append_point(text, p, fit)) return std::nullopt;
        w.item(text, points_per_line);
    }
    return w.done(bytes_note(ops, in), fit);
}

// Fixed-format fields of the first bytes, then an optional point: RESET,
// DOMAIN, TEXT, TEXTURE.
std::optional<ScriptLines> fields_lines(const KeywordForm& f, const std::vector<Operand>& ops,
                                        const Instruction& in, Fit fit) {
    std::string fields;
    // The point is scaled by the domain worked out from the command's own data, which need not be
    // the one in force before it.
    Domain d = operand_domain(f.code, in.domain, in.data);
    for (const Operand& o : ops) {
        auto byte = static_cast<uint8_t>(o.v[0]);
        // Compares addresses, which works only while o is a reference into ops.
        bool first = &o == &ops[0];
        switch (o.type) {
        case OperandType::fixed:
            // RESET writes 3 + 6 = 9 numbers, and the ninth, the lowest bit of the second byte, is
            // the operand move_pen_attributes tests.
            if (f.code == 0x20)
                append_fields(fields, byte,
                              first ? std::initializer_list<int>{3, 2, 1}
                                    : std::initializer_list<int>{1, 1, 1, 1, 1, 1});
            else if (f.code == 0x21)
                append_fields(fields, byte, {1, 3, 2});
            else if (f.code == 0x23)
                append_fields(fields, byte, {3, 1, 2});
            else
                append_fields(fields, byte, {2, 2, 2});
            break;
        case OperandType::point: {
            std::optional<std::string> p = point_text(o, d, fit);
            if (!p) return std::nullopt;
            fields += "," + *p;
            break;
        }
        default: // reserved bytes
            if (fit == Fit::exact) return std::nullopt;
            break;
        }
    }
    Writer w(f, 3 * ops.size() + 6);
    // The fields form a single item and so are never spread over lines; without any, the keyword
    // stands alone.
    if (!fields.empty()) w.item(fields, 1);
    return w.done(bytes_note(ops, in), fit);
}

std::optional<ScriptLines> colour_lines(const KeywordForm& f, const std::vector<Operand>& ops,
                                        const Instruction& in, Fit fit) {
    Writer w(f, 3 * ops.size() + 6);
    // Leaves three bits before the binary point: with 6 colour bits, 44 is written as 44 / 8 =
    // 5.5.
    int bits = colour_bits(in.domain) - 3;
    for (const Operand& o : ops)
        w.item(value_text(o.v[0], bits) + "," + value_text(o.v[1], bits) + "," +
                   value_text(o.v[2], bits),
               points_per_line);
    return w.done(bytes_note(ops, in), fit);
}

// SELECT COLOR and BLINK: colour-map addresses left-justified in their
// single values, written as the 4-bit address and its fraction.
std::optional<ScriptLines> address_lines(const KeywordForm& f, const std::vector<Operand>& ops,
                                         const Instruction& in, Fit fit) {
    Writer w(f, 3 * ops.size() + 6);
    // With 6 bits in a single value, 40 is written as 40 / 4 = 10 and 42 as 10.5.
    int bits = single_bits(in.domain) - 4;
    std::string group;
    // Grouping shapes the text only; the writer cuts a group into the same operands either way.
    size_t per_group = f.code == 0x3E ? 2 : 4;
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operand& o = ops[i];
        if (o.type == OperandType::reserved) {
            if (fit == Fit::exact) return std::nullopt;
            // At the nearest fit this operand and whatever follows are dropped; a group begun
            // before it is still written after the loop.
            break;
        }
        if (!group.empty()) group += ',';
        // Operands of another type are whole numbers and get no fraction.
        group += o.type == OperandType::single ? value_text(o.v[0], bits) : std::to_string(o.v[0]);
        if ((i + 1) % per_group == 0 || i + 1 == ops.size()) {
            w.item(group, points_per_line);
            group.clear();
        }
    }
    if (!group.empty()) w.item(group, points_per_line);
    return w.done(bytes_note(ops, in), fit);
}

// A string byte as two octal digits or three base-4 digits.
std::string digits_of(int32_t byte, int base) {
    std::string text;
    for (int n = base == 8 ? 2 : 3; n > 0; --n) {
        int32_t place = base == 8 ? n * 3 - 3 : n * 2 - 2;
        text += static_cast<char>('0' + (byte >> place & (base - 1)));
    }
    return text;
}

// INCR POINT's count and INCR LINE's and POLY's step, then the string bytes
// in octal pairs (colours) or three base-4 digits (moves).
std::optional<ScriptLines> incremental_lines(const KeywordForm& f, const std::vector<Operand>& ops,
                                             const Instruction& in, Fit fit) {
    Writer w(f, 3 * ops.size() + 6);
    for (const Operand& o : ops) {
        switch (o.type) {
        case OperandType::fixed: w.item(std::to_string(o.v[0]), groups_per_line); break;
        case OperandType::point: {
            std::optional<std::string> p = point_text(o, in.domain, fit);
            if (!p) return std::nullopt;
            w.item(*p, groups_per_line);
            break;
        }
        // Only opcode 0x39 takes octal pairs; the others handled here write moves.
        default: w.item(digits_of(o.v[0], f.code == 0x39 ? 8 : 4), groups_per_line); break;
        }
    }
    return w.done(bytes_note(ops, in), fit);
}

// WAIT's fixed byte (the one the standard allows), then its intervals.
std::optional<ScriptLines> wait_lines(const KeywordForm& f, const std::vector<Operand>& ops) {
    // The byte itself is not written, so another value would be lost without trace.
    if (ops.empty() || ops[0].v[0] != 0x1C) return std::nullopt;
    std::string intervals;
    for (size_t i = 1; i < ops.size(); ++i)
        intervals += (i > 1 ? "," : "") + std::to_string(ops[i].v[0]);
    Writer w(f, 3 * ops.size() + 6);
    if (!intervals.empty()) w.item(intervals, 1);
    // No byte count is noted, and a line that is too long is refused whichever fit was asked for.
    return w.done(-1, Fit::exact);
}

} // namespace

std::optional<ScriptLines> pdi_lines(const Instruction& in, Fit fit) {
    // At the nearest fit an interrupted instruction is written from the data that did arrive.
    if (in.interrupted && fit == Fit::exact) return std::nullopt;
    std::vector<Operand> ops = operands_of(in.code, in.domain, in.data);
    const KeywordForm* f = opcode_form(in.code);
    if (!f) return std::nullopt;
    switch (f->form) {
    case Form::points:
        // Has to come before the check below, which would otherwise refuse the command for the
        // very operands dropped here.
        if (fit == Fit::nearest)
            std::erase_if(ops, [](const Operand& o) { return o.type != OperandType::point; });
        for (const Operand& o : ops)
            if (o.type != OperandType::point) return std::nullopt;
        return figure_lines(*f, ops, in, fit);
    case Form::reset:
    case Form::domain:
    case Form::text:
    case Form::texture: return fields_lines(*f, ops, in, fit);
    case Form::set_colour: return colour_lines(*f, ops, in, fit);
    case Form::select_colour:
    case Form::blink: return address_lines(*f, ops, in, fit);
    case Form::incr_point:
    case Form::incr_line: return incremental_lines(*f, ops, in, fit);
    case Form::wait: return wait_lines(*f, ops);
    default: return std::nullopt;
    }
}

std::optional<ScriptLine> control_line(const Instruction& in) {
    const KeywordForm* f = control_form(in.code);
    if (!f) {
        // A code without a keyword is written as a note, which follows a "*" and so is a comment
        // to the interpreter, while ScriptParser reads it back as an item.
        NoteItem item{.kind = NoteItem::Kind::code, .code = in.code};
        if (in.code == 0x82 && in.arg_count == 1 && in.args[0] >= 0x20 && in.args[0] < 0x80)
            item = NoteItem{.kind = NoteItem::Kind::deft_macro, .bytes = {in.args[0]}};
        else if (code_name(in.code).empty())
            return std::nullopt;
        std::string text = "* [";
        append_note_item(text, item);
        return ScriptLine{text + "]", {.kind = ScriptItem::Kind::note, .note = {item}}};
    }
    Command c{.form = f};
    uint8_t a = in.args[0] & 0x7F, b = in.args[1] & 0x7F;
    switch (f->form) {
    case Form::cursor:
        // With any other argument count the keyword stands without operands.
        if (in.arg_count == 2) c.operands = {std::to_string(a & 0x3F), std::to_string(b & 0x3F)};
        break;
    // Positions are sent with an offset of 32: 0x25 is written as 5.
    case Form::position: c.operands = {std::to_string(a - 32), std::to_string(b - 32)}; break;
    case Form::repeat: c.operands = {std::to_string(a & 0x3F)}; break;
    case Form::definition:
        if (in.arg_count) c.operands = {code_text(a)};
        break;
    default: break;
    }
    std::string text(f->name);
    // The text is built from the same operands that go into the item, so the two cannot disagree.
    for (size_t i = 0; i < c.operands.size(); ++i) text += (i ? "," : " ") + c.operands[i];
    return ScriptLine{text, {.kind = ScriptItem::Kind::command, .command = std::move(c)}};
}

std::optional<std::string> type_text(const Instruction& in) {
    bool space_set = in.set == GSet::primary || in.set == GSet::supplementary ||
                     in.set == GSet::katakana || in.set == GSet::kanji || in.set == GSet::roman;
    // Handled before the switch, so that in the kanji set a space is not converted as half of a
    // two-byte code.
    if (in.code == 0x20 && space_set) return std::string(" ");
    switch (in.set) {
    case GSet::primary:
    case GSet::roman: return std::string(1, static_cast<char>(in.code));
    case GSet::katakana:
        if (in.code > 0x5F) return std::nullopt;
        // Setting the high bit gives the one-byte katakana of Shift JIS: 0x31 becomes 0xB1, and
        // the limit 0x5F becomes 0xDF, the last of them.
        return std::string(1, static_cast<char>(in.code | 0x80));
    case GSet::kanji: {
        std::array<uint8_t, 2> s = shift_jis_of({in.code, in.code2});
        return std::string{static_cast<char>(s[0]), static_cast<char>(s[1])};
    }
    default: return std::nullopt;
    }
}

std::vector<std::string> drawing_lines(const Instruction& in) {
    switch (in.kind) {
    case Kind::pdi:
        if (std::optional<ScriptLines> l = pdi_lines(in, Fit::nearest)) return std::move(l->lines);
        return {};
    case Kind::control:
        if (std::optional<ScriptLine> l = control_line(in)) return {std::move(l->text)};
        return {};
    case Kind::character:
        // The quote is not closed, because a script string runs to the end of its line.
        if (std::optional<std::string> text = type_text(in)) return {"TYPE \"" + *text};
        // Characters that TYPE cannot carry are written by the keyword of their set, where there
        // is one, and their hexadecimal code.
        if (const KeywordForm* f = characters_form(in.set))
            return {std::string(f->name) + " " + code_text(in.code)};
        return {};
    default: return {};
    }
}

// Two digits are enough for any 8-bit code: 0x4F gives "0x4f", and 5 gives "0x05".
std::string code_text(uint8_t code) {
    static constexpr char digits[] = "0123456789abcdef";
    return {'0', 'x', digits[code >> 4], digits[code & 15]};
}

} // namespace naplps
