#pragma once

struct GraphicSession;

// The dialogs as graphic mode opens them (from the menu, the panel's boxes
// and keys), with what the panel shows afterwards.
void open_colour_editor(GraphicSession& s);
void open_pel_size_editor(GraphicSession& s);
void open_texture_editor(GraphicSession& s);
void open_define_menu(GraphicSession& s);
void open_help(GraphicSession& s);
void open_clear_screen_list(GraphicSession& s);
void open_wait_list(GraphicSession& s);
