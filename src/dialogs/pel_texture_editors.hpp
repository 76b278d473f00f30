#pragma once

#include "dialogs/dialog_lines.hpp"

struct App;
struct PictureState;

// The pel size dialog: pointing sets the pel size, Return writes it as a
// DOMAIN line.
void pel_size_editor(App& app);
// The texture dialog: pattern, highlight, line style and mask size, written
// as a TEXTURE line.
void texture_editor(App& app);

// Write the work copy's pel size or texture into the script (replacing a
// line of the same kind on the current line) and into the picture state,
// unless the state has them already.
void emit_domain(App& app, const PictureState& work,
                 LinePlacement placement = LinePlacement::replace_same_kind);
void emit_texture(App& app, const PictureState& work,
                  LinePlacement placement = LinePlacement::replace_same_kind);

// The texture with each value brought into what the dialogs offer (pattern
// 0-7, highlight 0-1, line style 0-3, mask 0-255 each), the nearest where a
// script set one outside: what they show is what they may write.
PictureState texture_in_range(const PictureState& p);
