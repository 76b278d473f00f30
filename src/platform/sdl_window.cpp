#include "platform/sdl_window.hpp"

#include "platform/key_names.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/sdl_library.hpp"
#include "platform/sdl_picture.hpp"
#include "platform/window_open.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr int default_scale = 2;
constexpr Uint32 pointer_wait_ms = 8; // a pointer read sleeps this long when idle

// Accepts exactly one digit from 1 to 4: "3" gives a 1920 x 1200 window, while "5", "12" or an
// unset variable gives the default, 1280 x 800.
int window_scale() {
    const char* value = std::getenv("MOVRA_SCALE");
    if (value && value[0] >= '1' && value[0] <= '4' && value[1] == '\0') return value[0] - '0';
    return default_scale;
}

struct SdlKeyName {
    SDL_Keycode sym;
    PcKey key;
};

constexpr SdlKeyName sdl_keys[] = {
    {SDLK_RETURN, PcKey::enter},
    {SDLK_KP_ENTER, PcKey::enter},
    {SDLK_BACKSPACE, PcKey::backspace},
    {SDLK_TAB, PcKey::tab},
    {SDLK_ESCAPE, PcKey::escape},
    {SDLK_PAGEUP, PcKey::page_up},
    {SDLK_PAGEDOWN, PcKey::page_down},
    {SDLK_INSERT, PcKey::insert},
    {SDLK_DELETE, PcKey::delete_key},
    {SDLK_UP, PcKey::up},
    {SDLK_LEFT, PcKey::left},
    {SDLK_RIGHT, PcKey::right},
    {SDLK_DOWN, PcKey::down},
    {SDLK_HOME, PcKey::home},
    {SDLK_END, PcKey::end},
    {SDLK_HELP, PcKey::help},
};

// The key press as the translation sees it.
KeyPress key_press(const SDL_Keysym& keysym) {
    KeyPress press;
    press.shift = keysym.mod & KMOD_SHIFT;
    // Ctrl+Alt is AltGr on some keyboards: it types text.
    press.ctrl = (keysym.mod & KMOD_CTRL) && !(keysym.mod & KMOD_ALT);
    SDL_Keycode sym = keysym.sym;
    for (const SdlKeyName& entry : sdl_keys)
        if (sym == entry.sym) press.key = entry.key;
    // SDL numbers these keys consecutively, so F3 gives number 3. F12 is left out because key_down
    // uses it for snapshots.
    if (sym >= SDLK_F1 && sym <= SDLK_F11) {
        press.key = PcKey::function;
        press.number = sym - SDLK_F1 + 1;
    } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        press.key = PcKey::keypad_digit;
        press.number = sym - SDLK_KP_1 + 1;
    } else if (sym == SDLK_KP_0) {
        // SDL's keypad codes run from 1 to 9 and then 0, so 0 falls outside the range above and
        // needs its own branch.
        press.key = PcKey::keypad_digit;
    } else if (sym >= SDLK_a && sym <= SDLK_z) {
        press.key = PcKey::letter;
        press.number = sym - SDLK_a;
    }
    return press;
}

// The window systems that are there, unless SDL_VIDEODRIVER names one: SDL
// would otherwise fall back to drivers that show nothing.
void choose_video_driver(const SdlLibrary& sdl) {
    if (variable_set("SDL_VIDEODRIVER")) return;
    bool x11 = variable_set("DISPLAY"), wayland = variable_set("WAYLAND_DISPLAY");
    sdl.SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "wayland,x11" : wayland ? "wayland" : "x11");
}

class SdlWindow final : public Window {
  public:
    SdlWindow(Platform& platform, const SdlLibrary& sdl) : platform_(platform), sdl_(sdl) {}

    ~SdlWindow() override {
        picture_.reset();
        if (window_) sdl_.DestroyWindow(window_);
        sdl_.Quit();
    }

    bool open() {
        // Ctrl-C at the terminal belongs to the line editor.
        sdl_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl_.SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        sdl_.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        choose_video_driver(sdl_);
        if (sdl_.Init(SDL_INIT_VIDEO) != 0) return false;
        int scale = window_scale();
        window_ =
            sdl_.CreateWindow(title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              screen_width * scale, screen_height * scale, SDL_WINDOW_RESIZABLE);
        if (!window_) return false;
        // X11 shows a window's surface by shared memory, a changed
        // rectangle at a time; through OpenGL it would send all of it.
        if (std::string_view(sdl_.GetCurrentVideoDriver()) == "x11")
            sdl_.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        picture_ = std::make_unique<SdlPicture>(sdl_, window_);
        SDL_DisplayMode mode;
        if (sdl_.GetCurrentDisplayMode(sdl_.GetWindowDisplayIndex(window_), &mode) == 0 &&
            mode.refresh_rate > 0)
            frame_ms_ = static_cast<Uint32>(1000 / mode.refresh_rate);
        sdl_.ShowCursor(SDL_DISABLE);
        sdl_.StartTextInput();
        present_now();
        return true;
    }

    void poll_events() override {
        // The program looks for its next input: the click taken last is done with.
        click_taken_ = false;
        // Playback polls after every command; a look once a millisecond is
        // enough and keeps it fast.
        Uint64 now_ms = sdl_.GetTicks64();
        if (now_ms == polled_at_ms_) return;
        polled_at_ms_ = now_ms;
        pump();
        present_when_due();
    }

    // Closing the window while the program polls it reads as ESC, as in a wait.
    int poll_key() override {
        // A close goes ahead of queued keys; they stay in the queue and are read after the ESC.
        if (close_requested_) return close_key();
        return keys_.empty() ? 0 : take_key();
    }

    // A key already waiting is returned without sleeping. Otherwise there is one sleep, which any
    // event ends, so a mouse movement can bring a result of 0 well before timeout_ms has passed.
    int wait_key(int timeout_ms) override {
        pump();
        if (int key = poll_key()) return key;
        present_when_due();
        Uint32 sleep_ms = static_cast<Uint32>(timeout_ms);
        // A change held back by the refresh limit shortens the sleep to one frame, so that the
        // caller's next call can present it. A timeout of -1 is the largest value as unsigned, so
        // it is shortened too.
        if (!hidden_ && changed()) sleep_ms = std::min(sleep_ms, frame_ms_);
        SDL_Event event;
        // The wait takes the event off SDL's queue, so it must be handled here; pump sees only
        // those behind it.
        if (sdl_.WaitEventTimeout(&event, static_cast<int>(sleep_ms))) handle(event);
        pump();
        return poll_key();
    }

    // Each click is taken with the place it was made at, whatever the pointer
    // did after it; one press a call, in the order they came.
    int button_presses(int button) override {
        if (clicks_.empty() || clicks_.front().button != button) return 0;
        taken_ = clicks_.front();
        clicks_.pop_front();
        click_taken_ = true;
        return 1;
    }

    // Until the program looks for its next input (or moves the pointer), the
    // pointer reads as where the click taken last was made.
    int read_pointer(int16_t& x, int16_t& y) override {
        SDL_Event event;
        if (sdl_.WaitEventTimeout(&event, static_cast<int>(pointer_wait_ms))) handle(event);
        pump();
        present_when_due();
        x = click_taken_ ? taken_.x : x_;
        y = click_taken_ ? taken_.y : y_;
        return held_;
    }

    void warp_pointer(int16_t x, int16_t y) override {
        click_taken_ = false;
        x_ = std::clamp<int16_t>(x, 0, screen_width - 1);
        y_ = std::clamp<int16_t>(y, 0, screen_height - 1);
        overlay_changed_ = true;
        // The user's pointer is taken along only while it is over the window.
        if (sdl_.GetMouseFocus() != window_) return;
        SDL_Rect area = window_area();
        sdl_.WarpMouseInWindow(window_, area.x + (2 * x_ + 1) * area.w / (2 * screen_width),
                               area.y + (2 * y_ + 1) * area.h / (2 * screen_height));
    }

    void show_pointer(bool visible) override {
        pointer_visible_ = visible;
        overlay_changed_ = true;
    }

    void set_pointer_shape(const PointerShape& shape) override {
        shape_ = shape;
        overlay_changed_ = true;
    }

    void present() override {
        pump();
        // A close that no key read has taken hides the window directly. closed_ stays as it is, so
        // take_closed does not report this close.
        if (close_requested_) {
            close_requested_ = false;
            sdl_.HideWindow(window_);
            hidden_ = true;
        }
        if (!hidden_ && changed()) present_now();
    }

    void show() override {
        pump();
        close_requested_ = false;
        closed_ = false;
        if (hidden_) {
            sdl_.ShowWindow(window_);
            hidden_ = false;
            whole_ = true;
            present_now();
        }
    }

    bool on_screen() const override { return !hidden_; }

    bool keep_alive() override {
        present();
        keys_.clear();
        clicks_.clear();
        bool said = snapshot_failed_;
        snapshot_failed_ = false;
        return said;
    }

    // The window hides once the close is taken, until it is shown again.
    bool take_closed() override {
        if (!closed_) return false;
        closed_ = false;
        sdl_.HideWindow(window_);
        hidden_ = true;
        return true;
    }

    bool scripted() const override { return false; }

  private:
    // closed_ stays set until take_closed or show clears it, which lets a caller tell this ESC
    // from a typed one.
    int close_key() {
        close_requested_ = false;
        closed_ = true;
        return 27;
    }

    int take_key() {
        int key = keys_.front();
        keys_.pop_front();
        return key;
    }

    void push_bytes(std::string_view bytes) {
        // Goes through unsigned char because a Shift JIS byte such as 0x82 would be negative where
        // char is signed.
        for (char byte : bytes) keys_.push_back(static_cast<unsigned char>(byte));
    }

    void pump() {
        SDL_Event event;
        while (sdl_.PollEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: close_requested_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
            whole_ = true; // exposed, resized, shown: draw all of it again
            break;
        case SDL_KEYDOWN:
            // A held key repeats only as fast as the program takes keys:
            // repeats queued behind unread keys would run on after release.
            if (event.key.repeat && !keys_.empty()) {
                // A printable key's text arrives as its own event: drop it too.
                drop_repeat_text_ =
                    !key_press_bytes(platform_.keyboard, key_press(event.key.keysym)).has_value();
                break;
            }
            drop_repeat_text_ = false;
            key_down(event.key.keysym);
            break;
        case SDL_TEXTINPUT:
            if (drop_repeat_text_) {
                drop_repeat_text_ = false;
                break;
            }
            if (suppressed_text_ && event.text.text[0] == suppressed_text_ && !event.text.text[1]) {
                suppressed_text_ = 0;
                break;
            }
            push_bytes(utf8_to_sjis(event.text.text));
            break;
        case SDL_MOUSEMOTION: track(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: button(event.button); break;
        case SDL_MOUSEWHEEL:
            count_wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                        : event.wheel.y);
            break;
        default: break;
        }
    }

    void key_down(const SDL_Keysym& keysym) {
        suppressed_text_ = 0;
        if ((keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT)) {
            fullscreen_ = !fullscreen_;
            sdl_.SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            whole_ = true;
            return;
        }
        if (keysym.sym == SDLK_F12) {
            snapshot();
            return;
        }
        KeyPress press = key_press(keysym);
        std::optional<std::string> bytes = key_press_bytes(platform_.keyboard, press);
        if (!bytes) return; // the text event brings it
        // With Num Lock on a keypad digit also arrives as text; take it once.
        if (press.key == PcKey::keypad_digit) suppressed_text_ = (*bytes)[0];
        push_bytes(*bytes);
    }

    void track(int window_x, int window_y) {
        SDL_Rect area = window_area();
        if (area.w <= 0 || area.h <= 0) return;
        x_ = static_cast<int16_t>(
            std::clamp((window_x - area.x) * screen_width / area.w, 0, screen_width - 1));
        y_ = static_cast<int16_t>(
            std::clamp((window_y - area.y) * screen_height / area.h, 0, screen_height - 1));
        if (pointer_visible_) overlay_changed_ = true;
    }

    void button(const SDL_MouseButtonEvent& event) {
        track(event.x, event.y);
        int bit = event.button == SDL_BUTTON_LEFT ? 1 : event.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (!bit) return;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            held_ |= bit;
            clicks_.push_back({bit - 1, x_, y_});
        } else {
            held_ &= ~bit;
        }
    }

    // Where the picture is in the window, in the pointer's coordinates.
    SDL_Rect window_area() const {
        int width = 0, height = 0;
        sdl_.GetWindowSize(window_, &width, &height);
        return picture_area(width, height);
    }

    std::string title() const {
        const std::string& name = document_name(platform_);
        return "Movra - " + sjis_to_utf8(name.empty() ? "MOVRA.NPC" : name);
    }

    bool changed() const {
        return platform_.screen.changes != presented_changes_ || overlay_changed_ || whole_ ||
               title_name_ != document_name(platform_);
    }

    // Presents when something changed, at most once a refresh of the display.
    void present_when_due() {
        if (hidden_ || !changed()) return;
        // Unsigned subtraction stays right when the millisecond counter wraps. A change put off
        // here is not lost, as changed stays true until present_now runs.
        if (sdl_.GetTicks() - presented_at_ms_ < frame_ms_) return;
        present_now();
    }

    void present_now() {
        if (title_name_ != document_name(platform_)) {
            title_name_ = document_name(platform_);
            sdl_.SetWindowTitle(window_, title().c_str());
        }
        presented_changes_ = platform_.screen.changes;
        overlay_changed_ = false;
        presented_at_ms_ = sdl_.GetTicks();
        std::optional<DrawnPointer> pointer;
        if (pointer_visible_ && platform_.keyboard.mouse_mode != 0)
            pointer = DrawnPointer{&shape_, x_, y_};
        picture_->present(platform_.screen, pointer, std::exchange(whole_, false));
    }

    void snapshot() {
        std::vector<uint8_t> rgb;
        compose_rgb(platform_.screen, ComposeView::as_shown, rgb);
        Snapshot written = write_snapshot_beside(document_name(platform_), rgb);
        if (written.written) return;
        std::fprintf(stderr, "movra: cannot write %s\n", written.path.c_str());
        snapshot_failed_ = true;
    }

    Platform& platform_;
    const SdlLibrary& sdl_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPicture> picture_;
    std::deque<int> keys_;
    struct Click {
        int button;
        int16_t x, y;
    };
    std::deque<Click> clicks_; // not yet taken
    Click taken_{};
    bool click_taken_ = false; // the pointer reads as taken_ for now
    int held_ = 0;
    int16_t x_ = 320, y_ = 200;
    bool pointer_visible_ = false;
    PointerShape shape_ = pointer_arrow;
    uint32_t presented_changes_ = 0;
    bool overlay_changed_ = true; // the pointer moved, showed, hid or changed shape
    bool whole_ = true;           // the window needs all of the picture again
    Uint32 presented_at_ms_ = 0;
    Uint64 polled_at_ms_ = 0;
    Uint32 frame_ms_ = 1000 / 60;
    std::string title_name_;
    bool close_requested_ = false;
    bool closed_ = false; // a close was read as ESC and not yet taken
    bool hidden_ = false;
    bool fullscreen_ = false;
    bool snapshot_failed_ = false; // and said so on standard error
    // The keypad digit key_down has just queued, whose text event is to be dropped; 0 for none.
    char suppressed_text_ = 0;
    bool drop_repeat_text_ = false; // the text of a dropped repeat follows
};

} // namespace

// Null when the library does not load or open fails; in the second case returning destroys the
// partly opened window.
std::unique_ptr<Window> make_sdl_window(Platform& platform) {
    const SdlLibrary* sdl = sdl_library();
    if (!sdl) return nullptr;
    auto window = std::make_unique<SdlWindow>(platform, *sdl);
    if (!window->open()) return nullptr;
    return window;
}
