#include "platform/keyboard.hpp"

#include "app.hpp"
#include "interrupt.hpp"

int button_presses(App& app, int button) {
    if (app.keyboard.mouse_mode == 0 || !app.window) return 0;
    return app.window->button_presses(button);
}

// The key the window or, without one, the console has now; 0 if none.
int key_peek(App& app) {
    check_interrupt();
    Keyboard& kb = app.keyboard;
    if (kb.pending_key) return kb.pending_key;
    int key = 0;
    if (!app.window) {
        key = app.console.backend->poll_key();
    } else {
        app.window->poll_events();
        if (button_presses(app, 0))
            key = 13;
        else if (button_presses(app, 1))
            key = 8;
        else
            key = app.window->poll_key();
    }
    kb.pending_key = key;
    return key;
}

int key_peek_live(App& app) {
    if (app.window && app.window->scripted()) {
        check_interrupt();
        return app.keyboard.pending_key;
    }
    return key_peek(app);
}

int key_wait(App& app) {
    Keyboard& kb = app.keyboard;
    if (kb.pending_key) {
        int key = kb.pending_key;
        kb.pending_key = 0;
        return key;
    }
    out_flush(app.console);
    if (app.window) return app.window->wait_key(*app.console.backend);
    return app.console.backend->read_key();
}

int key_unget(App& app, int key) {
    app.keyboard.pending_key = key;
    return key;
}

int key_ready(App& app) {
    check_interrupt();
    return app.console.backend->key_waiting() ? 0xFF : 0;
}

char switch_char() {
    return '-';
}
