#include "editor/text_mode.hpp"

void restore_text_mode(App&) {}
