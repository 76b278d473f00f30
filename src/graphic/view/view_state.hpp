#pragma once
#include "core/geometry.hpp"
#include "render/screen_view.hpp"
#include "ui/popup.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// Where the pick marker was drawn, so that it can be erased there.
struct PickMarker {
    bool shown = false;
    int16_t x = 0, y = 0; // screen pixels
};

enum class ListState : int16_t { closed, open, redrawing };
enum class ListPlace : int16_t { top, bottom };

// The script list window; kept for the whole run. It is wanted from the key
// "\\" until the next, and opens lazily at the next key read.
struct ListWindowState {
    bool wanted = false;
    ListState state = ListState::closed;
    ListPlace place = ListPlace::top;        // where it opens next
    ListPlace opened_place = ListPlace::top; // where it stands while open
    Rect window{};                           // its pixels, title row included
    Popup popup;
};

// The panel's point counts as show_point_counts found them.
struct PointCounts {
    int16_t point_count, insert_index, line;
    char merge, relative, pen, at_last;
};

// The drawing area showing the picture rendered (Tab) instead of its
// skeleton: the picture as last rendered and the script's edits it shows;
// while marks are drawn over it, what the drawing area held before them, so
// that the back colour uncovers the picture instead of painting it over.
struct RenderedView {
    bool on = false;
    ScreenPicture picture;
    uint32_t script_edits = 0;
    int marking = 0; // drawings under way, nested
    std::vector<uint8_t> before;
};

// What graphic mode shows besides the picture and keeps between entries.
struct GraphicView {
    PickMarker marker;
    ListWindowState list_window;
    RenderedView rendered;
    // While an operation on many figures holds the point counts, they are
    // shown once when it ends, as the last figure left them.
    int counts_held = 0;
    std::optional<PointCounts> counts_due;
};
