#pragma once
#include "app.hpp"
#include "platform/memory_console.hpp"

#include <memory>
#include <string>

// An App whose console reads input and collects what is written in output.
struct TestApp {
    std::string output;
    App app;
    explicit TestApp(std::string input = "") {
        app.console.backend = std::make_unique<MemoryConsole>(std::move(input), &output);
    }
    // Everything written so far, the buffered part included; then forgotten.
    std::string take_output() {
        out_flush(app.console);
        std::string text;
        text.swap(output);
        return text;
    }
};
