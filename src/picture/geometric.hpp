#pragma once
#include "picture/script_reader.hpp"

#include <cstdint>

struct PlayContext;

// Handlers of the keywords that draw figures. While playback collects, they
// draw nothing and put the figure's vertices into the point list instead,
// with the lines where it starts and ends; the current point moves the same
// either way. Each returns the type of the token that ended its points.
Token cmd_set_point(PlayContext& play, bool relative);
Token cmd_point(PlayContext& play, bool relative);
Token cmd_line(PlayContext& play, bool relative);
Token cmd_set_line(PlayContext& play, bool relative);
Token cmd_arc(PlayContext& play, bool relative);
Token cmd_set_arc(PlayContext& play, bool relative);
Token cmd_rect(PlayContext& play, bool relative);
Token cmd_set_rect(PlayContext& play, bool relative);
Token cmd_poly(PlayContext& play, bool relative);
Token cmd_set_poly(PlayContext& play, bool relative);
Token cmd_type(PlayContext& play, bool relative);
