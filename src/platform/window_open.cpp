#include "platform/window_open.hpp"

void open_window(App&) {}
