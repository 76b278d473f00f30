#include "naplps/encoder.hpp"
#include "naplps/naplps.hpp"
#include "naplps/number_text.hpp"

#include <map>

namespace naplps {

namespace {

constexpr uint8_t op_reset = 0x20, nsr = 0x1F;

// Which DOMAIN command sets the operand lengths in force, as the codes of
// the script go by: none after NSR, a RESET of the domain or RAW bytes,
// and a stored macro's own DOMAIN only inside it.
class Governing {
  public:
    static constexpr size_t none = SIZE_MAX;
    size_t current() const { return current_; }

    void command(const Command& c, size_t index) {
        uint8_t code = c.form->code;
        if (c.form->form == Form::definition || code == 0x85) {
            end_definition();
            if (code == 0x80) begin_stored();
        } else if (c.form->form == Form::domain) {
            current_ = index;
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
        if (stored_) current_ = saved_;
        stored_ = false;
    }
    void begin_stored() {
        stored_ = true;
        saved_ = current_;
    }
    size_t current_ = none, saved_ = none;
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

struct Pass {
    std::vector<uint8_t> bytes;
    std::vector<Message> warnings, errors;
    std::map<size_t, Domain> wants; // DOMAIN commands that must carry more
};

Pass encode_items(const ParsedScript& script, const std::map<size_t, Domain>& widen) {
    Pass pass;
    Encoder encoder(script.seven_bit ? Coding::seven_bit : Coding::eight_bit);
    Governing governing;
    std::vector<std::string> warnings;
    for (size_t i = 0; i < script.items.size(); ++i) {
        const ScriptItem& item = script.items[i];
        if (item.kind == ScriptItem::Kind::raw) {
            encoder.raw(item.raw, pass.bytes);
            governing.raw();
            continue;
        }
        if (item.kind == ScriptItem::Kind::note) {
            encoder.note(item.note, pass.bytes);
            governing.note(item.note);
            continue;
        }
        auto w = widen.find(i);
        const Command& c = w != widen.end() ? widened(item.command, w->second) : item.command;
        governing.command(c, i);
        warnings.clear();
        std::optional<Refusal> refusal = encoder.command(c, pass.bytes, warnings);
        for (std::string& text : warnings)
            pass.warnings.push_back({size_t(item.line), std::move(text)});
        if (!refusal) continue;
        size_t g = governing.current();
        bool widenable = (refusal->multi_needed || refusal->single_needed) && g != Governing::none;
        if (!widenable) {
            pass.errors.push_back({size_t(item.line), refusal->text});
            continue;
        }
        Domain& want = pass.wants.try_emplace(g, Domain{}).first->second;
        want.multi =
            std::max<uint8_t>(want.multi, refusal->multi_needed ? refusal->multi_needed : 1);
        want.single =
            std::max<uint8_t>(want.single, refusal->single_needed ? refusal->single_needed : 1);
    }
    return pass;
}

} // namespace

ExportResult export_script(std::span<const std::string_view> lines) {
    ParsedScript script = parse_script(lines);
    ExportResult result;
    result.warnings = std::move(script.warnings);
    result.errors = std::move(script.errors);
    std::map<size_t, Domain> widen;
    Pass pass;
    // Each pass widens the DOMAIN commands whose values did not fit; values
    // never need less with more, so this ends.
    for (int round = 0; round < 4; ++round) {
        pass = encode_items(script, widen);
        if (pass.wants.empty()) break;
        for (auto& [index, want] : pass.wants) {
            Domain& w =
                widen.try_emplace(index, written_domain(script.items[index].command)).first->second;
            w.multi = std::max(w.multi, want.multi);
            w.single = std::max(w.single, want.single);
        }
    }
    for (auto& [index, d] : widen) {
        const Command& c = script.items[index].command;
        result.warnings.push_back({size_t(c.line), fields_text(c) + " coded as " +
                                                       fields_text(widened(c, d)) +
                                                       " so that the values after it fit"});
    }
    result.warnings.insert(result.warnings.end(), pass.warnings.begin(), pass.warnings.end());
    result.errors.insert(result.errors.end(), pass.errors.begin(), pass.errors.end());
    if (result.errors.empty()) result.bytes = std::move(pass.bytes);
    return result;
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
