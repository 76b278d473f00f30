#pragma once
#include "picture/script_reader.hpp"

#include <cstdint>

struct App;

// Handlers of the keywords that change the picture state only. Each takes
// the relative flag (ignored) and returns the type of the token that ended
// its operands.
Token cmd_setcolor(App& app, int16_t relative);
Token cmd_selectcolor(App& app, int16_t relative);
Token cmd_reset(App& app, int16_t relative);
Token cmd_nsr(App& app, int16_t relative);
Token cmd_domain(App& app, int16_t relative);
Token cmd_texture(App& app, int16_t relative);
Token cmd_text(App& app, int16_t relative);
Token cmd_small(App& app, int16_t relative);
Token cmd_medium(App& app, int16_t relative);
Token cmd_normal(App& app, int16_t relative);
Token cmd_wheight(App& app, int16_t relative);
Token cmd_wsize(App& app, int16_t relative);
Token cmd_scrollon(App& app, int16_t relative);
Token cmd_scrolloff(App& app, int16_t relative);
// Keywords accepted without effect.
Token cmd_ignored(App& app, int16_t relative);
