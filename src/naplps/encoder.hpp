#pragma once
#include "naplps/machine.hpp"
#include "naplps/pen.hpp"
#include "naplps/script.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The bytes of script items. The encoder runs every byte it writes through
// a machine, so it always knows the code tables in force and writes a shift
// or a designation only where a set is not at hand. It is a value: import
// copies it to try a coding.
namespace naplps {

enum class Coding : uint8_t {
    eight_bit, // PDIs in columns 10-15, C1 controls as one byte (the canonical coding)
    seven_bit, // SO and SI between text and PDIs, C1 controls as ESC Fe
};

// Why a command could not be coded.
struct Refusal {
    std::string text;
    // A value finer than the domain carries: the multi-value or single-value
    // length that would carry it (0: none asks for more).
    uint8_t multi_needed = 0, single_needed = 0;
};

class Encoder {
  public:
    explicit Encoder(Coding coding) : coding_(coding) {}

    // Appends the bytes of a command; a refusal leaves the encoder and out as
    // they were.
    // Warnings tell what was coded otherwise than written.
    std::optional<Refusal> command(const Command& c, std::vector<uint8_t>& out,
                                   std::vector<std::string>& warnings);
    // The bytes of a coding note's items.
    void note(std::span<const NoteItem> items, std::vector<uint8_t>& out);
    // Bytes as they are.
    void raw(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

    const Machine& machine() const { return machine_; }
    Coding coding() const { return coding_; }

  private:
    void put(uint8_t b, std::vector<uint8_t>& out);
    void put_c1(uint8_t code, std::vector<uint8_t>& out);
    uint8_t reach(GSet set, std::vector<uint8_t>& out);
    void designate(GSet set, std::vector<uint8_t>& out);
    void character(GSet set, uint8_t code, uint8_t code2, std::vector<uint8_t>& out);
    std::optional<Refusal> control(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> cursor(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> position(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> definition(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> characters(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> text(const Command& c, std::vector<uint8_t>& out);
    std::optional<Refusal> pdi_command(const Command& c, std::vector<uint8_t>& out,
                                       std::vector<std::string>& warnings);
    std::optional<Refusal> after_nsr(const Command& c, std::vector<uint8_t>& out,
                                     std::vector<std::string>& warnings);
    void pdi(uint8_t opcode, std::span<const uint8_t> data, std::vector<uint8_t>& out);

    Machine machine_;
    Pen pen_;
    Coding coding_;
    bool after_bare_nsr_ = false; // the next two bytes could be taken as NSR's cursor
};

} // namespace naplps
