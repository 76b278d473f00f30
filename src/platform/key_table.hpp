#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A key-assignment table in the layout of the function-key service: keys
// 1-20 (f1-f10, shift-f1-f10) 16 bytes each, then keys 21-31 (roll up, roll
// down, insert, delete, up, left, right, down, clear, help, home) 6 bytes each
// from byte 320; every entry is its text and a NUL.
constexpr size_t key_table_size = 386;
using KeyTable = std::array<uint8_t, key_table_size>;

constexpr int first_short_key = 21;
constexpr int last_key = 31;

// Where key n (1-31) starts in a table and how many text bytes it holds.
size_t key_offset(int key);
size_t key_room(int key);

std::string key_text(const KeyTable& table, int key);
void set_key_text(KeyTable& table, int key, std::string_view text);
