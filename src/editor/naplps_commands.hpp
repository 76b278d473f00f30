#pragma once
#include "core/status.hpp"

struct EditorSession;

// xR [file]: reads a NAPLPS stream as picture script lines after the
// addressed line (the last by default), reporting "%d lines" as r does.
// xW [file]: writes the addressed lines (all by default) as a NAPLPS
// stream, reporting "%d bytes"; what cannot be coded is reported by line and
// writes nothing. Without a name both use the remembered one with ".nap" for
// its extension, so the script itself is never overwritten; neither changes
// the remembered name.
Status read_naplps_command(EditorSession& s, const char*& cursor);
Status write_naplps_command(EditorSession& s, const char*& cursor);
