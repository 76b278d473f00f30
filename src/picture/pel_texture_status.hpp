#pragma once

struct Console;
struct PictureState;

// The picture state's texture (pattern, highlight, line style) and pel size
// in the graphic editor's side panel.
void show_texture(Console& console, const PictureState& p);
void show_pel_size(Console& console, const PictureState& p);
