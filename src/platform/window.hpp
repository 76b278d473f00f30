#pragma once
#include <cstdint>
#include <memory>

struct Platform;
struct PointerShape;

// The graphics screen shown to the user: an SDL window or the headless screen.
// It acts as the keyboard of graphic mode and as a two-button mouse driver:
// it translates its input into the PC keyboard's byte codes and pointer readings,
// and presents the composed picture of platform.screen.
class Window {
  public:
    virtual ~Window() = default;
    // Takes in what happened since the last call (events, the screen's
    // changes); never blocks.
    virtual void poll_events() = 0;
    // A key byte of the window's if one is waiting (taking it), else 0; never
    // blocks.
    virtual int poll_key() = 0;
    // Waits up to timeout_ms for a key of the window's; 0 when none came.
    // Scripted input always answers.
    virtual int wait_key(int timeout_ms) = 0;
    // Presses of button 0 (left) or 1 (right) since the last call for it.
    virtual int button_presses(int button) {
        int& count = presses_[button == 0 ? 0 : 1];
        int result = count;
        count = 0;
        return result;
    }
    // Notches the wheel turned since the last call: up positive, down negative.
    virtual int wheel_steps() {
        int result = wheel_;
        wheel_ = 0;
        return result;
    }
    // Position in screen pixels and the buttons held (bit 0 left, bit 1 right).
    virtual int read_pointer(int16_t& x, int16_t& y) = 0;
    virtual void warp_pointer(int16_t x, int16_t y) = 0;
    virtual void show_pointer(bool visible) = 0;
    virtual void set_pointer_shape(const PointerShape& shape) = 0;
    // Shows the current picture now, before the program blocks elsewhere.
    virtual void present() = 0;
    // Shows the window again after the user closed it.
    virtual void show() = 0;
    // Whether a person sees the window now, who may act on it while the
    // console waits for a typed line.
    virtual bool on_screen() const { return false; }
    // Done while the console waits for a typed line: draws again what needs
    // it, and answers F12 and the close button at once (a close hides the
    // window until the next graphics command); keys and clicks given
    // meanwhile go nowhere. True when it wrote on standard error.
    virtual bool keep_alive() { return false; }
    // Whether the user closed the window since the last call (or since it
    // was shown again); the close itself reads as ESC. A window taken as
    // closed hides until shown again.
    virtual bool take_closed() { return false; }
    // Whether the input is a script (MOVRA_EVENTS, or console bytes standing
    // in for keys): the stop-on-input polls of a playback do not look at it.
    virtual bool scripted() const = 0;

  protected:
    void count_press(int button) { ++presses_[button == 0 ? 0 : 1]; }
    void count_wheel(int steps) { wheel_ += steps; }

  private:
    int presses_[2] = {0, 0};
    int wheel_ = 0;
};

// Makes the SDL window for the platform, or none when no display can be opened.
// Set by the executable; tests and tools have none and draw headless.
using WindowMaker = std::unique_ptr<Window> (*)(Platform& platform);
