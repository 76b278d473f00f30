#include "buffer/text_store.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

size_t round_up(size_t size, size_t unit) {
    return (size + unit - 1) / unit * unit;
}

// A free slot holds the next free slot of its size in its first bytes.
char* next_of(char* slot) {
    char* next;
    std::memcpy(&next, slot, sizeof next);
    return next;
}

void set_next(char* slot, char* next) {
    std::memcpy(slot, &next, sizeof next);
}

} // namespace

size_t TextStore::slot_size(size_t size) {
    return std::max(round_up(size, unit), smallest_slot);
}

TextStore::~TextStore() {
    clear();
}

char* TextStore::take(size_t size) {
    const size_t bytes = slot_size(size);
    if (bytes > largest_slot) return new (std::nothrow) char[size];
    if (char* slot = free_[bytes / unit]) {
        free_[bytes / unit] = next_of(slot);
        return slot;
    }
    return carve(bytes);
}

void TextStore::give_back(char* slot, size_t size) {
    if (!slot) return;
    const size_t bytes = slot_size(size);
    if (bytes > largest_slot) {
        delete[] slot;
        return;
    }
    free_slot(slot, bytes);
}

void TextStore::clear() {
    blocks_.clear();
    unused_ = nullptr;
    unused_size_ = 0;
    free_.fill(nullptr);
}

// From the rest of the last block, or a new one; what is left of a block too
// short for the slot becomes a free slot of its own size.
char* TextStore::carve(size_t bytes) {
    if (unused_size_ < bytes) {
        std::unique_ptr<char[]> block(new (std::nothrow) char[block_size]);
        if (!block) return nullptr;
        if (unused_size_ >= smallest_slot) free_slot(unused_, unused_size_);
        unused_ = block.get();
        unused_size_ = block_size;
        blocks_.push_back(std::move(block));
    }
    char* slot = unused_;
    unused_ += bytes;
    unused_size_ -= bytes;
    return slot;
}

void TextStore::free_slot(char* slot, size_t bytes) {
    set_next(slot, free_[bytes / unit]);
    free_[bytes / unit] = slot;
}
