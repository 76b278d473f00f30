#pragma once
#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/screen.hpp"
#include "platform/window.hpp"

#include <memory>
#include <string>

// The machine as the program sees it: the screen, the console, the keyboard
// and the window that shows the screen and acts as keyboard and mouse.
struct Platform {
    Screen screen;
    Console console;
    Keyboard keyboard;
    std::unique_ptr<Window> window;     // opened by the first command that needs it
    WindowMaker window_maker = nullptr; // the SDL backend, when linked in
    bool graphics_ready = false;        // the one-time graphics preparation has run
    // The name of the file being edited, kept by the editor: the window's title
    // names it and its snapshots go beside it.
    const std::string* document_name = nullptr;
};

// The edited file's name; empty when there is none.
const std::string& document_name(const Platform& platform);

// Ends the program from deep inside it: unwinds to main, which returns code
// after the owners of the terminal and the window have put them back.
struct ProgramExit {
    int code;
};
