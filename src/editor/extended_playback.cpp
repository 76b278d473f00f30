#include "editor/extended_playback.hpp"

Status extended_play(App&, const char*&) { return Status::error; }
Status extended_clear(App&, const char*&) { return Status::error; }
