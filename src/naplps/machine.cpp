/*
 * Splits a byte stream into steps, one byte at a time. With nothing waiting, a byte is either a
 * control or is read through the set that a shift or the current half selects; otherwise it goes
 * to the handler that pending_ names. A handler that meets a byte foreign to its sequence first
 * gives a step for what it held, then passes that byte on as fresh input, so one byte can complete
 * several steps. The steps stay readable until the next feed or finish, and finish closes whatever
 * the last byte left waiting.
 */
#include "naplps/machine.hpp"

#include "naplps/control_codes.hpp"

namespace naplps {

namespace {

constexpr uint8_t aps = 0x1C;
constexpr uint8_t def_macro = 0x80, def_pmacro = 0x81, def_tmacro = 0x82, def_drcs = 0x83,
                  def_texture = 0x84, end_code = 0x85, repeat = 0x86;
constexpr uint8_t op_domain = 0x21;

bool is_c1_byte(uint8_t b) {
    return b >= 0x80 && b < 0xA0;
}

// A control byte of C0 or C1, in either half.
bool is_control(uint8_t b) {
    return (b & 0x7F) < 0x20;
}

// The default can only mean DEF TEXTURE: argument calls this for the codes that c1 left waiting,
// and not for REPEAT.
Definition definition_of(uint8_t code) {
    switch (code) {
    case def_macro: return Definition::macro;
    case def_pmacro: return Definition::pmacro;
    case def_tmacro: return Definition::tmacro;
    case def_drcs: return Definition::drcs;
    default: return Definition::texture;
    }
}

// Whatever changes sets_ inside these definitions, shifts, designations and the domain alike, is
// undone at their end. Changes made inside the others, DEFP MACRO among them, remain.
bool stored_only(Definition d) {
    return d == Definition::macro || d == Definition::tmacro;
}

// The set of a single-byte final: sets of 96 characters come with either
// kind of intermediate, the others only with a 94-character one.
Designation one_byte_set(uint8_t final, bool wide) {
    switch (final) {
    case 0x57: return {GSet::pdi, final};
    case 0x7D: return {GSet::mosaic, final};
    case 0x7A: return {GSet::macro, final};
    case 0x7B: return {GSet::drcs, final};
    default: break;
    }
    // These finals need a 94-character intermediate: 0x42 after 0x28 gives the primary set, but
    // after 0x2D it falls through to other.
    if (!wide) {
        if (final == 0x42) return {GSet::primary, final};
        if (final == 0x7C) return {GSet::supplementary, final};
        if (final == 0x49) return {GSet::katakana, final};
        if (final == 0x4A) return {GSet::roman, final};
    }
    return {GSet::other, final, wide};
}

} // namespace

bool is_ignored_c0(uint8_t b) {
    return (b <= 0x06) || (b >= 0x10 && b <= 0x17);
}

StepInfo& Machine::emit(Step s, uint32_t start, uint32_t end) {
    // Data and ignored bytes leave a PDI open and every other step closes it, so pdi_byte must set
    // open_opcode_ after its emit, not before.
    if (s != Step::data && s != Step::ignored) open_opcode_ = 0;
    // When out_ is full the last entry is overwritten, which keeps the write in bounds. The
    // assignment below clears fields left from an earlier byte; callers then fill in what applies.
    StepInfo& info = out_[count_ < out_.size() ? count_++ : out_.size() - 1];
    info = StepInfo{.step = s, .start = start, .end = end};
    return info;
}

void Machine::feed(uint8_t byte, uint32_t at) {
    count_ = 0;
    step(byte, at);
}

// Handlers call this again for a byte they did not take. They must clear pending_ first, or the
// byte would come straight back to them, and count_ must not be reset here, or the steps already
// given would be lost.
void Machine::step(uint8_t b, uint32_t at) {
    switch (pending_) {
    case Pending::none: normal(b, at); break;
    case Pending::escape: escape_byte(b, at); break;
    case Pending::argument: argument(b, at); break;
    case Pending::aps_row:
    case Pending::aps_column: aps_byte(b, at); break;
    case Pending::nsr_row:
    case Pending::nsr_column: nsr_byte(b, at); break;
    case Pending::second_byte: second_byte(b, at); break;
    }
}

void Machine::normal(uint8_t b, uint32_t at) {
    if (b < 0x20) {
        c0(b, at);
    } else if (is_c1_byte(b)) {
        // The ESC Fe form needs no such line, since c0 has already dropped the single shift at its
        // ESC.
        single_shift_ = 0;
        c1(b, at, at + 1, false);
    } else {
        graphic(b, at);
    }
}

void Machine::c0(uint8_t b, uint32_t at) {
    // This returns before single_shift_ is cleared, so a NUL between SS2 and its character does
    // not cancel the shift.
    if (is_ignored_c0(b)) {
        emit(Step::ignored, at, at + 1).code = b;
        return;
    }
    // A control right after a single shift cancels it.
    single_shift_ = 0;
    held_start_ = at;
    // The escape and APS handlers store bytes in held_ by this count, so each sequence must start
    // from zero.
    held_count_ = 0;
    switch (b) {
    case esc: pending_ = Pending::escape; return;
    case aps: pending_ = Pending::aps_row; return;
    case nsr:
        // The sets are reset before the next bytes are seen, so if those turn out not to place the
        // cursor they are read in the default sets.
        reset_sets();
        pending_ = Pending::nsr_row;
        return;
    case so: sets_.gl = 1; break;
    case si: sets_.gl = 0; break;
    case ss2: single_shift_ = 2; break;
    case ss3: single_shift_ = 3; break;
    default: emit(Step::control, at, at + 1).code = b; return;
    }
    emit(Step::shift, at, at + 1).code = b;
}

// Takes a C1 control from either coding. One that needs an argument gives no step yet; its code,
// start and coding are held for argument to report.
void Machine::c1(uint8_t code, uint32_t start, uint32_t end, bool escaped) {
    held_code_ = code;
    held_start_ = start;
    held_escaped_ = escaped;
    switch (code) {
    case def_macro:
    case def_pmacro:
    case def_tmacro:
    case def_texture:
        // An open definition ends at the control itself, so it stays ended even if the argument is
        // then refused.
        end_definition();
        pending_ = Pending::argument;
        return;
    case def_drcs: {
        // A DEF DRCS ending a DRCS definition defines the next character.
        bool chained = definition_ == Definition::drcs;
        // This clears definition_, which is why chained is worked out first.
        end_definition();
        if (!chained) {
            pending_ = Pending::argument;
            return;
        }
        begin_definition(Definition::drcs);
        break;
    }
    case end_code: end_definition(); break;
    case repeat: pending_ = Pending::argument; return;
    default: break;
    }
    StepInfo& info = emit(Step::control, start, end);
    info.code = code;
    info.escape_coded = escaped;
}

// The range tests ignore the eighth bit, but args keeps the byte as received. REPEAT hands a
// refused byte back, while a definition swallows it: DEF TEXTURE followed by 0x45 is one null step
// over both bytes, and no definition begins.
void Machine::argument(uint8_t b, uint32_t at) {
    pending_ = Pending::none;
    uint8_t v = b & 0x7F;
    if (held_code_ == repeat && v < 0x40) {
        // A REPEAT in error does nothing; its count byte counts as itself.
        emit(Step::null, held_start_, at);
        step(b, at);
        return;
    }
    bool valid = held_code_ == repeat        ? true
                 : held_code_ == def_texture ? v >= 0x41 && v <= 0x44
                                             : v >= 0x20;
    if (!valid) {
        emit(Step::null, held_start_, at + 1);
        return;
    }
    StepInfo& info = emit(Step::control, held_start_, at + 1);
    info.code = held_code_;
    info.args[0] = b;
    info.arg_count = 1;
    info.escape_coded = held_escaped_;
    if (held_code_ != repeat) begin_definition(definition_of(held_code_));
}

void Machine::aps_byte(uint8_t b, uint32_t at) {
    if (is_control(b)) {
        // The cursor is not placed; the control is done as itself.
        pending_ = Pending::none;
        // A row byte already held falls inside this null step and is not read again, unlike the
        // row byte after NSR.
        emit(Step::null, held_start_, at);
        step(b, at);
        return;
    }
    held_[held_count_++] = b;
    if (pending_ == Pending::aps_row) {
        pending_ = Pending::aps_column;
        return;
    }
    pending_ = Pending::none;
    StepInfo& info = emit(Step::control, held_start_, at + 1);
    info.code = aps;
    info.args = {held_[0], held_[1]};
    info.arg_count = 2;
}

// The bytes after NSR count only as a pair, both with low seven bits of 0x40 or more. At offset 0,
// 1F 41 42 is one control of three bytes. In 1F 41 20 the control is just [0, 1), then 41 and 20
// are read as ordinary bytes at offsets 1 and 2.
void Machine::nsr_byte(uint8_t b, uint32_t at) {
    bool cursor_byte = (b & 0x7F) >= 0x40;
    if (pending_ == Pending::nsr_row && cursor_byte) {
        held_[0] = b;
        pending_ = Pending::nsr_column;
        return;
    }
    bool row_held = pending_ == Pending::nsr_column;
    pending_ = Pending::none;
    StepInfo& info = emit(Step::control, held_start_, held_start_ + 1);
    info.code = nsr;
    if (row_held && cursor_byte) {
        info.args = {held_[0], b};
        info.arg_count = 2;
        info.end = at + 1;
        return;
    }
    // The held byte may start a two-byte character, so the next byte goes through step, which
    // looks at pending_ again, and not through normal.
    if (row_held) normal(held_[0], held_start_ + 1);
    step(b, at);
}

void Machine::second_byte(uint8_t b, uint32_t at) {
    pending_ = Pending::none;
    uint8_t first = held_[0];
    bool same_half = (first & 0x80) == (b & 0x80);
    uint8_t v = b & 0x7F;
    // Both bytes must come from the same half: 30 followed by B0 gives a null step for 30 alone,
    // and B0 is then read afresh.
    if (!same_half || v < 0x21 || v > 0x7E) {
        emit(Step::null, held_start_, held_start_ + 1);
        step(b, at);
        return;
    }
    StepInfo& info = emit(Step::character, held_start_, at + 1);
    info.set = sets_.g[held_slot_].set;
    info.slot = held_slot_;
    info.code = first & 0x7F;
    info.code2 = v;
}

void Machine::graphic(uint8_t b, uint32_t at) {
    // A single shift wins over both halves and lasts for one byte here; a two-byte character keeps
    // its slot in held_slot_ for the second byte.
    uint8_t slot = single_shift_ ? single_shift_ : b < 0x80 ? sets_.gl : sets_.gr;
    single_shift_ = 0;
    const Designation& d = sets_.g[slot];
    uint8_t code = b & 0x7F;
    if (d.set == GSet::pdi) {
        pdi_byte(code, at, slot);
        return;
    }
    // Only in sets of 94 characters are 0x7F and 0x20 special; in the others they are ordinary
    // codes. A space stays a single byte even when the set takes two.
    if (has_94_characters(d) && code == 0x7F) {
        emit(Step::null, at, at + 1); // DELETE
        return;
    }
    bool space = has_94_characters(d) && code == 0x20;
    if (is_two_byte(d) && !space) {
        held_[0] = b;
        held_start_ = at;
        held_slot_ = slot;
        pending_ = Pending::second_byte;
        return;
    }
    StepInfo& info = emit(Step::character, at, at + 1);
    info.set = d.set;
    info.slot = slot;
    info.code = code;
}

void Machine::pdi_byte(uint8_t code, uint32_t at, uint8_t slot) {
    if (code < 0x40) {
        StepInfo& info = emit(Step::opcode, at, at + 1);
        info.code = code;
        info.slot = slot;
        // The code is 0x20 to 0x3F here, because normal sends lower bytes elsewhere, so it cannot
        // be mistaken for the 0 that means no open PDI.
        open_opcode_ = code;
        data_seen_ = 0;
        return;
    }
    uint8_t v = code & 0x3F;
    emit(Step::data, at, at + 1).code = v;
    // Data with no PDI open still gives its step but changes no state.
    if (!open_opcode_ || data_seen_ > 0) return;
    // The first byte of DOMAIN, and of a RESET of the domain, takes effect at
    // once: DOMAIN's own pel size is read at its new length.
    data_seen_ = 1;
    if (open_opcode_ == op_domain) sets_.domain = domain_of(v);
    if (open_opcode_ == op_reset && (v & 1)) sets_.domain = Domain{};
}

void Machine::escape_byte(uint8_t b, uint32_t at) {
    if (b >= 0x20 && b <= 0x2F) {
        if (held_count_ < held_.size()) held_[held_count_] = b;
        // The count stops at 255 instead of wrapping. Otherwise 257 intermediates would count as 1
        // and could pass for a designation.
        if (held_count_ < 255) ++held_count_;
        return;
    }
    pending_ = Pending::none;
    if (b >= 0x30 && b <= 0x7E) {
        held_code_ = b;
        escape_done(at + 1);
        return;
    }
    // Anything else cuts the sequence, which does nothing, and counts as itself.
    emit(Step::null, held_start_, at);
    step(b, at);
}

void Machine::escape_done(uint32_t end) {
    uint8_t f = held_code_;
    uint8_t n = held_count_;
    if (n == 0 && f >= 0x40 && f <= 0x5F) {
        // The 7-bit form of a C1 control is ESC and its code less 0x40, so ESC 46 is 0x86, REPEAT.
        c1(static_cast<uint8_t>(f + 0x40), held_start_, end, true);
        return;
    }
    if (n == 0) {
        locking_shift(f, end);
        return;
    }
    uint8_t i0 = held_[0];
    // Beyond four intermediates held_ has no last one; index 0 merely keeps the read in bounds, as
    // the branches below accept only one or two.
    uint8_t last = held_[n <= held_.size() ? n - 1 : 0];
    bool multibyte = n == 2 && i0 == 0x24;
    // 0x28 to 0x2B name G0 to G3, and 0x2D to 0x2F name G1 to G3 for 96-character sets. ESC 24 29
    // 42 has two intermediates, the last 0x29, so it puts the two-byte set 0x42 in slot 1.
    if ((n == 1 || multibyte) && last >= 0x28 && last <= 0x2B) {
        designate(static_cast<uint8_t>(last - 0x28), f, false, multibyte, end);
    } else if ((n == 1 || multibyte) && last >= 0x2D && last <= 0x2F) {
        designate(static_cast<uint8_t>(last - 0x2C), f, true, multibyte, end);
    } else if (n == 1 && i0 == 0x24 && f >= 0x40 && f <= 0x42) {
        designate(0, f, false, true, end); // ESC $ F: the old form for G0
    } else {
        emit(Step::null, held_start_, end);
    }
}

// ESC Fs: the locking shifts (LS2, LS3, LS1R, LS2R, LS3R and their second
// codings); any other final does nothing.
void Machine::locking_shift(uint8_t f, uint32_t end) {
    // A half holds a slot number, not a set, so designating that slot later changes what the half
    // shows without another shift.
    uint8_t* slot = nullptr;
    uint8_t to = 0;
    switch (f) {
    case 0x6E: slot = &sets_.gl, to = 2; break;
    case 0x6F: slot = &sets_.gl, to = 3; break;
    case 0x7E:
    case 0x6B: slot = &sets_.gr, to = 1; break;
    case 0x7D:
    case 0x6C: slot = &sets_.gr, to = 2; break;
    case 0x7C:
    case 0x6D: slot = &sets_.gr, to = 3; break;
    default: break;
    }
    if (!slot) {
        emit(Step::null, held_start_, end);
        return;
    }
    *slot = to;
    emit(Step::shift, held_start_, end).code = f;
}

void Machine::designate(uint8_t slot, uint8_t final, bool wide, bool two_byte, uint32_t end) {
    Designation d = one_byte_set(final, wide);
    // A final means something else with two bytes, so the first lookup is replaced: 0x42 is
    // primary as a one-byte set but kanji here.
    if (two_byte) {
        bool jis = !wide && (final == 0x40 || final == 0x42);
        d = Designation{jis ? GSet::kanji : GSet::other, final, wide, !jis};
    }
    sets_.g[slot] = d;
    StepInfo& info = emit(Step::designation, held_start_, end);
    info.slot = slot;
    info.set = d.set;
}

void Machine::begin_definition(Definition d) {
    definition_ = d;
    // One saved copy is enough because c1 ends an open definition before another can begin.
    if (stored_only(d)) saved_ = sets_;
}

void Machine::end_definition() {
    if (stored_only(definition_)) sets_ = saved_;
    definition_ = Definition::none;
}

void Machine::reset_sets() {
    // The domain is part of Sets, so it returns to its default too.
    sets_ = Sets{};
}

void Machine::finish(uint32_t at) {
    count_ = 0;
    Pending was = pending_;
    pending_ = Pending::none;
    switch (was) {
    case Pending::none: return;
    case Pending::nsr_row:
    case Pending::nsr_column:
        emit(Step::control, held_start_, held_start_ + 1).code = nsr;
        if (was == Pending::nsr_column) normal(held_[0], held_start_ + 1);
        // Reading the held row byte may have begun a two-byte character, which also moved
        // held_start_ to that byte; it can never be completed now.
        if (pending_ == Pending::second_byte) emit(Step::null, held_start_, held_start_ + 1);
        break;
    case Pending::second_byte: emit(Step::null, held_start_, held_start_ + 1); break;
    default: emit(Step::null, held_start_, at); break;
    }
    pending_ = Pending::none;
}

} // namespace naplps
