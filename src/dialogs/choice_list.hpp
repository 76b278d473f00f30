#pragma once
#include <span>
#include <string_view>

struct DialogSession;

// A list of choices, each putting one script line after the current line.
// The label and the title are texts of the catalog.
struct ChoiceItem {
    const char* label;
    std::string_view line; // ends in "\n"
};
struct ChoiceList {
    const char* title;
    std::span<const ChoiceItem> items;
};

extern const ChoiceList clear_screen_list; // " O:Cls  "
extern const ChoiceList wait_list;         // " W:Wait "

// Shows the list beside the menu strip and, when an item is confirmed,
// inserts its line after the current line.
void choice_list(DialogSession& s, const ChoiceList& list);
