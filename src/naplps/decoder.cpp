/*
 * Groups the steps that the machine reports for each byte into instructions. A PDI stays open in
 * pdi_ while its data arrives, and a step of another kind, or the end of the stream, closes it.
 * Finished instructions queue in ready_, from which next hands them out in stream order.
 */
#include "naplps/decoder.hpp"

namespace naplps {

namespace {

Kind kind_of(Step s) {
    switch (s) {
    case Step::opcode: return Kind::pdi;
    case Step::data: return Kind::data;
    case Step::ignored: return Kind::ignored;
    case Step::character: return Kind::character;
    case Step::control: return Kind::control;
    case Step::shift: return Kind::shift;
    case Step::designation: return Kind::designation;
    case Step::null: break;
    }
    return Kind::null;
}

} // namespace

bool Decoder::next(Instruction& out) {
    // A byte may complete no instruction or several, so bytes are fed until the queue holds
    // something.
    while (ready_.empty()) {
        if (at_ < bytes_.size()) {
            machine_.feed(bytes_[at_], static_cast<uint32_t>(at_));
            ++at_;
        } else if (!finished_) {
            machine_.finish(static_cast<uint32_t>(at_));
            finished_ = true;
        } else {
            return false;
        }
        for (const StepInfo& s : machine_) take(s);
        // The last PDI has no later step to close it.
        if (finished_) close_pdi();
    }
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

// With an opcode at offset 10, data at 11, an ignored byte at 12 and data at 13, the PDI gets
// length 14 - 10 = 4 and is marked interrupted. If another opcode came at 13 instead, its length
// would stay 2 and the ignored byte would become an instruction of its own.
void Decoder::take(const StepInfo& s) {
    switch (s.step) {
    case Step::opcode:
        close_pdi();
        pdi_ = Instruction{};
        pdi_.kind = Kind::pdi;
        pdi_.offset = s.start;
        pdi_.length = 1;
        pdi_.code = s.code;
        pdi_.slot = s.slot;
        pdi_.domain = machine_.sets().domain;
        pdi_open_ = true;
        return;
    case Step::data:
        // Data without an open PDI leaves the switch and is pushed as a separate instruction.
        if (!pdi_open_) break;
        if (!held_ignored_.empty()) pdi_.interrupted = true;
        held_ignored_.clear();
        pdi_.data.push_back(s.code);
        pdi_.length = s.end - pdi_.offset;
        return;
    case Step::ignored:
        if (!pdi_open_) break;
        held_ignored_.push_back(s);
        return;
    default: break;
    }
    close_pdi();
    push(s, kind_of(s.step));
}

void Decoder::close_pdi() {
    // The PDI goes first, as the held bytes came after its last data.
    if (pdi_open_) ready_.push_back(std::move(pdi_));
    pdi_open_ = false;
    for (const StepInfo& s : held_ignored_) push(s, Kind::ignored);
    held_ignored_.clear();
}

void Decoder::push(const StepInfo& s, Kind kind) {
    Instruction& in = ready_.emplace_back();
    in.kind = kind;
    in.offset = s.start;
    in.length = s.end - s.start;
    in.code = s.code;
    in.code2 = s.code2;
    in.set = s.set;
    in.slot = s.slot;
    in.args = s.args;
    in.arg_count = s.arg_count;
    in.escape_coded = s.escape_coded;
}

std::vector<Instruction> decode(std::span<const uint8_t> bytes) {
    std::vector<Instruction> all;
    Decoder decoder(bytes);
    Instruction in;
    while (decoder.next(in)) all.push_back(std::move(in));
    return all;
}

} // namespace naplps
