#include "platform/headless_window.hpp"

#include "platform/platform.hpp"
#include "platform/window_open.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unistd.h>

namespace {

using Kind = ScriptEvent::Kind;

class HeadlessWindow final : public Window {
  public:
    HeadlessWindow(Platform& platform, std::unique_ptr<EventSource> events)
        : platform_(platform), events_given_(events != nullptr), events_(std::move(events)) {
        const char* dir = std::getenv("MOVRA_SNAPSHOT_DIR");
        snapshot_dir_ = dir && *dir ? dir : ".";
    }

    void poll_events() override {
        if (!keys_.empty()) return;
        if (!events_given_) {
            take_console_byte();
            return;
        }
        if (idle_polls_ > 0) {
            --idle_polls_;
            return;
        }
        if (!upcoming()) {
            answer_exhausted();
            return;
        }
        while (const ScriptEvent* event = upcoming()) {
            if (event->kind == Kind::idle) {
                int count = event->count;
                upcoming_.reset();
                // This poll is the first of the idle ones.
                idle_polls_ = count > 0 ? count - 1 : 0;
                if (count > 0) return;
                continue;
            }
            if (apply_next()) return;
        }
    }

    int poll_key() override {
        if (keys_.empty()) return 0;
        int key = keys_.front();
        keys_.pop_front();
        return key;
    }

    // Unscripted (a terminal's keys, which the keyboard reads itself), a
    // wait only sleeps; scripted, the events or the console's bytes answer.
    int wait_key(int timeout_ms) override {
        if (!scripted()) {
            usleep(static_cast<useconds_t>(timeout_ms) * 1000);
            return poll_key();
        }
        if (keys_.empty()) {
            if (!events_given_) {
                int key = platform_.console.backend->read_key();
                if (key != 0x1a) return key;
                console_ended_ = true;
                answer_exhausted();
            } else {
                idle_polls_ = 0;
                while (keys_.empty() && upcoming()) apply_next();
                if (keys_.empty()) answer_exhausted();
            }
        }
        return poll_key();
    }

    // Reads only: the polls of key_peek, taken on every turn of the
    // interactive loops, move the pointer; moving it here too would put a
    // key that was just read at the position of a later event.
    int read_pointer(int16_t& x, int16_t& y) override {
        if (!events_given_ && platform_.console.backend->is_terminal()) usleep(2000);
        x = x_;
        y = y_;
        return held_;
    }

    void warp_pointer(int16_t x, int16_t y) override {
        x_ = std::clamp<int16_t>(x, 0, screen_width - 1);
        y_ = std::clamp<int16_t>(y, 0, screen_height - 1);
    }

    void show_pointer(bool) override {}
    void set_pointer_shape(const PointerShape&) override {}
    void present() override {}
    void show() override {}

    bool scripted() const override {
        return events_given_ || !platform_.console.backend->is_terminal();
    }

  private:
    // The event to apply next (read when it is wanted), or none at the end.
    const ScriptEvent* upcoming() {
        if (!upcoming_ && !events_ended_) {
            upcoming_ = events_->next();
            events_ended_ = !upcoming_;
        }
        return upcoming_ ? &*upcoming_ : nullptr;
    }

    // Applies the upcoming event, of a text its next byte; true when it was a
    // key (or a click) that ends a poll.
    bool apply_next() {
        ScriptEvent& event = *upcoming_;
        if (event.kind != Kind::text) {
            ScriptEvent taken = std::move(event);
            upcoming_.reset();
            return apply(taken);
        }
        keys_.push_back(static_cast<unsigned char>(event.name[text_used_++]));
        if (text_used_ == event.name.size()) {
            upcoming_.reset();
            text_used_ = 0;
        }
        return true;
    }

    bool apply(const ScriptEvent& event) {
        switch (event.kind) {
        case Kind::key: {
            std::string bytes = key_bytes(platform_.keyboard, event.key);
            for (char byte : bytes) keys_.push_back(static_cast<unsigned char>(byte));
            return !bytes.empty();
        }
        case Kind::move: warp_pointer(event.x, event.y); return false;
        case Kind::press:
        case Kind::release:
            warp_pointer(event.x, event.y);
            if (event.kind == Kind::press) {
                held_ |= 1;
                count_press(0);
            } else {
                held_ &= ~1;
            }
            return false;
        case Kind::click:
        case Kind::rclick:
            warp_pointer(event.x, event.y);
            count_press(event.kind == Kind::click ? 0 : 1);
            return true;
        case Kind::wheel:
            if (event.at) warp_pointer(event.x, event.y);
            count_wheel(event.count);
            return true;
        case Kind::snap: snap(event.name); return false;
        case Kind::text:
        case Kind::idle: return false;
        }
        return false;
    }

    void snap(const std::string& name) {
        std::vector<uint8_t> rgb;
        compose_rgb(platform_.screen, ComposeView::as_shown, rgb);
        std::string path = snapshot_dir_ + "/" + name + ".png";
        if (!write_png(path, rgb)) std::fprintf(stderr, "movra: cannot write %s\n", path.c_str());
    }

    void take_console_byte() {
        ConsoleBackend& console = *platform_.console.backend;
        if (console.is_terminal()) return; // the keyboard asks the terminal itself
        if (console_ended_) {
            answer_exhausted();
            return;
        }
        int key = console.read_key();
        if (key == 0x1a) {
            console_ended_ = true;
            answer_exhausted();
            return;
        }
        keys_.push_back(key);
    }

    void answer_exhausted() { keys_.push_back(exhausted_answer(platform_)); }

    Platform& platform_;
    bool events_given_;
    std::unique_ptr<EventSource> events_;
    std::optional<ScriptEvent> upcoming_;
    bool events_ended_ = false;
    size_t text_used_ = 0; // bytes of the upcoming text already given
    std::deque<int> keys_; // bytes of the key reached, not yet taken
    int idle_polls_ = 0;
    int16_t x_ = 320, y_ = 200;
    int held_ = 0;
    bool console_ended_ = false;
    std::string snapshot_dir_;
};

} // namespace

std::unique_ptr<Window> make_headless_window(Platform& platform, std::vector<ScriptEvent> events) {
    return std::make_unique<HeadlessWindow>(platform, event_list(std::move(events)));
}

std::unique_ptr<Window> make_headless_window(Platform& platform) {
    const char* path = std::getenv("MOVRA_EVENTS");
    return std::make_unique<HeadlessWindow>(platform, path && *path ? event_file(path) : nullptr);
}
