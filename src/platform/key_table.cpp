/*
 * Finds a key's fixed slot by arithmetic alone and reads or replaces the NUL-padded text there.
 */
#include "platform/key_table.hpp"

#include <algorithm>
#include <cstring>

size_t key_offset(int key) {
    // Key 20 starts at 16 * 19 = 304 and ends where key 21 starts, at 320.
    return key < first_short_key ? 16 * static_cast<size_t>(key - 1)
                                 : 320 + 6 * static_cast<size_t>(key - first_short_key);
}

size_t key_room(int key) {
    return key < first_short_key ? 15 : 5;
}

std::string key_text(const KeyTable& table, int key) {
    const char* start = reinterpret_cast<const char*>(table.data() + key_offset(key));
    return std::string(start, strnlen(start, key_room(key)));
}

void set_key_text(KeyTable& table, int key, std::string_view text) {
    uint8_t* entry = table.data() + key_offset(key);
    // Clearing the whole slot first leaves no tail of a longer old text and keeps the final NUL.
    std::memset(entry, 0, key_room(key) + 1);
    std::memcpy(entry, text.data(), std::min(text.size(), key_room(key)));
}
