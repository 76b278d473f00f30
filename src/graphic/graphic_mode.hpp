#pragma once

struct App;

// The drawing editor, entered by xa and xi with the current line set: new
// lines go after it. Returns when the user leaves.
void graphic_mode(App& app);

// What one key of the main loop does (letters already upper case).
void graphic_dispatch(App& app, int key);

// The leaving rows of the menu: " T:Test " (normal view, macro T, no palette
// refresh on the next first turn) and " .:END  " (macro E).
void leave_for_test(App& app);
void leave_for_end(App& app);

// The entry steps again: text entry redraws the layout after the console
// was used for typing.
void graphic_reenter(App& app);
