#pragma once

struct GraphicSession;

// Ctrl-U and Ctrl-Y: the script's last step undone, or the step undone last
// done again, with the bell when there is none (or the lines would not fit).
// A picked figure is let go first, since its lines may be gone; pending
// points stay, as they are not in the script. The picture is drawn again
// when the step touched the display range or moved its marks, and the
// panel shows the line the step left current.
enum class HistoryKey { undo, redo };
void history_key(GraphicSession& s, HistoryKey key);
