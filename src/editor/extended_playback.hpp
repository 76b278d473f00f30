#pragma once
#include "core/status.hpp"

struct EditorSession;

// xp with the cursor after the "p": playback of the addressed lines.
Status extended_play(EditorSession& s, const char*& cursor);

// xv with the cursor after the "v": the addressed lines shown rendered.
Status extended_view(EditorSession& s, const char*& cursor);

// xc with the cursor after the "c": clears the graphics screen out of sight.
Status extended_clear(EditorSession& s, const char*& cursor);
