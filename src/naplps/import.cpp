#include "naplps/encoder.hpp"
#include "naplps/naplps.hpp"
#include "naplps/notes.hpp"
#include "naplps/script_lines.hpp"

#include <algorithm>
#include <cstdio>

namespace naplps {

namespace {

constexpr size_t raw_per_line = 80;
constexpr size_t codes_per_line = 32;
constexpr size_t warnings_kept = 200;

// The coding a stream is written in: 7 bits when no byte has its eighth bit
// and a shift out or an ESC Fe control shows that PDIs or C1 controls come
// in 7 bits; else the canonical 8 bits, which codes the rest alike.
Coding coding_of(std::span<const uint8_t> bytes) {
    bool seven = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] >= 0x80) return Coding::eight_bit;
        bool escape_fe =
            bytes[i] == 0x1B && i + 1 < bytes.size() && bytes[i + 1] >= 0x40 && bytes[i + 1] < 0x60;
        seven = seven || bytes[i] == 0x0E || escape_fe;
    }
    return seven ? Coding::seven_bit : Coding::eight_bit;
}

// Turns the instructions of a stream into script lines. Each candidate is
// coded again and kept only when that gives back the stream's own bytes;
// whatever no keyword or note gives back exactly stays as RAW bytes.
class Importer {
  public:
    Importer(std::span<const uint8_t> bytes, const LineSink& sink, std::vector<Message>& warnings)
        : bytes_(bytes), sink_(sink), warnings_(warnings), encoder_(coding_of(bytes)) {}
    void run();

  private:
    enum class Open : uint8_t { none, type, codes, note, raw };

    void instruction(const Instruction& in);
    bool element(const Instruction& in, std::span<const std::string> lines,
                 std::span<const ScriptItem> items);
    std::optional<size_t> notes_needed(std::span<const ScriptItem> items, const Instruction& in);
    bool own_byte(const Instruction& in);
    void add_character(const KeywordForm& form, const std::string& item, size_t notes);
    bool as_it_is(const Instruction& in) const;
    bool fits(std::span<const ScriptItem> items, size_t notes, uint32_t start, uint32_t end,
              Encoder& result) const;
    void character(const Instruction& in);
    void note(const Instruction& in, const NoteItem& item);
    void raw(const Instruction& in, const char* why);
    void flush_prefixes();
    void close();
    void out(std::string line);
    void warn(size_t where, const char* what);
    std::span<const uint8_t> source(const Instruction& in) const {
        return bytes_.subspan(in.offset, in.length);
    }
    std::optional<NoteItem> code_note(const Instruction& in) const;

    std::span<const uint8_t> bytes_;
    const LineSink& sink_;
    std::vector<Message>& warnings_;
    size_t warnings_left_out_ = 0;
    Encoder encoder_;
    std::vector<Instruction> prefixes_; // shifts and designations not written yet
    Open open_ = Open::none;
    std::string line_;                       // the line that may still take more
    const KeywordForm* open_form_ = nullptr; // of an open TYPE or codes line
    size_t open_items_ = 0;
    std::string open_name_; // of an open note line
    mutable std::vector<uint8_t> scratch_;
    Encoder trial_{Coding::eight_bit}; // where candidates are coded
    ScriptItem character_item_{.kind = ScriptItem::Kind::command};
    ScriptItem note_item_{.kind = ScriptItem::Kind::note};
};

void Importer::run() {
    if (encoder_.coding() == Coding::seven_bit && !bytes_.empty()) out("* [7-bit]");
    Decoder decoder(bytes_);
    Instruction in;
    while (decoder.next(in)) instruction(in);
    flush_prefixes();
    close();
    if (warnings_left_out_)
        warnings_.push_back({bytes_.size(), std::to_string(warnings_left_out_) + " more warnings"});
}

void Importer::instruction(const Instruction& in) {
    switch (in.kind) {
    case Kind::shift:
    case Kind::designation: prefixes_.push_back(in); return;
    case Kind::character: character(in); return;
    case Kind::pdi: {
        std::optional<ScriptLines> lines = pdi_lines(in);
        if (!lines || !element(in, lines->lines, std::span(&lines->item, 1)))
            raw(in, in.interrupted ? "a PDI with ignored bytes among its data"
                                   : "a PDI no keyword form gives back exactly");
        return;
    }
    case Kind::control: {
        std::optional<ScriptLine> line = control_line(in);
        if (!line || !element(in, std::span(&line->text, 1), std::span(&line->item, 1)))
            raw(in, "a control not in this stream's coding");
        return;
    }
    case Kind::data: raw(in, "numeric data with no opcode"); return;
    case Kind::ignored:
    case Kind::null:
        if (std::optional<NoteItem> item = code_note(in))
            note(in, *item);
        else
            raw(in, "a code in error");
        return;
    }
}

// The note of an ignored byte, a DELETE or an escape sequence that does nothing.
std::optional<NoteItem> Importer::code_note(const Instruction& in) const {
    std::span<const uint8_t> s = source(in);
    if (in.kind == Kind::ignored || (s.size() == 1 && s[0] == 0x7F))
        return NoteItem{.kind = NoteItem::Kind::code, .code = s[0]};
    if (s.empty() || s[0] != 0x1B) return std::nullopt;
    NoteItem item{.kind = NoteItem::Kind::escape, .bytes = {s.begin() + 1, s.end()}};
    for (uint8_t b : item.bytes)
        if (b < 0x20 || b > 0x7E) return std::nullopt;
    return item;
}

// Whether the items, after the first notes prefixes written as notes, code
// as the stream's bytes [start, end).
bool Importer::fits(std::span<const ScriptItem> items, size_t notes, uint32_t start, uint32_t end,
                    Encoder& trial) const {
    trial = encoder_;
    std::vector<uint8_t>& bytes = scratch_;
    bytes.clear();
    if (notes) {
        uint32_t from = prefixes_[0].offset;
        trial.raw(bytes_.subspan(from, start - from), bytes);
        bytes.clear();
    }
    std::vector<std::string> warnings;
    for (const ScriptItem& item : items) {
        if (item.kind == ScriptItem::Kind::note)
            trial.note(item.note, bytes);
        else if (item.kind == ScriptItem::Kind::raw || trial.command(item.command, bytes, warnings))
            return false;
        if (bytes.size() > end - start) return false;
    }
    return std::equal(bytes.begin(), bytes.end(), bytes_.begin() + start, bytes_.begin() + end) &&
           bytes.size() == end - start;
}

// Whether an instruction codes as its own bytes whatever the state: a control
// without arguments, in the stream's coding of C1 controls.
bool Importer::as_it_is(const Instruction& in) const {
    if (in.kind != Kind::control || in.arg_count || in.code == 0x1F || in.code == 0x83)
        return false;
    if (in.code < 0x20) return true;
    return in.escape_coded == (encoder_.coding() == Coding::seven_bit);
}

// How many of the shifts and designations before in must be written as
// notes for the items to code as the stream's bytes up to in's end (the
// rest the items' own coding implies); trial_ then holds the encoder after
// them. None when no number will do.
std::optional<size_t> Importer::notes_needed(std::span<const ScriptItem> items,
                                             const Instruction& in) {
    uint32_t end = in.offset + in.length;
    for (size_t k = 0; k <= prefixes_.size(); ++k) {
        uint32_t start = k < prefixes_.size() ? prefixes_[k].offset : in.offset;
        if (fits(items, k, start, end, trial_)) return k;
    }
    return std::nullopt;
}

// Writes the lines of an instruction when they code as its bytes.
bool Importer::element(const Instruction& in, std::span<const std::string> lines,
                       std::span<const ScriptItem> items) {
    if (prefixes_.empty() && as_it_is(in)) {
        trial_ = encoder_;
        scratch_.clear();
        trial_.raw(source(in), scratch_);
    } else if (std::optional<size_t> k = notes_needed(items, in)) {
        prefixes_.resize(*k);
    } else {
        return false;
    }
    flush_prefixes();
    close();
    for (const std::string& line : lines) out(line);
    encoder_ = trial_;
    return true;
}

// Whether a character is its own byte, of the set in columns 2-7, with
// nothing before it: then trial_ takes it without a try.
bool Importer::own_byte(const Instruction& in) {
    std::span<const uint8_t> s = source(in);
    bool own = prefixes_.empty() && in.slot == encoder_.machine().sets().gl &&
               std::all_of(s.begin(), s.end(), [](uint8_t b) { return b < 0x80; });
    if (!own) return false;
    trial_ = encoder_;
    scratch_.clear();
    trial_.raw(s, scratch_);
    return true;
}

void Importer::character(const Instruction& in) {
    static const KeywordForm* const type = keyword_form("TYPE");
    std::optional<std::string> text = type_text(in);
    const KeywordForm* form = text ? type : characters_form(in.set);
    if (!form) {
        raw(in, "a character of a set that draws nothing here");
        return;
    }
    ScriptItem& item = character_item_;
    item.command.form = form;
    item.command.text = text ? *text : std::string();
    item.command.operands.assign(text ? 0 : 1, code_text(in.code));
    std::optional<size_t> k = own_byte(in) ? 0 : notes_needed(std::span(&item, 1), in);
    if (!k) {
        flush_prefixes();
        raw(in, "a character not in this stream's coding");
        return;
    }
    add_character(*form, text ? *text : code_text(in.code), *k);
}

// Puts a character's text or code on the TYPE or codes line before it when
// nothing came between, else on a new line.
void Importer::add_character(const KeywordForm& form, const std::string& item, size_t notes) {
    bool text = form.form == Form::type;
    bool merge =
        notes == 0 && open_form_ == &form &&
        (text ? line_.size() + item.size() <= max_line_length : open_items_ < codes_per_line);
    prefixes_.resize(notes);
    if (!merge) {
        flush_prefixes();
        close();
        line_ = text ? "TYPE \"" : std::string(form.name) + " ";
        open_ = text ? Open::type : Open::codes;
        open_form_ = &form;
        open_items_ = 0;
    }
    prefixes_.clear();
    encoder_ = trial_;
    if (!text && open_items_) line_ += ",";
    line_ += item;
    ++open_items_;
}

// A note of one item; items of the same name gather on one line.
void Importer::note(const Instruction& in, const NoteItem& item) {
    flush_prefixes();
    std::string text;
    append_note_item(text, item);
    note_item_.note.assign(1, item);
    Encoder& trial = trial_;
    bool short_enough = text.size() + 5 <= max_line_length;
    if (!short_enough ||
        !fits(std::span(&note_item_, 1), 0, in.offset, in.offset + in.length, trial)) {
        raw(in, short_enough ? "a code in error" : "an escape sequence too long for a note");
        return;
    }
    encoder_ = trial;
    bool merge = open_ == Open::note && item.kind == NoteItem::Kind::code && open_name_ == text &&
                 line_.size() + text.size() + 3 <= max_line_length;
    if (!merge) {
        close();
        line_ = "* [" + text;
        open_ = Open::note;
        open_name_ = text;
        return;
    }
    line_ += " " + text;
}

void Importer::raw(const Instruction& in, const char* why) {
    flush_prefixes();
    warn(in.offset, why);
    std::span<const uint8_t> s = source(in);
    scratch_.clear();
    encoder_.raw(s, scratch_);
    for (uint8_t b : s) {
        if (open_ != Open::raw || open_items_ == raw_per_line) {
            close();
            line_ = "RAW";
            open_ = Open::raw;
            open_form_ = nullptr;
            open_items_ = 0;
        }
        static constexpr char digits[] = "0123456789ABCDEF";
        char hex[3] = {' ', digits[b >> 4], digits[b & 15]};
        line_.append(hex, 3);
        ++open_items_;
    }
}

// Shifts and designations that no following instruction implies: notes.
void Importer::flush_prefixes() {
    if (prefixes_.empty()) return;
    std::vector<Instruction> pending = std::move(prefixes_);
    prefixes_.clear();
    for (const Instruction& in : pending) {
        std::span<const uint8_t> s = source(in);
        NoteItem item = s.size() == 1 ? NoteItem{.kind = NoteItem::Kind::code, .code = s[0]}
                                      : NoteItem{.kind = NoteItem::Kind::escape,
                                                 .bytes = {s.begin() + 1, s.end()}};
        close();
        std::string line = "* [";
        append_note_item(line, item);
        out(line + "]");
        scratch_.clear();
        encoder_.raw(s, scratch_);
    }
}

void Importer::close() {
    if (open_ == Open::none) return;
    if (open_ == Open::note) line_ += "]";
    std::string line = std::move(line_);
    open_ = Open::none;
    open_form_ = nullptr;
    line_.clear();
    sink_(line);
}

void Importer::out(std::string line) {
    close();
    sink_(line);
}

void Importer::warn(size_t where, const char* what) {
    if (warnings_.size() >= warnings_kept) {
        ++warnings_left_out_;
        return;
    }
    warnings_.push_back({where, std::string(what) + ", kept as RAW"});
}

} // namespace

void import_stream(std::span<const uint8_t> bytes, const LineSink& sink,
                   std::vector<Message>& warnings) {
    Importer(bytes, sink, warnings).run();
}

ImportResult import_stream(std::span<const uint8_t> bytes) {
    ImportResult result;
    import_stream(
        bytes, [&](std::string_view line) { result.lines.emplace_back(line); }, result.warnings);
    return result;
}

} // namespace naplps
