#pragma once
#include <cstdint>

class ConsoleBackend;
struct Screen;

// The graphics screen shown to the user: an SDL window or the headless screen.
// It translates the window's events into the original's key codes and
// pointer readings, and presents the composed picture.
class Window {
public:
    virtual ~Window() = default;
    virtual void present(const Screen& screen) = 0;
    virtual int poll_key() = 0; // 0 if none; never blocks for long
    // Waits for a key from the window or the console, whichever comes first.
    virtual int wait_key(ConsoleBackend& console) = 0;
    virtual int button_presses(int button) = 0; // presses since the last call
};
