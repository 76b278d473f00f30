#pragma once
#include "platform/screen.hpp"

#include <cstdint>
#include <optional>

struct PointerShape;
struct Ui;

// Where a dialog's pop-up stands and how it is painted.
struct PopupPlace {
    int16_t column = 0, row = 0;   // top-left text cell
    int16_t width = 0, height = 0; // in text cells
    uint8_t fill_colour = 0;
    uint8_t frame_colour = 7; // no outline when it equals the fill colour
};

// One dialog's pop-up record; while it is open, what lay under it.
struct Popup {
    PopupPlace place;
    std::optional<ScreenArea> save; // none while closed, or when nothing could be saved
    Popup* previous = nullptr;      // the top of the stack when this one opened
};

// The open pop-ups, on top of the whole screen, which is never opened or
// closed: placing relative to the top with no dialog open places absolutely.
struct PopupStack {
    Popup whole_screen{{0, 0, 80, 25, 0, 0}, std::nullopt, nullptr};
    Popup* top = &whole_screen;
    // What the system can still give for save areas.
    size_t memory_free = SIZE_MAX;

    PopupStack() = default;
    PopupStack(const PopupStack&) = delete;
    PopupStack& operator=(const PopupStack&) = delete;
};

// Bytes of the save area asked for a pop-up of width x height cells: 16-byte
// units of 4 (w + 1) (h + 1) + ceiling (4 w (h + 1) / 16), which is more than
// the cells and plane bytes need.
size_t popup_save_size(int16_t width, int16_t height);

// Saves what lies under the pop-up, paints its area and outline, and puts it
// on top of the stack. Returns 1.
int popup_open(PopupStack& stack, Screen& screen, Popup& popup);
// Restores what lay under the top pop-up and takes it off the stack.
void popup_close(PopupStack& stack, Screen& screen);

// Opens a pop-up for the scope's lifetime, so every open has its close, also
// when Ctrl-C unwinds through a dialog.
class PopupScope {
  public:
    PopupScope(Ui& ui, Popup& popup);
    ~PopupScope();
    PopupScope(const PopupScope&) = delete;
    PopupScope& operator=(const PopupScope&) = delete;

  private:
    Ui& ui_;
};

// 1 when (x, y) lies in the rectangle, edges included.
int point_in_rect(const Rect& rect, int16_t x, int16_t y);

// The bracket of every dialog: the pointer hidden and the default arrow
// installed, the pop-up opened; at the end the pop-up closed, the kept shape
// back and the pointer shown. The dialog shows the pointer once it has drawn.
class DialogScope {
  public:
    DialogScope(Ui& ui, Popup& popup);
    ~DialogScope();
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

  private:
    Ui& ui_;
    const PointerShape* kept_shape_;
    std::optional<PopupScope> popup_;
};
