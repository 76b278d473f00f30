#pragma once
#include "graphic/menus.hpp"

#include <cstdint>

struct App;

// Text rows and columns of the console, from 1. A row covers 16 pixel rows.
constexpr int16_t menu_column = 73;

// The left panel and the right strip: black, framed in colour 7.
void draw_panel_frames(App& app);

void menu_show(App& app, const MenuTable& table);
void menu_row(App& app, int row, bool highlighted);
void menu_by_key(App& app, int key);
void menu_run(App& app, int row);
void menu_for_mode(App& app);
void tool_highlights(App& app);
void view_status(App& app);
void point_status(App& app);
void pick_status(App& app);
void panel_click(App& app, int16_t x, int16_t y);

// The options of the strip that only change the view status.
void toggle_aid_mode(App& app);
void toggle_cont_mode(App& app);
