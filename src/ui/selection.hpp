#pragma once
#include "ui/input.hpp"
#include "ui/text.hpp"

#include <functional>
#include <vector>

struct Ui;

// The key protocol every selection dialog shares.

// Steps 2 to 4: waits for a key and reads the pointer; a pointer key moves
// the pointer 16 pixels its way (vertical moves by what vertical_step gives
// for the position read, when it is set) and keys of 0x80 and above are
// passed over.
using VerticalStep = std::function<int16_t(Pixel at)>;
Tracking dialog_tracking(Ui& ui, VerticalStep vertical_step = nullptr);
Event dialog_event(Ui& ui, const VerticalStep& vertical_step = nullptr);

// DEL, ESC and "E": the keys that leave every dialog without writing.
bool leaves_dialog(int key);

// Arm, then confirm: a first Return on an item arms it (shows it in reverse
// video), a second Return on the armed item confirms it; BS disarms.
struct Selection {
    int armed = -1; // none
    std::function<void(int item, Video video)> show;
};

// A Return on these items, in turn: the first that is armed is confirmed
// (returned); every other one is armed in place of the one armed before.
int arm_or_confirm(Selection& selection, const std::vector<int>& items);

// BS: the armed item shown normally again and disarmed; false when nothing
// was armed.
bool disarm(Selection& selection);

// A selection dialog: the items under a pointer position (several may share
// a pixel line), how an item is shown, and what the dialog does besides the
// protocol: on a Return that confirmed nothing, and on other keys.
struct DialogItems {
    std::function<std::vector<int>(Pixel at)> items_at;
    std::function<void(int item, Video video)> show;
    std::function<void(Pixel at)> after_return = nullptr;
    std::function<void(int key)> other_key = nullptr;
};

// Runs the protocol: Return arms or confirms, Space confirms the armed item,
// BS disarms; DEL, ESC and "E" leave, as do Space and BS with nothing armed.
// Returns the confirmed item, or -1 when the dialog was left.
int dialog_select(Ui& ui, const DialogItems& items);
