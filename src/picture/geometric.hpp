#pragma once
#include "picture/script_reader.hpp"

#include <cstdint>

struct App;

// Handlers of the keywords that draw figures. While playback collects, they
// draw nothing and put the figure's vertices into the point list instead,
// with the lines where it starts and ends; the current point moves the same
// either way. Each returns the type of the token that ended its points.
Token cmd_set_point(App& app, int16_t relative);
Token cmd_point(App& app, int16_t relative);
Token cmd_line(App& app, int16_t relative);
Token cmd_set_line(App& app, int16_t relative);
Token cmd_arc(App& app, int16_t relative);
Token cmd_set_arc(App& app, int16_t relative);
Token cmd_rect(App& app, int16_t relative);
Token cmd_set_rect(App& app, int16_t relative);
Token cmd_poly(App& app, int16_t relative);
Token cmd_set_poly(App& app, int16_t relative);
Token cmd_type(App& app, int16_t relative);
