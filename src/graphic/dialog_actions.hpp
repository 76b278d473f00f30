#pragma once

struct App;

// The dialogs as graphic mode opens them (from the menu, the panel's boxes
// and keys), with what the panel shows afterwards.
void open_colour_editor(App& app);
void open_pel_size_editor(App& app);
void open_texture_editor(App& app);
void open_define_menu(App& app);
void open_help(App& app);
void open_clear_screen_list(App& app);
void open_wait_list(App& app);
