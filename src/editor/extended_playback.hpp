#pragma once
#include "core/status.hpp"

struct App;

// xp with the cursor after the "p": playback of the addressed lines.
Status extended_play(App& app, const char*& cursor);

// xv with the cursor after the "v": the addressed lines shown rendered.
Status extended_view(App& app, const char*& cursor);

// xc with the cursor after the "c": clears the graphics screen out of sight.
Status extended_clear(App& app, const char*& cursor);
