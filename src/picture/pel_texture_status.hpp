#pragma once

struct App;

// The picture state's texture (pattern, highlight, line style) and pel size
// in the graphic editor's side panel.
void show_texture(App& app);
void show_pel_size(App& app);
