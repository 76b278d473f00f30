#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Where the buffer keeps the texts of its lines: packed into blocks of 64 KB,
// each in a slot of its size rounded up to 4 bytes (8 at the least), without
// the heap's header and rounding for every line (a 40-byte line took 64 bytes
// of heap). A slot
// given back is taken again by the next text of its size; the blocks go back
// when the store is emptied. A text longer than the largest slot has a heap
// block of its own.
class TextStore {
  public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    ~TextStore();

    // Room for size bytes; none when memory is exhausted.
    char* take(size_t size);
    // A slot taken for size bytes, free again.
    void give_back(char* slot, size_t size);
    // Every slot is free again and the blocks go: only when no text is kept.
    void clear();

  private:
    static constexpr size_t unit = 4;
    static constexpr size_t smallest_slot = 8; // room for the link of a free slot
    static constexpr size_t largest_slot = 512;
    static constexpr size_t block_size = 64 * 1024;

    static size_t slot_size(size_t size);
    char* carve(size_t bytes);
    void free_slot(char* slot, size_t bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* unused_ = nullptr; // the rest of the last block
    size_t unused_size_ = 0;
    std::array<char*, largest_slot / unit + 1> free_{}; // by slot size / unit
};
