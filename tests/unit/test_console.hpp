#pragma once
#include "app/app.hpp"
#include "platform/memory_console.hpp"

#include <memory>
#include <string>

// The buffer's lines of a TestApp: TestApp t(Lines{"LINEA (1,1)\n"}, "keys").
struct Lines {
    std::string text;
};

// An App whose console reads input and collects what is written in output.
struct TestApp {
    std::string output;
    App app;
    explicit TestApp(std::string input = "") {
        app.platform.console.backend = std::make_unique<MemoryConsole>(std::move(input), &output);
    }
    // With the lines in the buffer, the last one current.
    explicit TestApp(const Lines& lines, std::string input = "") : TestApp(std::move(input)) {
        insert_lines(app.buffer, lines.text);
        app.buffer.current_line = app.buffer.last_line;
    }
    // Everything written so far, the buffered part included; then forgotten.
    std::string take_output() {
        out_flush(app.platform.console);
        std::string text;
        text.swap(output);
        return text;
    }
    Interpreter in() { return interpreter_of(app); }
};
