/*
 * Turns keyboard, pointer and wheel input into single events. wait_event loops until it has a key:
 * one waiting on the keyboard goes first, and a round without one updates the pointer shape, then
 * asks the wheel or the poll hook to make one. The key then passes moves, which may swallow it,
 * and arrived before it is returned.
 */
#include "ui/input.hpp"

#include "core/interrupt.hpp"
#include "core/keys.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

Event wait_event(Ui& ui, const Tracking& t) {
    Platform& p = ui.platform;
    const PointerShape* waiting_shape = p.keyboard.pointer_shape;
    const PointerShape* shown = nullptr; // chosen on the first poll
    if (t.start) t.start();
    // The result is dropped on purpose: this read uses up earlier notches, which the first poll
    // would otherwise turn into a key.
    pointer_wheel(p);
    for (;;) {
        int key = 0;
        if (key_peek(p)) {
            if (t.key_taken) t.key_taken();
            key = key_wait(p);
        } else {
            Pixel at;
            const int buttons = pointer_read(p, at.x, at.y);
            if (t.shape_at) {
                const PointerShape* wanted = t.shape_at(waiting_shape, at);
                if (wanted != shown) {
                    if (wanted != p.keyboard.pointer_shape) pointer_set_shape(p, wanted);
                    shown = wanted;
                }
            }
            // Read even when t.wheel is false, so that unwanted notches do not pile up.
            const int notches = pointer_wheel(p);
            std::optional<int> made;
            if (notches && t.wheel)
                made = notches > 0 ? key_wheel_up : key_wheel_down;
            else if (t.poll)
                made = t.poll(at, buttons);
            if (!made) continue;
            key = *made;
        }
        // The position is read afresh, since a round that took a keyboard key has not polled the
        // pointer.
        const Event e{key, pointer_at(ui)};
        if (t.moves && t.moves(e)) continue;
        if (t.arrived) t.arrived(e);
        if (t.shape_at && p.keyboard.pointer_shape != waiting_shape)
            pointer_set_shape(p, waiting_shape);
        return e;
    }
}

int wait_key(Ui& ui) {
    return key_wait(ui.platform);
}

void unget_key(Ui& ui, int key) {
    key_unget(ui.platform, key);
}

bool key_waiting(Ui& ui) {
    return key_peek(ui.platform) != 0;
}

Pixel pointer_at(Ui& ui) {
    Pixel at;
    pointer_read(ui.platform, at.x, at.y);
    return at;
}

int pointer_buttons(Ui& ui, Pixel& at) {
    return pointer_read(ui.platform, at.x, at.y);
}

bool read_typed_line(Ui& ui, std::string& line) {
    try {
        const TypedLine typed = con_gets(ui.platform.console, line);
        // These endings still return true, with an empty line.
        if (typed == TypedLine::end_typed || typed == TypedLine::ended) line.clear();
        return true;
    } catch (const Interrupted&) {
        return false;
    }
}
