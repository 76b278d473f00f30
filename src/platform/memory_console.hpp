#pragma once
#include "platform/console.hpp"

#include <string>

// A console fed from a string, for tests and the fuzzer: lines and keys are
// taken from the input in order; what is written is kept in output, if given.
class MemoryConsole : public ConsoleBackend {
  public:
    explicit MemoryConsole(std::string input, std::string* output = nullptr)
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
    int ready_key() override { return read_key(); }
    bool key_waiting() override { return false; }
    void write(std::string_view bytes) override {
        if (output_) output_->append(bytes);
    }
    bool is_terminal() const override { return false; }

  private:
    std::string input_;
    size_t pos_ = 0;
    std::string* output_;
};
