#pragma once
#include "core/status.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FigureHit;
struct Settings;
struct TextBuffer;

// The one way graphic mode and its dialogs change the script. Every line
// they put, replace, move, copy, hide or delete, and every range mark they
// set, goes through here; the writer keeps the range marks on the lines they
// belong to and the picked figure's line numbers in step with lines put
// before it, and answers with a status (the caller rings the bell). It draws
// nothing and prints nothing.
//
// Changes come in user actions: begin_action opens one (the ui begins one
// for each event a mode handles), commit_action closes it. Everything one
// key or click does to the script is one action, which undo can take back
// whole. A change made with no action open is an action of its own.
struct ScriptWriter {
    TextBuffer& buffer;
    FigureHit& picked; // the lines of the picked figure
    const Settings& settings;

    bool action_open = false;
    int action_changes = 0;    // changes of the open action
    int actions_committed = 0; // actions that changed the script
    uint32_t edits = 0;        // changes ever made: what a view of the script compares
};

void begin_action(ScriptWriter& w);
void commit_action(ScriptWriter& w);

// Lines after the current line, which ends on the last of them; all of them
// or, when the buffer cannot take them all, none (error).
Status insert_lines(ScriptWriter& w, const std::vector<std::string>& lines);

// Whether the buffer can take this many more lines once freed lines have gone.
bool has_room(const ScriptWriter& w, int lines, int freed = 0);

// A generated command line (a dialog's): after the current line, or, when
// compare_length is not 0 and the current line starts with the same
// compare_length characters (ASCII case ignored), in place of the command it
// starts with, the rest of that line (figures, comments) kept; text goes
// after the line where that rest would undo it or the line would grow too
// long. A line put after the current line moves the picked figure's lines
// down with the lines after it.
enum class Put { inserted, replaced, refused };
Put put_command_line(ScriptWriter& w, std::string_view text, int compare_length);

// Whether put_command_line (text, compare_length) would rewrite the current
// line rather than put text after it.
bool replaces_current_line(ScriptWriter& w, std::string_view text, int compare_length);

// The range marks b and k on lines first to last, by their place there, so
// that a figure written again in their place takes them along.
struct RangeMarks {
    struct Mark {
        int letter;
        int16_t offset;
        bool on_last;
    };
    std::vector<Mark> marks;
};

// Deletes lines first to last; the current line follows the deletion.
// A range mark on them goes to the line that stays next to them (b after,
// k before), so the display range keeps its place.
Status delete_lines(ScriptWriter& w, int16_t first, int16_t last);
// Deletes them keeping what range marks they carry, for put_marks_back.
RangeMarks delete_lines_for_rewrite(ScriptWriter& w, int16_t first, int16_t last);
// The marks taken along onto the lines first to last written in their place.
void put_marks_back(ScriptWriter& w, const RangeMarks& marks, int16_t first, int16_t last);

// The hidden flag on lines first to last (playback passes over them), or off.
enum class Hidden { off, on };
void set_hidden(ScriptWriter& w, int16_t first, int16_t last, Hidden hidden);

// The display range's lines (marks b to k, both set and in order) copied or
// moved after the current line, or deleted.
enum class RangeEdit { copy, move, remove };
Status edit_marked_range(ScriptWriter& w, RangeEdit edit);

// A range mark ('b' or 'k') set on line n, or cleared (n = 0).
void set_range_mark(ScriptWriter& w, char letter, int16_t n);
