#pragma once
#include "core/status.hpp"
#include "picture/script_reader.hpp"

#include <cstdint>
#include <span>

struct Interpreter;
struct PlayContext;

// A keyword handler reads its own operands and returns the type of the token
// that ended them: with Token::word the token buffer already holds the next
// keyword. relative: its points are displacements.
using KeywordHandler = Token (*)(PlayContext& play, bool relative);

constexpr uint8_t keyword_relative = 1;  // points are displacements
constexpr uint8_t keyword_attribute = 2; // changes picture state only
constexpr uint8_t keyword_anchor = 4;    // begins with an absolute point

// Figure kinds; also the graphic editor's tool codes.
constexpr int8_t kind_none = 0; // attribute keywords make no figure
constexpr int8_t kind_set_point = 0;
constexpr int8_t kind_line = 1;
constexpr int8_t kind_arc_outline = 2;
constexpr int8_t kind_arc_filled = 3;
constexpr int8_t kind_rect_outline = 4;
constexpr int8_t kind_rect_filled = 5;
constexpr int8_t kind_poly_outline = 6;
constexpr int8_t kind_poly_filled = 7;
constexpr int8_t kind_text = 8;
constexpr int8_t kind_point = 9;
constexpr int8_t kind_field = 10;

struct Keyword {
    const char* name;
    KeywordHandler handler;
    int8_t kind;
    uint8_t flags;
};

// The keyword table in ascending byte order of the names.
std::span<const Keyword> keyword_table();

// The entry whose name is exactly name (uppercase), or none.
const Keyword* find_keyword(const char* name);

// The entry of the word the reader read last, or none.
const Keyword* token_keyword(const ScriptReader& r);

// Makes the current line the line before the nearest command with the anchor
// flag, searching backward from line from to line stop: done; none when
// there is none; error when from is below 1.
Status find_figure_start(const Interpreter& in, int16_t from, int16_t stop);
