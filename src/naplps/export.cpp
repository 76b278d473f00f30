#include "naplps/control_codes.hpp"
#include "naplps/encoder.hpp"
#include "naplps/naplps.hpp"
#include "naplps/number_text.hpp"

#include <functional>
#include <map>
#include <optional>

namespace naplps {

namespace {

// Which DOMAIN command sets the operand lengths in force, as the codes of
// the script go by: none after NSR, a RESET of the domain or RAW bytes,
// and a stored macro's own DOMAIN only inside it.
class Governing {
  public:
    static constexpr size_t none = SIZE_MAX;
    size_t current() const { return current_; }
    // The DOMAIN command in force, as written; when current() is not none.
    const Command& domain() const { return domain_; }

    void command(const Command& c, size_t index) {
        uint8_t code = c.form->code;
        if (c.form->form == Form::definition || code == 0x85) {
            end_definition();
            if (code == 0x80) begin_stored();
        } else if (c.form->form == Form::domain) {
            current_ = index;
            domain_ = c;
        } else if (c.form->form == Form::cursor && code == nsr) {
            current_ = none;
        } else if (code == op_reset && c.form->form == Form::reset && c.operands.size() >= 3 &&
                   token_value(c.operands[2].c_str()) != 0) {
            current_ = none;
        }
    }
    void note(const std::vector<NoteItem>& items) {
        for (const NoteItem& item : items)
            if (item.kind == NoteItem::Kind::deft_macro) {
                end_definition();
                begin_stored();
            }
    }
    void raw() { current_ = none; }

  private:
    void end_definition() {
        if (stored_) current_ = saved_, domain_ = saved_domain_;
        stored_ = false;
    }
    void begin_stored() {
        stored_ = true;
        saved_ = current_;
        saved_domain_ = domain_;
    }
    size_t current_ = none, saved_ = none;
    Command domain_, saved_domain_;
    bool stored_ = false;
};

// The domain a DOMAIN command's fields give.
Domain written_domain(const Command& c) {
    auto field = [&](size_t i) {
        return i < c.operands.size() ? token_value(c.operands[i].c_str()) : 0;
    };
    return domain_of(
        static_cast<uint8_t>((field(0) & 1) << 5 | (field(1) & 7) << 2 | (field(2) & 3)));
}

// The DOMAIN command with its lengths widened to carry what its segment holds.
Command widened(const Command& c, const Domain& d) {
    Command w = c;
    while (w.operands.size() < 3) w.operands.emplace_back("0");
    w.operands[1] = std::to_string(d.multi - 1);
    w.operands[2] = std::to_string(d.single - 1);
    return w;
}

std::string fields_text(const Command& c) {
    std::string text(c.form->name);
    for (size_t i = 0; i < 3 && i < c.operands.size(); ++i) text += (i ? "," : " ") + c.operands[i];
    return text;
}

constexpr size_t messages_kept = 200;

// What the coding of the whole script must be: found by a pass, applied by
// the next.
struct Settings {
    struct Widened {
        Command domain; // as written
        Domain coded;   // what it is coded as
    };
    std::map<size_t, Widened> widen; // DOMAIN commands (by item number) that must carry more
    bool seven_bit = false;
};

// One coding of the script, line by line; what it finds that needs another.
class Pass {
  public:
    explicit Pass(const Settings& settings) : settings_(settings) {}
    void line(std::string_view text, int number);
    void finish();

    std::vector<uint8_t> bytes;
    std::vector<Message> warnings, errors;
    size_t left_out = 0; // messages beyond those kept
    struct Want {
        Command domain; // as written
        Domain needed{.multi = 1, .single = 1};
    };
    std::map<size_t, Want> wants; // DOMAIN commands that must carry more
    bool seven_bit_late = false;  // a [7-bit] note after the first codes
    struct RawSpan {
        int line;
        size_t start, end; // of bytes
    };
    std::vector<RawSpan> raw_spans; // where each RAW item's bytes went

  private:
    void item(const ScriptItem& item);
    void command(const Command& c);
    void message(std::vector<Message>& to, size_t line, std::string text);

    const Settings& settings_;
    ScriptParser parser_;
    std::optional<Encoder> encoder_; // made at the first item, in the coding then known
    Governing governing_;
    size_t sequence_ = 0;
    std::vector<std::string> found_;
};

void Pass::message(std::vector<Message>& to, size_t line, std::string text) {
    if (to.size() >= messages_kept) {
        ++left_out;
        return;
    }
    to.push_back({line, std::move(text)});
}

void Pass::line(std::string_view text, int number) {
    parser_.line(text, number);
    ParsedScript& parsed = parser_.parsed();
    size_t n = parser_.complete();
    for (size_t i = 0; i < n; ++i) item(parsed.items[i]);
    parser_.drop_complete();
    for (Message& m : parsed.warnings) message(warnings, m.where, std::move(m.text));
    for (Message& m : parsed.errors) message(errors, m.where, std::move(m.text));
    parsed.warnings.clear();
    parsed.errors.clear();
}

void Pass::finish() {
    for (const ScriptItem& i : parser_.parsed().items) item(i);
    parser_.parsed().items.clear();
}

void Pass::item(const ScriptItem& item) {
    bool seven_bit = settings_.seven_bit || parser_.parsed().seven_bit;
    if (!encoder_) encoder_.emplace(seven_bit ? Coding::seven_bit : Coding::eight_bit);
    if (seven_bit && encoder_->coding() != Coding::seven_bit) seven_bit_late = true;
    size_t index = sequence_++;
    switch (item.kind) {
    case ScriptItem::Kind::raw:
        raw_spans.push_back({item.line, bytes.size(), 0});
        encoder_->raw(item.raw, bytes);
        raw_spans.back().end = bytes.size();
        governing_.raw();
        return;
    case ScriptItem::Kind::note:
        encoder_->note(item.note, bytes);
        governing_.note(item.note);
        return;
    case ScriptItem::Kind::command: break;
    }
    auto w = settings_.widen.find(index);
    const Command& c =
        w != settings_.widen.end() ? widened(item.command, w->second.coded) : item.command;
    governing_.command(c, index);
    found_.clear();
    std::optional<Refusal> refusal = encoder_->command(c, bytes, found_);
    for (std::string& text : found_) message(warnings, size_t(item.line), std::move(text));
    if (refusal) {
        size_t g = governing_.current();
        if ((refusal->multi_needed || refusal->single_needed) && g != Governing::none) {
            Want& want = wants.try_emplace(g, Want{.domain = governing_.domain()}).first->second;
            want.needed.multi = std::max(want.needed.multi, refusal->multi_needed);
            want.needed.single = std::max(want.needed.single, refusal->single_needed);
        } else {
            message(errors, size_t(item.line), refusal->text);
        }
    }
}

// Codes the script until no DOMAIN command must be widened; pass holds the
// last coding.
void code_script(const LineReader& lines, Settings& settings, std::optional<Pass>& pass) {
    // Each pass widens the DOMAIN commands whose values did not fit; values
    // never need less with more, so this ends.
    for (int round = 0; round < 4; ++round) {
        pass.emplace(settings);
        int number = 0;
        lines([&](std::string_view text) { pass->line(text, ++number); });
        pass->finish();
        if (pass->wants.empty() && !pass->seven_bit_late) break;
        settings.seven_bit = settings.seven_bit || pass->seven_bit_late;
        for (auto& [index, want] : pass->wants) {
            Settings::Widened& w =
                settings.widen
                    .try_emplace(index, Settings::Widened{want.domain, written_domain(want.domain)})
                    .first->second;
            w.coded.multi = std::max(w.coded.multi, want.needed.multi);
            w.coded.single = std::max(w.coded.single, want.needed.single);
        }
    }
}

} // namespace

ExportResult export_script(const LineReader& lines) {
    Settings settings;
    std::optional<Pass> pass;
    code_script(lines, settings, pass);
    ExportResult result;
    for (auto& [index, w] : settings.widen)
        result.warnings.push_back(
            {size_t(w.domain.line), fields_text(w.domain) + " coded as " +
                                        fields_text(widened(w.domain, w.coded)) +
                                        " so that the values after it fit"});
    result.warnings.insert(result.warnings.end(), pass->warnings.begin(), pass->warnings.end());
    result.errors = std::move(pass->errors);
    if (pass->left_out)
        result.warnings.push_back({0, std::to_string(pass->left_out) + " more messages"});
    if (result.errors.empty()) result.bytes = std::move(pass->bytes);
    return result;
}

std::vector<RawInstruction> raw_instructions(const LineReader& lines) {
    Settings settings;
    std::optional<Pass> pass;
    code_script(lines, settings, pass);
    std::vector<RawInstruction> out;
    auto span = pass->raw_spans.begin();
    Decoder decoder(pass->bytes);
    Instruction in;
    while (span != pass->raw_spans.end() && decoder.next(in)) {
        while (span != pass->raw_spans.end() && in.offset >= span->end) ++span;
        if (span != pass->raw_spans.end() && in.offset >= span->start)
            out.push_back({span->line, std::move(in)});
    }
    return out;
}

ExportResult export_script(std::span<const std::string_view> lines) {
    return export_script([&](const std::function<void(std::string_view)>& line) {
        for (std::string_view text : lines) line(text);
    });
}

std::vector<uint8_t> line_bytes(std::string_view line, bool seven_bit) {
    ParsedScript script = parse_script(std::span<const std::string_view>(&line, 1));
    std::vector<uint8_t> bytes;
    Encoder encoder(seven_bit ? Coding::seven_bit : Coding::eight_bit);
    for (const ScriptItem& item : script.items) {
        if (item.kind == ScriptItem::Kind::raw) encoder.raw(item.raw, bytes);
        if (item.kind == ScriptItem::Kind::note) encoder.note(item.note, bytes);
    }
    return bytes;
}

} // namespace naplps
