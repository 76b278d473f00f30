#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Work done while a console read waits for a typed line, once every
// idle_period_ms: the window beside the console is kept alive. True when it
// wrote on the terminal (a line being edited is then drawn again).
using IdleWork = std::function<bool()>;
constexpr int idle_period_ms = 20;

// Where command-mode input comes from and output goes to: the terminal
// (line editing, Shift-JIS shown as UTF-8) or plain byte streams (pipes, CI).
class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;
    // One typed line without its end; false at end of input. prompt is the
    // text already standing on the current output line.
    virtual bool read_line(std::string& line, std::string_view prompt) = 0;
    // Whether the last false of read_line was Ctrl-D typed at a terminal that
    // is still there, rather than the real end of the input.
    virtual bool end_was_typed() const { return false; }
    // Waits for one key without echo; 0x1A at end of input.
    virtual int read_key() = 0;
    // A key if one is waiting (taking it), else 0; never blocks.
    virtual int poll_key() = 0;
    // Whether a key is waiting, without taking it.
    virtual bool key_waiting() = 0;
    // For a wait that watches the window too: the key read_key would give if
    // it is there now, else 0; never blocks. A byte stream gives its next
    // byte, or 0x1A at its end.
    virtual int ready_key() { return poll_key(); }
    virtual void write(std::string_view bytes) = 0;
    virtual bool is_terminal() const = 0;
    // The shell escape hands the terminal to a child and takes it back after.
    virtual void give_terminal() {}
    virtual void take_terminal() {}
    // The work read_line does while it waits; none stops it.
    void set_idle_work(IdleWork work) { idle_work_ = std::move(work); }

  protected:
    // Whether fd has input (or has ended) now. With idle work, waits up to
    // idle_period_ms for it and does the work when none came; false then, and
    // when a signal broke the wait. Without, true at once: the read blocks.
    bool input_ready(int fd);

    IdleWork idle_work_;
};

// Buffered standard output (512 bytes, flushed before every read) and the
// direct console output, which keeps order with it.
struct Console {
    std::unique_ptr<ConsoleBackend> backend;
    std::string out_buffer;
};

constexpr size_t out_buffer_size = 512;
constexpr size_t con_gets_limit = 254; // typed characters kept per line

void out_write(Console& con, std::string_view bytes);
void out_printf(Console& con, const char* format, ...) __attribute__((format(printf, 2, 3)));
void out_flush(Console& con);

void con_putc(Console& con, int c);
void con_puts(Console& con, std::string_view text);

// What con_gets read.
enum class TypedLine {
    whole,
    cut,       // longer than con_gets_limit: only its first characters are kept
    end_typed, // Ctrl-D at a terminal
    ended,     // end of input, or a line starting with Ctrl-Z
};

// One edited line followed by "\n".
TypedLine con_gets(Console& con, std::string& line);

// Called by the handlers of the signals that end the program, just before it
// ends: a console that changed the terminal's modes puts back those it found
// (with async-signal-safe calls only). None while no console did.
extern void (*volatile g_terminal_put_back)();

// Console backend over standard input and output as raw bytes.
std::unique_ptr<ConsoleBackend> make_stream_console(int in_fd, int out_fd);
