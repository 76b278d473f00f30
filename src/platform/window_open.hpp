#pragma once

struct App;

// Opens the window (SDL, or the headless screen) the first time a command
// needs the graphics screen; later calls only show it again.
void open_window(App& app);
