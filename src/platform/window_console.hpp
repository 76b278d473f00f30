#pragma once
#include "platform/console.hpp"

struct Platform;

// In graphic mode and its dialogs the console is the window: output goes into
// the screen's text layer, and a line is typed in the window, echoed at the
// text cursor. While a scope lives, it stands in for the platform's console
// backend, whose keys it still passes on (the headless screen reads console
// bytes as keys).
class WindowConsoleScope {
  public:
    explicit WindowConsoleScope(Platform& platform);
    ~WindowConsoleScope();
    WindowConsoleScope(const WindowConsoleScope&) = delete;
    WindowConsoleScope& operator=(const WindowConsoleScope&) = delete;

  private:
    Platform& platform_;
    std::unique_ptr<ConsoleBackend> saved_;
};
