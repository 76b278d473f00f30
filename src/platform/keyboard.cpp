#include "platform/keyboard.hpp"

#include "core/interrupt.hpp"
#include "platform/platform.hpp"
#include "platform/window_open.hpp"

#include <cstdio>

int button_presses(Platform& platform, int button) {
    if (!platform.window) return 0;
    int presses = platform.window->button_presses(button);
    // Without a driver the clicks are taken all the same, and dropped.
    return platform.keyboard.mouse_mode == 0 ? 0 : presses;
}

namespace {

constexpr int terminal_slice_ms = 20; // how often a wait looks at the terminal
constexpr int idle_slice_ms = 250;    // how often it looks at a byte stream

// Whether a poll beside the window takes a byte stream's bytes (graphic mode
// and its dialogs do; the stop-on-input polls of a playback do not).
enum class StreamBytes { taken, left };

// The key the window or the console has now; 0 if none.
int peek(Platform& platform, StreamBytes stream_bytes) {
    check_interrupt();
    Keyboard& kb = platform.keyboard;
    if (kb.pending_key) return kb.pending_key;
    ConsoleBackend& console = *platform.console.backend;
    int key = 0;
    if (!platform.window) {
        key = console.poll_key();
    } else {
        Window& window = *platform.window;
        window.poll_events();
        if (button_presses(platform, 0))
            key = 13;
        else if (button_presses(platform, 1))
            key = 8;
        else
            key = window.poll_key();
        // A script (events, or console bytes standing in for keys) is the
        // window's own input; else the console is a keyboard beside it.
        if (!key) {
            bool bytes = stream_bytes == StreamBytes::taken && !window.scripted();
            key = bytes ? console.ready_key() : console.poll_key();
        }
    }
    kb.pending_key = key;
    return key;
}

} // namespace

int key_peek(Platform& platform) {
    return peek(platform, StreamBytes::taken);
}

int key_peek_live(Platform& platform) {
    if (platform.window && platform.window->scripted()) {
        check_interrupt();
        return platform.keyboard.pending_key;
    }
    return peek(platform, StreamBytes::left);
}

int key_wait(Platform& platform) {
    Keyboard& kb = platform.keyboard;
    if (kb.pending_key) {
        int key = kb.pending_key;
        kb.pending_key = 0;
        return key;
    }
    out_flush(platform.console);
    ConsoleBackend& console = *platform.console.backend;
    if (!platform.window) return console.read_key();
    Window& window = *platform.window;
    // Scripted input (events, or the console's bytes standing in for keys)
    // answers every wait itself.
    if (window.scripted()) return window.wait_key(0);
    // Otherwise whichever comes first: a key in the window, or the console's
    // key as a wait without the window takes it (a byte stream's next byte,
    // 0x1A at its end).
    int slice_ms = console.is_terminal() ? terminal_slice_ms : idle_slice_ms;
    for (;;) {
        check_interrupt(); // Ctrl-C at the terminal ends the wait too
        if (int key = console.ready_key()) return key;
        if (int key = window.wait_key(slice_ms)) return key;
    }
}

int key_unget(Platform& platform, int key) {
    platform.keyboard.pending_key = key;
    return key;
}

int key_ready(Platform& platform) {
    check_interrupt();
    return platform.console.backend->key_waiting() ? 0xFF : 0;
}

int exhausted_answer(Platform& platform) {
    constexpr int answers[] = {0x1b, 0x03, 0x08};
    int& given = platform.keyboard.exhausted_answers;
    if (given == exhausted_answer_limit) {
        std::fputs("movra: scripted input exhausted\n", stderr);
        snapshot_at_exit(platform);
        throw ProgramExit{3};
    }
    return answers[given++ % 3];
}

char switch_char() {
    return '-';
}
