#include "platform/window_open.hpp"

void open_window(App&) {}
void window_key_table(App&, const uint8_t*) {}
