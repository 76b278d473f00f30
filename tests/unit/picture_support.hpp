#pragma once
// A fresh App for the picture tests: a buffer of script lines, the console
// reading the given keys and writing to a capture file.
#include "app.hpp"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

struct PictureApp {
    App app;
    FILE* output = std::tmpfile();

    explicit PictureApp(const std::string& script = "", const std::string& keys = "") {
        int fds[2];
        if (pipe(fds) != 0) return;
        if (!keys.empty() && write(fds[1], keys.data(), keys.size()) < 0) return;
        close(fds[1]);
        app.console.backend = make_stream_console(fds[0], fileno(output));
        if (!script.empty()) insert_lines(app.buffer, script);
        app.buffer.current_line = app.buffer.last_line;
    }
    ~PictureApp() { std::fclose(output); }

    Interpreter in() { return interpreter_of(app); }

    // Everything the console was given so far.
    std::string console_output() {
        out_flush(app.console);
        std::string text;
        std::rewind(output);
        for (int c; (c = std::fgetc(output)) != EOF;) text += static_cast<char>(c);
        return text;
    }
};
