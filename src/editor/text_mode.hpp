#pragma once

struct EditorSession;

// Puts the console back into text mode (graphics off, text on, the console's
// own keys) when something may have shown the graphics.
void restore_text_mode(EditorSession& s);
