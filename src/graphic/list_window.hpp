#pragma once
#include "platform/screen.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <cstdint>
#include <string>
#include <string_view>

struct App;

enum class ListState : int16_t { closed, open, redrawing };
enum class ListPlace : int16_t { top, bottom };

// The script list window; kept for the whole run.
struct ListWindowState {
    ListState state = ListState::closed;
    ListPlace place = ListPlace::top;        // where it opens next
    ListPlace opened_place = ListPlace::top; // where it stands while open
    Rect window{};                           // its pixels, title row included
    Popup popup;
};

// What part of the list window a pixel lies in.
enum ListRegion { region_none, region_title, region_upper, region_lower, region_close };

// Line n as the window shows it: its number and hidden mark when line
// numbers are on, "<b>" and "<k>" on the range marks, then its text, 64
// columns in all.
std::string list_line(App& app, int16_t n);

// The key reader while the window is on: opens the window if it is closed,
// shows the ten lines round the current line unless a key is waiting, and
// reads a key with the pointer tracked.
int list_window_read(App& app);

// Closes the window if it is open; the picture is drawn again where it stood
// unless the window is to open again in the same place.
void list_window_close(App& app);

// The drawing area, or the part of it the open window leaves uncovered.
Rect drawing_clip(const App& app);

ListRegion list_window_region(const App& app, int16_t x, int16_t y);

// Moves the window to the other end of the screen at the next key read.
void list_window_variant(App& app);

// The key "\\": the window on or off.
void list_window_toggle(App& app);
