#include "platform/keyboard.hpp"

#include "interrupt.hpp"
#include "platform/platform.hpp"

int button_presses(Platform& platform, int button) {
    if (platform.keyboard.mouse_mode == 0 || !platform.window) return 0;
    return platform.window->button_presses(button);
}

// The key the window or, without one, the console has now; 0 if none.
int key_peek(Platform& platform) {
    check_interrupt();
    Keyboard& kb = platform.keyboard;
    if (kb.pending_key) return kb.pending_key;
    int key = 0;
    if (!platform.window) {
        key = platform.console.backend->poll_key();
    } else {
        platform.window->poll_events();
        if (button_presses(platform, 0))
            key = 13;
        else if (button_presses(platform, 1))
            key = 8;
        else
            key = platform.window->poll_key();
    }
    kb.pending_key = key;
    return key;
}

int key_peek_live(Platform& platform) {
    if (platform.window && platform.window->scripted()) {
        check_interrupt();
        return platform.keyboard.pending_key;
    }
    return key_peek(platform);
}

int key_wait(Platform& platform) {
    Keyboard& kb = platform.keyboard;
    if (kb.pending_key) {
        int key = kb.pending_key;
        kb.pending_key = 0;
        return key;
    }
    out_flush(platform.console);
    if (platform.window) return platform.window->wait_key(*platform.console.backend);
    return platform.console.backend->read_key();
}

int key_unget(Platform& platform, int key) {
    platform.keyboard.pending_key = key;
    return key;
}

int key_ready(Platform& platform) {
    check_interrupt();
    return platform.console.backend->key_waiting() ? 0xFF : 0;
}

char switch_char() {
    return '-';
}
