#pragma once
#include "ui/mode.hpp"
#include "ui/popup.hpp"

#include <vector>

struct Platform;
struct Settings;

// What graphic mode and its dialogs share of the machine: the platform they
// read and draw on, the settings they draw with, the pop-ups open on the
// screen, the modes running (the top one last) and the bounds of a user
// action. Kept for the whole run.
struct Ui {
    Platform& platform;
    const Settings& settings;
    PopupStack popups;
    std::vector<Mode*> modes;
    ActionBoundary action;
    int handling = 0; // handlers running, one inside another

    Ui(Platform& platform_, const Settings& settings_) : platform(platform_), settings(settings_) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;
};

// The console bell: how graphic mode and its dialogs refuse an action.
void bell(Ui& ui);
