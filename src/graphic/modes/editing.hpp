#pragma once
#include "core/geometry.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "ui/menu.hpp"
#include "ui/mode.hpp"

#include <cstdint>

struct GraphicSession;
struct DialogSession;
struct LineSink;

// The editing modes of graphic mode: draw (points become figures), point
// edit (the pending points moved and added on their edges) and pick (a
// figure of the script picked and changed). One of them is at the bottom of
// the ui's stack while graphic mode runs; which one is kept for the next
// entry. They share the key map, and the state of the operation under way.
struct GraphicModes {
    Menu main_menu, pick_menu;
    Mode draw, point_edit, pick;
    Mode* editing = &draw; // the one running, and the one to run at the next entry

    PickOp pick_op = PickOp::none; // the pick operation of the next click
    int16_t transform = 0;         // the transform of the next move or copy (pick and block)
    bool capturing = false;        // continuous capture: a held button streams points
    bool leaving = false;          // graphic mode ends after this event

    // How graphic mode waits (tracking.cpp), made once rather than for every
    // wait, and the dragged vertex' rubber band of the wait under way.
    Tracking tracking;
    struct Blink {
        int count = 0, phase = 0;
    } blink;

    explicit GraphicModes(GraphicSession& s);
    GraphicModes(const GraphicModes&) = delete;
    GraphicModes& operator=(const GraphicModes&) = delete;
};

bool in_draw_mode(const GraphicSession& s);
bool in_point_edit(const GraphicSession& s);
bool in_pick_mode(const GraphicSession& s);

// Another editing mode in the place of the one running.
void switch_editing_mode(GraphicSession& s, Mode& to);

// What one key or click does in the editing modes (letters already upper
// case; a click is Return with where it happened).
void graphic_dispatch(GraphicSession& s, const Event& e);

// The screen of graphic mode drawn anew: the text layer's panel, the frames,
// the menu of the editing mode, the pending points, the cursor and the
// status texts; the header lines of an empty script first.
void enter_graphic_screen(GraphicSession& s);
// The panel and the strip gone, the text screen cleared and shown.
void leave_graphic_screen(GraphicSession& s);

// The leaving rows of the menu: " T:Test " (normal view, macro T, no palette
// refresh on the next first turn) and " .:END  " (macro E).
void leave_for_test(GraphicSession& s);
void leave_for_end(GraphicSession& s);

// The sink of the dialogs' lines: the script writer, with the bell when a
// line cannot go in and the panel's counters after.
LineSink writer_line_sink(GraphicSession& s);

// The dialogs' session over graphic mode's: their lines go to lines (the
// writer's sink), their waits and the editor's help through the session.
DialogSession dialog_session_of(GraphicSession& s, LineSink& lines);
