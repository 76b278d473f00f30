#pragma once
#include "ui/input.hpp"

#include <functional>

struct Menu;
struct Ui;

// What a mode's handler answers: go on with the next event, or leave.
enum class Answer { stay, leave };

// A mode of graphic mode or of a dialog: how it waits for input (one of the
// waits of input.hpp), what it does with each event, the menu the right
// strip shows while it is the top mode with one, what it does once it is on
// top before its first event, and what it draws again over the picture when
// that is redrawn while it runs. A handler runs another mode on top of its
// own with run_modal, which returns when that one leaves.
struct Mode {
    std::function<Event()> read;
    std::function<Answer(const Event&)> handle;
    const Menu* menu = nullptr;
    std::function<void()> start = nullptr;
    std::function<void()> redraw = nullptr;
};

// The bounds of one user action: all that one event makes a mode do to the
// script. run_modal begins one before each event a mode handles and commits
// it after; around a mode it runs on top, it commits the action of the
// handler that runs it and begins a new one when the mode leaves, so actions
// never nest. Graphic mode gives its script writer's; none: nothing to mark.
struct ActionBoundary {
    std::function<void()> begin, commit;
};

// Runs the mode on top of the ones running until its handler leaves. The
// mode running at that level may be replaced meanwhile (replace_mode): the
// one in its place then goes on.
void run_modal(Ui& ui, Mode& mode);

// Puts a mode in the place of a running one (the editing modes of graphic
// mode take turns so); nothing when old is not running.
void replace_mode(Ui& ui, Mode& old, Mode& now);

// Whether the mode is running, on top or below.
bool is_running(const Ui& ui, const Mode& mode);

// The top mode running, and the one below it; none when none runs.
Mode* top_mode(const Ui& ui);
Mode* mode_below(const Ui& ui, const Mode& mode);
