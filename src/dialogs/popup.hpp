#pragma once
#include "platform/screen.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct App;
struct Console;
struct PointerShape;

// Where a dialog's pop-up stands and how it is painted.
struct PopupPlace {
    int16_t column = 0, row = 0;   // top-left text cell
    int16_t width = 0, height = 0; // in text cells
    uint8_t fill_colour = 0;
    uint8_t frame_colour = 7; // no outline when it equals the fill colour
};

// The places of the dialogs built so far.
constexpr PopupPlace text_entry_place{0, 22, 80, 3, 0, 0};
constexpr PopupPlace choice_list_place{60, 5, 16, 1, 0, 7}; // height: items + 1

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
    PopupScope(PopupStack& stack, Screen& screen, Popup& popup);
    ~PopupScope();
    PopupScope(const PopupScope&) = delete;
    PopupScope& operator=(const PopupScope&) = delete;

  private:
    PopupStack& stack_;
    Screen& screen_;
};

// The console cursor to a text cell (both from 0), absolutely or relative to
// the top pop-up.
void locate(Console& con, int16_t column, int16_t row);
void popup_locate(Console& con, const PopupStack& stack, int16_t column, int16_t row);

enum class Video { normal, reverse };
void put_label(Console& con, std::string_view text, Video video);

// 1 when (x, y) lies in the rectangle, edges included.
int point_in_rect(const Rect& rect, int16_t x, int16_t y);

// The bracket of every dialog: the pointer hidden and the default arrow
// installed, the pop-up opened; at the end the pop-up closed, the kept shape
// back and the pointer shown. The dialog shows the pointer once it has drawn.
class DialogScope {
  public:
    DialogScope(App& app, Popup& popup);
    ~DialogScope();
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

  private:
    App& app_;
    const PointerShape* kept_shape_;
    std::optional<PopupScope> popup_;
};

// What the key protocol of a selection dialog asks of the dialog: the item
// under a pointer position (-1 for none), and an item written in a video.
struct DialogItems {
    std::function<int(int16_t x, int16_t y)> item_at;
    std::function<void(int item, Video video)> show;
};

// Steps 2 to 4 of the key protocol: waits for a key and reads the pointer;
// a pointer key moves the pointer 16 pixels its way (vertical moves by what
// vertical_step gives for the position read, when it is set) and keys of 0x80
// and above are passed over. Returns the first other key, (x, y) the pointer.
using VerticalStep = std::function<int16_t(int16_t x, int16_t y)>;
int dialog_key(App& app, int16_t& x, int16_t& y, const VerticalStep& vertical_step = nullptr);

// DEL, ESC and "E": the keys that leave every dialog without writing.
bool leaves_dialog(int key);

// Runs the shared key-and-pointer protocol with the pointer started at
// (start_x, start_y): a first Return on an item arms it, a second Return on
// it or Space confirms it, BS disarms; DEL, ESC and "E" leave. Returns the
// confirmed item, or -1 when the dialog was left.
int dialog_select(App& app, int16_t start_x, int16_t start_y, const DialogItems& items);
