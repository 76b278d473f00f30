#include "ui/mode.hpp"

#include "ui/ui.hpp"

#include <algorithm>

namespace {

void begin_action(Ui& ui) {
    if (ui.action.begin) ui.action.begin();
}

void commit_action(Ui& ui) {
    if (ui.action.commit) ui.action.commit();
}

// The mode on top of the stack while it runs, also when Ctrl-C unwinds
// through it. Run from a handler, it ends that handler's action first, and
// what the handler does after it is a new one.
class OnTop {
  public:
    OnTop(Ui& ui, Mode& mode) : ui_(ui), nested_(ui.handling > 0) {
        if (nested_) commit_action(ui);
        ui.modes.push_back(&mode);
    }
    ~OnTop() {
        ui_.modes.pop_back();
        if (nested_) begin_action(ui_);
    }
    OnTop(const OnTop&) = delete;
    OnTop& operator=(const OnTop&) = delete;

  private:
    Ui& ui_;
    bool nested_;
};

// One event's action, committed however its handler ends.
class OneAction {
  public:
    explicit OneAction(Ui& ui) : ui_(ui) {
        begin_action(ui);
        ++ui.handling;
    }
    ~OneAction() {
        --ui_.handling;
        commit_action(ui_);
    }
    OneAction(const OneAction&) = delete;
    OneAction& operator=(const OneAction&) = delete;

  private:
    Ui& ui_;
};

} // namespace

void run_modal(Ui& ui, Mode& mode) {
    const size_t level = ui.modes.size();
    OnTop on_top(ui, mode);
    if (mode.start) mode.start();
    for (;;) {
        Mode& running = *ui.modes[level];
        const Event event = running.read();
        OneAction action(ui);
        if (running.handle(event) == Answer::leave) return;
    }
}

void replace_mode(Ui& ui, Mode& old, Mode& now) {
    std::replace(ui.modes.begin(), ui.modes.end(), &old, &now);
}

bool is_running(const Ui& ui, const Mode& mode) {
    return std::find(ui.modes.begin(), ui.modes.end(), &mode) != ui.modes.end();
}

Mode* top_mode(const Ui& ui) {
    return ui.modes.empty() ? nullptr : ui.modes.back();
}

Mode* mode_below(const Ui& ui, const Mode& mode) {
    auto at = std::find(ui.modes.begin(), ui.modes.end(), &mode);
    return at == ui.modes.end() || at == ui.modes.begin() ? nullptr : *(at - 1);
}
