#pragma once
#include "picture/script_reader.hpp"

#include <cstdint>

struct PlayContext;

// A colour component of SETCOLOR: the number text as a decimal real number
// times 2, truncated toward zero and kept to 16 bits.
int16_t colour_level(const char* number);
// The colour level of the number the reader read last.
int16_t token_colour_level(const ScriptReader& r);

// Handlers of the keywords that change the picture state only. Each takes
// the relative flag (ignored) and returns the type of the token that ended
// its operands.
Token cmd_setcolor(PlayContext& play, bool relative);
Token cmd_selectcolor(PlayContext& play, bool relative);
Token cmd_reset(PlayContext& play, bool relative);
Token cmd_nsr(PlayContext& play, bool relative);
Token cmd_domain(PlayContext& play, bool relative);
Token cmd_texture(PlayContext& play, bool relative);
Token cmd_text(PlayContext& play, bool relative);
Token cmd_small(PlayContext& play, bool relative);
Token cmd_medium(PlayContext& play, bool relative);
Token cmd_normal(PlayContext& play, bool relative);
Token cmd_wheight(PlayContext& play, bool relative);
Token cmd_wsize(PlayContext& play, bool relative);
Token cmd_scrollon(PlayContext& play, bool relative);
Token cmd_scrolloff(PlayContext& play, bool relative);
// Keywords accepted without effect.
Token cmd_ignored(PlayContext& play, bool relative);
