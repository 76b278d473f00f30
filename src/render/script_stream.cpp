// What a script holds of the NAPLPS stream it was imported from: RAW lines,
// drawn as their bytes decode in the stream's state there, and the DEFT
// MACRO notes, whose bodies are kept for sending and never drawn.
#include "buffer/text_buffer.hpp"
#include "naplps/notes.hpp"
#include "render/script_run.hpp"

#include <algorithm>
#include <string_view>

namespace {

// The text without the blanks before it and the line end after it.
std::string_view trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of("\r\n") + 1 - start);
}

bool is_raw_line(std::string_view text) {
    text = trimmed(text);
    if (text.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if ((text[i] & ~0x20) != "RAW"[i]) return false;
    return text.size() == 3 || text[3] == ' ' || text[3] == '\t' || text[3] == '\n' ||
           text[3] == '\r';
}

// The code of a DEFT MACRO note alone on its line, or 0.
uint8_t transmit_macro(std::string_view text) {
    text = trimmed(text);
    if (text.size() < 3 || text[0] != '*') return 0;
    const auto items = naplps::parse_note(text.substr(1));
    if (!items) return 0;
    for (const naplps::NoteItem& item : *items)
        if (item.kind == naplps::NoteItem::Kind::deft_macro) return item.bytes[0];
    return 0;
}

// Each line of the buffer from line 1, for the stream the script codes as.
naplps::LineReader buffer_lines(TextBuffer& tb) {
    return [&tb](const std::function<void(std::string_view)>& line) {
        const LineRecord* record = line_record(tb, 1);
        for (int32_t n = 1; n <= tb.last_line; ++n, record = record->next) line(record->view());
    };
}

// FIELD with its size alone: the field from the drawing point, which no
// line of the language says.
bool field_size_alone(ScriptRun& run, const naplps::Instruction& in) {
    if (in.kind != naplps::Kind::pdi || in.code != 0x38) return false;
    const std::vector<naplps::Operand> ops = naplps::operands_of(in.code, in.domain, in.data);
    if (ops.size() != 1) return false;
    const int bits = naplps::coordinate_bits(in.domain);
    auto units = [&](int32_t v) { return bits <= 13 ? v << (13 - bits) : v >> (bits - 13); };
    const UnitPos origin = run.p.point;
    set_field(run.p, UnitArea{origin, {units(ops[0].v[0]), units(ops[0].v[1])}});
    move_point(run.p, origin);
    return true;
}

void draw_instruction(ScriptRun& run, const naplps::Instruction& in) {
    if (field_size_alone(run, in)) return;
    const std::vector<std::string> lines = naplps::drawing_lines(in);
    if (lines.empty()) return;
    auto& tb = run.stream.drawn.emplace_back(std::make_unique<TextBuffer>());
    for (const std::string& line : lines)
        if (insert_lines(*tb, line + "\n") != Status::done) return;
    const bool defining = run.defining.has_value();
    ScriptReader* outer = run.r;
    run_buffer(run, *tb);
    // A definition begun here takes its body from the lines after the RAW line.
    if (!defining && run.defining && run.defining->start)
        run.defining->start = std::make_unique<ScriptReader>(*outer);
}

} // namespace

StreamLines stream_lines(TextBuffer& tb, int16_t first, int16_t last) {
    StreamLines s;
    bool any_raw = false;
    const LineRecord* record = line_record(tb, first);
    for (int32_t n = first; n <= last; ++n, record = record->next) {
        const std::string_view text = record->view();
        any_raw = any_raw || is_raw_line(text);
        if (const uint8_t code = transmit_macro(text)) s.transmit.push_back({int16_t(n), code});
    }
    if (any_raw) s.raw = naplps::raw_instructions(buffer_lines(tb));
    return s;
}

void apply_notes_before(ScriptRun& run, int16_t line) {
    StreamLines& s = run.stream;
    for (; s.next_transmit < s.transmit.size() && s.transmit[s.next_transmit].line < line;
         ++s.next_transmit) {
        close_definition(run);
        run.defining = MacroDefinition{.code = s.transmit[s.next_transmit].code,
                                       .running = false,
                                       .transmit = true,
                                       .line = s.transmit[s.next_transmit].line,
                                       .keywords = 0,
                                       .start = nullptr};
    }
}

void raw_line(ScriptRun& run) {
    ScriptReader& r = *run.r;
    const int16_t line = r.line;
    const std::string_view rest(r.text.data() + r.cursor);
    r.cursor = static_cast<int16_t>(r.cursor + rest.size()); // on to the next line
    auto by_line = [](const naplps::RawInstruction& a, int n) { return a.line < n; };
    auto at = std::lower_bound(run.stream.raw.begin(), run.stream.raw.end(), line, by_line);
    if (at == run.stream.raw.end() || at->line != line) {
        const bool blank = trimmed(rest).empty() || trimmed(rest)[0] == '*';
        if (!blank && naplps::line_bytes(r.text.data(), false).empty())
            warn(run, "RAW line holds something other than hexadecimal bytes: not drawn");
        return;
    }
    for (; at != run.stream.raw.end() && at->line == line; ++at) draw_instruction(run, at->in);
}
