#include "naplps/encoder.hpp"

#include "naplps/control_codes.hpp"
#include "naplps/number_text.hpp"
#include "naplps/pdi_data.hpp"
#include "naplps/shift_jis.hpp"
#include "platform/shift_jis.hpp"

#include <algorithm>

namespace naplps {

namespace {

constexpr uint8_t nul = 0x00;

// The designation of a set into the slot it goes to when it is needed
// (the bytes after ESC): text into G0, PDIs into G1, the supplementary set
// and macros into G2, mosaics and DRCS into G3.
std::array<uint8_t, 2> home_of(GSet set) {
    switch (set) {
    case GSet::kanji: return {0x24, 0x42};
    case GSet::katakana: return {0x28, 0x49};
    case GSet::pdi: return {0x29, 0x57};
    case GSet::supplementary: return {0x2A, 0x7C};
    case GSet::macro: return {0x2A, 0x7A};
    case GSet::mosaic: return {0x2B, 0x7D};
    case GSet::drcs: return {0x2B, 0x7B};
    default: return {0x28, 0x42};
    }
}

bool is_text_set(GSet set) {
    return set == GSet::primary || set == GSet::kanji || set == GSet::katakana;
}

// How a code of set is reached as the tables stand: the shift before it
// (SI, SO, SS2, SS3 or none) and the high bit of its bytes; none when no
// slot holds the set. Text locks into G0; PDIs never take a single shift,
// as their data must follow in the same set.
struct Reach {
    uint8_t shift = 0;
    uint8_t high = 0;
};

std::optional<Reach> reach_of(const Sets& s, GSet set, Coding coding) {
    // ASCII text is at hand in JIS X 0201 Roman too: Shift-JIS reads it alike.
    auto holds = [&](uint8_t slot) {
        GSet in = s.g[slot].set;
        return in == set || (set == GSet::primary && in == GSet::roman);
    };
    if (holds(s.gl)) return Reach{};
    if (coding == Coding::eight_bit && holds(s.gr)) return Reach{0, 0x80};
    if (holds(0)) return Reach{si};
    if (is_text_set(set)) return std::nullopt;
    if (holds(1)) return Reach{so};
    if (set == GSet::pdi) return std::nullopt;
    if (holds(2)) return Reach{ss2};
    if (holds(3)) return Reach{ss3};
    return std::nullopt;
}

bool cursor_byte(uint8_t b) {
    return (b & 0x7F) >= 0x40;
}

// The set and code of the TYPE character at t[i] (a Shift-JIS pair takes
// two bytes); none for a byte with no NAPLPS character.
struct TextCharacter {
    GSet set;
    uint8_t code, code2;
    size_t size;
};

std::optional<TextCharacter> text_character(const std::string& t, size_t i) {
    auto b = static_cast<uint8_t>(t[i]);
    if (b >= 0x20 && b < 0x7F) return TextCharacter{GSet::primary, b, 0, 1};
    if (is_half_width_katakana(b))
        return TextCharacter{GSet::katakana, static_cast<uint8_t>(b & 0x7F), 0, 1};
    if (sjis_lead_byte(b) && i + 1 < t.size())
        if (std::optional<JisPair> jis = jis_of(b, static_cast<uint8_t>(t[i + 1])))
            return TextCharacter{GSet::kanji, jis->first, jis->second, 2};
    return std::nullopt;
}

// The operand i of a control as a number, -1 when it is missing.
int64_t operand(const Command& c, size_t i) {
    return i < c.operands.size() ? token_value(c.operands[i].c_str()) : -1;
}

Refusal refused(const Command& c, const char* what) {
    return Refusal{std::string(c.form->name) + " " + what};
}

} // namespace

void Encoder::put(uint8_t b, std::vector<uint8_t>& out) {
    out.push_back(b);
    machine_.feed(b, 0);
}

void Encoder::raw(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
    after_bare_nsr_ = false;
    for (uint8_t b : bytes) put(b, out);
}

void Encoder::put_c1(uint8_t code, std::vector<uint8_t>& out) {
    if (coding_ == Coding::seven_bit) {
        put(esc, out);
        put(static_cast<uint8_t>(code - 0x40), out);
    } else {
        put(code, out);
    }
}

void Encoder::designate(GSet set, std::vector<uint8_t>& out) {
    put(esc, out);
    for (uint8_t b : home_of(set)) put(b, out);
}

// The shift that makes set reachable, designating it first when no slot
// holds it; returns the high bit its bytes take.
uint8_t Encoder::reach(GSet set, std::vector<uint8_t>& out) {
    std::optional<Reach> r = reach_of(machine_.sets(), set, coding_);
    if (!r) {
        designate(set, out);
        r = reach_of(machine_.sets(), set, coding_);
    }
    if (!r) return 0; // the home slot always reaches its set
    if (r->shift) put(r->shift, out);
    return r->high;
}

void Encoder::character(GSet set, uint8_t code, uint8_t code2, std::vector<uint8_t>& out) {
    uint8_t high = reach(set, out);
    put(static_cast<uint8_t>(code | high), out);
    if (code2) put(static_cast<uint8_t>(code2 | high), out);
}

void Encoder::pdi(uint8_t opcode, std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    uint8_t high = reach(GSet::pdi, out);
    put(static_cast<uint8_t>(opcode | high), out);
    for (uint8_t v : data) put(static_cast<uint8_t>(0x40 | v | high), out);
}

std::optional<Refusal> Encoder::control(const Command& c, std::vector<uint8_t>& out) {
    const KeywordForm& f = *c.form;
    switch (f.form) {
    case Form::cursor: return cursor(c, out);
    case Form::position: return position(c, out);
    case Form::definition: return definition(c, out);
    case Form::repeat: {
        int64_t count = operand(c, 0);
        if (c.operands.size() != 1 || count < 0 || count > 63)
            return refused(c, "takes a count 0-63");
        put_c1(f.code, out);
        uint8_t high = coding_ == Coding::eight_bit ? 0x80 : 0;
        put(static_cast<uint8_t>(0x40 | count | high), out);
        return std::nullopt;
    }
    default:
        if (f.code < 0x20)
            put(f.code, out);
        else
            put_c1(f.code, out);
        return std::nullopt;
    }
}

// NSR, with the cursor's row and column when they are given.
std::optional<Refusal> Encoder::cursor(const Command& c, std::vector<uint8_t>& out) {
    size_t n = c.operands.size();
    int64_t row = operand(c, 0), column = operand(c, 1);
    if (n != 0 && n != 2) return refused(c, "takes a row and a column, or nothing");
    if (n && (row < 0 || row > 63 || column < 0 || column > 63))
        return refused(c, "row and column are 0-63");
    put(c.form->code, out);
    if (!n) return std::nullopt;
    put(static_cast<uint8_t>(0x40 | row), out);
    put(static_cast<uint8_t>(0x40 | column), out);
    return std::nullopt;
}

// APS and its row and column, 32 added to each.
std::optional<Refusal> Encoder::position(const Command& c, std::vector<uint8_t>& out) {
    int64_t row = operand(c, 0), column = operand(c, 1);
    if (c.operands.size() != 2 || row < 0 || row > 95 || column < 0 || column > 95)
        return refused(c, "takes a row and a column, 0-95");
    put(c.form->code, out);
    put(static_cast<uint8_t>(0x20 + row), out);
    put(static_cast<uint8_t>(0x20 + column), out);
    return std::nullopt;
}

// A DEF control and the code it defines; a DEF DRCS that ends a DRCS
// definition defines the next code and takes none.
std::optional<Refusal> Encoder::definition(const Command& c, std::vector<uint8_t>& out) {
    uint8_t f = c.form->code;
    bool chained = f == 0x83 && machine_.definition() == Definition::drcs;
    bool texture = f == 0x84;
    int64_t code = operand(c, 0);
    if (c.operands.empty() && chained) {
        put_c1(f, out);
        return std::nullopt;
    }
    if (c.operands.size() != 1 || code < (texture ? 0x41 : 0x20) || code > (texture ? 0x44 : 0x7F))
        return refused(c, texture ? "takes a mask 0x41-0x44" : "takes a code 0x20-0x7f");
    put_c1(f, out);
    put(static_cast<uint8_t>(code), out);
    return std::nullopt;
}

std::optional<Refusal> Encoder::characters(const Command& c, std::vector<uint8_t>& out) {
    bool supplementary = c.form->set == GSet::supplementary;
    for (const std::string& token : c.operands) {
        int64_t code = token_value(token.c_str());
        if (code < (supplementary ? 0x21 : 0x20) || code > (supplementary ? 0x7E : 0x7F))
            return Refusal{std::string(c.form->name) + " code " + token + " is out of range"};
    }
    for (const std::string& token : c.operands)
        character(c.form->set, static_cast<uint8_t>(token_value(token.c_str())), 0, out);
    return std::nullopt;
}

std::optional<Refusal> Encoder::text(const Command& c, std::vector<uint8_t>& out) {
    const std::string& t = c.text;
    for (size_t i = 0; i < t.size();) {
        std::optional<TextCharacter> ch = text_character(t, i);
        if (!ch) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", static_cast<uint8_t>(t[i]));
            return Refusal{std::string("TYPE text holds a byte with no NAPLPS character: ") + hex};
        }
        i += ch->size;
    }
    for (size_t i = 0; i < t.size();) {
        TextCharacter ch = *text_character(t, i);
        const Sets& s = machine_.sets();
        // SPACE is at hand in any set of 94 characters.
        if (ch.code == ' ' && has_94_characters(s.g[s.gl]))
            put(ch.code, out);
        else
            character(ch.set, ch.code, ch.code2, out);
        i += ch.size;
    }
    move_pen_by_text(pen_, c.text.c_str());
    return std::nullopt;
}

std::optional<Refusal> Encoder::pdi_command(const Command& c, std::vector<uint8_t>& out,
                                            std::vector<std::string>& warnings) {
    std::vector<uint8_t> data;
    if (auto refusal = pdi_data(c, machine_.sets().domain, pen_, data, warnings)) return refusal;
    if (c.data_bytes >= 0 && static_cast<size_t>(c.data_bytes) < data.size()) {
        auto kept = static_cast<size_t>(c.data_bytes);
        if (std::all_of(data.begin() + kept, data.end(), [](uint8_t v) { return v == 0; }))
            data.resize(kept);
        else
            warnings.push_back("the byte count no longer fits the values: left out");
    }
    pdi(c.form->code, data, out);
    return std::nullopt;
}

// Every refusal comes before the first byte is written, so a refused command
// leaves the encoder and out as they were.
std::optional<Refusal> Encoder::command(const Command& c, std::vector<uint8_t>& out,
                                        std::vector<std::string>& warnings) {
    if (after_bare_nsr_) return after_nsr(c, out, warnings);
    std::optional<Refusal> refusal;
    switch (c.form->form) {
    case Form::control:
    case Form::cursor:
    case Form::position:
    case Form::repeat:
    case Form::definition: refusal = control(c, out); break;
    case Form::characters: refusal = characters(c, out); break;
    case Form::type: refusal = text(c, out); break;
    default: refusal = pdi_command(c, out, warnings); break;
    }
    if (refusal) return refusal;
    move_pen_attributes(pen_, c);
    after_bare_nsr_ = c.form->form == Form::cursor && c.operands.empty();
    return std::nullopt;
}

// A command right after an NSR without a cursor position: when its first two
// bytes would be read as that position, a NUL ends the NSR first.
std::optional<Refusal> Encoder::after_nsr(const Command& c, std::vector<uint8_t>& out,
                                          std::vector<std::string>& warnings) {
    Encoder plain = *this;
    plain.after_bare_nsr_ = false;
    size_t start = out.size();
    if (auto refusal = plain.command(c, out, warnings)) return refusal;
    if (out.size() - start < 2 || !cursor_byte(out[start]) || !cursor_byte(out[start + 1])) {
        *this = plain;
        return std::nullopt;
    }
    out.resize(start);
    warnings.push_back("a NUL after the NSR before, so that this is not read as its cursor");
    put(nul, out);
    after_bare_nsr_ = false;
    return command(c, out, warnings);
}

void Encoder::note(std::span<const NoteItem> items, std::vector<uint8_t>& out) {
    using K = NoteItem::Kind;
    after_bare_nsr_ = false;
    for (const NoteItem& item : items) {
        switch (item.kind) {
        case K::code:
            if (item.code >= 0x80)
                put_c1(item.code, out);
            else
                put(item.code, out);
            break;
        case K::escape:
            put(esc, out);
            for (uint8_t b : item.bytes) put(b, out);
            break;
        case K::deft_macro:
            put_c1(0x82, out);
            put(item.bytes[0], out);
            break;
        default: break;
        }
    }
}

} // namespace naplps
