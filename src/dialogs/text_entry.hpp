#pragma once
#include "ui/popup.hpp"

#include <optional>
#include <string>

struct DialogSession;

// The prompt's pop-up: the bottom three rows, without an outline.
constexpr PopupPlace text_entry_place{0, 22, 80, 3, 0, 0};

// Room for a text and its end, as the text store of graphic mode keeps it.
constexpr size_t text_store_size = 256;

// The prompt line at the bottom of the screen: reads a line of text with the
// console's own function keys in force, cut to what a TYPE line holds (a
// double-byte character kept whole). None when Ctrl-C abandoned it.
std::optional<std::string> text_prompt(DialogSession& s);
