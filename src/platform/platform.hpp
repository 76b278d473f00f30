#pragma once
#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/screen.hpp"
#include "platform/window.hpp"

#include <memory>

// The machine as the program sees it: the screen, the console, the keyboard
// and the window that shows the screen and acts as keyboard and mouse.
struct Platform {
    Screen screen;
    Console console;
    Keyboard keyboard;
    std::unique_ptr<Window> window;     // opened by the first command that needs it
    WindowMaker window_maker = nullptr; // the SDL backend, when linked in
    bool graphics_ready = false;        // the one-time graphics preparation has run
};
