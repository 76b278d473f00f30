#pragma once
#include "core/geometry.hpp"

#include <functional>
#include <optional>
#include <string>

struct PointerShape;
struct Ui;

// One thing the user did: a key (a left click reads as Return, a right click
// as BS) with where the pointer was when it was taken.
struct Event {
    int key = 0;
    Pixel at;
};

// How a wait follows the pointer until a key comes. Hooks left out do nothing.
struct Tracking {
    // Before the first poll.
    std::function<void()> start;
    // The pointer shape wanted at a position, given the one in force when the
    // wait began (which comes back when it ends); none: shapes are left alone.
    std::function<const PointerShape*(const PointerShape* waiting_shape, Pixel at)> shape_at;
    // A poll that found no key, with the buttons held; may make a key itself.
    std::function<std::optional<int>(Pixel at, int buttons)> poll;
    // A key was taken from the keyboard (not one the poll made).
    std::function<void()> key_taken;
    // Whether the event is a key that only moves the pointer or the cursor
    // (done here): the wait then goes on.
    std::function<bool(const Event&)> moves;
    // The event is about to be handed over.
    std::function<void(const Event&)> arrived;
    // Whether a turn of the wheel is a key (key_wheel_up or key_wheel_down,
    // one for the notches of a poll); else it is dropped, as is a turn
    // before the wait began.
    bool wheel = false;
};

// Waits for one key or click, polling the pointer as the tracking says
// while none is waiting. Every key and click graphic mode and its dialogs
// act on is read here.
Event wait_event(Ui& ui, const Tracking& tracking);

// One key, without looking at the pointer (the letter after ESC).
int wait_key(Ui& ui);

// Puts a key back: the next wait takes it first.
void unget_key(Ui& ui, int key);

// Whether a key is waiting, without taking it.
bool key_waiting(Ui& ui);

// Where the pointer is, and the buttons held (bit 0 left, bit 1 right).
Pixel pointer_at(Ui& ui);
int pointer_buttons(Ui& ui, Pixel& at);

// A line typed at the text cursor, up to its Return; false when Ctrl-C
// abandoned it. At most 254 characters are kept.
bool read_typed_line(Ui& ui, std::string& line);
