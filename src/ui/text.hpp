#pragma once
#include "core/geometry.hpp"

#include <string>
#include <string_view>

struct Console;
struct Ui;

// Writes on the text layer (the console of graphic mode): texts at a cell,
// in normal or reverse video.

enum class Video { normal, reverse };

// The console cursor to a text cell (both from 0), absolutely or relative to
// the top pop-up.
void locate(Console& con, int16_t column, int16_t row);
void popup_locate(Ui& ui, int16_t column, int16_t row);

void put_label(Ui& ui, std::string_view text, Video video);

// A text at a cell of the top pop-up.
void text_at(Ui& ui, Cell cell, std::string_view text, Video video = Video::normal);

// Formatted text straight to the text layer (escape sequences placing it).
void text_printf(Ui& ui, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A line made exactly width columns wide: tabs to the next multiple of 8,
// control characters as "^" and the character plus 64, double-byte
// characters kept whole (one that does not fit ends the copy), spaces after.
std::string expand_line(std::string_view text, int width);
