#pragma once
#include "app.hpp"

#include <memory>
#include <string>

// A console fed from a string that keeps everything written to it.
class TestConsole final : public ConsoleBackend {
  public:
    TestConsole(std::string input, std::string& output)
        : input_(std::move(input)), output_(output) {}

    bool read_line(std::string& line, std::string_view) override {
        if (pos_ >= input_.size()) return false;
        size_t end = input_.find('\n', pos_);
        if (end == std::string::npos) end = input_.size();
        line = input_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    int read_key() override {
        return pos_ < input_.size() ? static_cast<unsigned char>(input_[pos_++]) : 0x1a;
    }
    int poll_key() override { return 0; }
    bool key_waiting() override { return false; }
    void write(std::string_view bytes) override { output_.append(bytes); }
    bool is_terminal() const override { return false; }

  private:
    std::string input_;
    size_t pos_ = 0;
    std::string& output_;
};

// An App whose console reads input and collects what is written in output.
struct TestApp {
    std::string output;
    App app;
    explicit TestApp(std::string input = "") {
        app.console.backend = std::make_unique<TestConsole>(std::move(input), output);
    }
    // Everything written so far, the buffered part included; then forgotten.
    std::string take_output() {
        out_flush(app.console);
        std::string text;
        text.swap(output);
        return text;
    }
};
