/*
 * Runs the commands that start with x. extended_command finds the letter in a table, moves the
 * cursor past it and hands the rest of the line to that letter's handler, which works on the
 * session and answers with a Status. The cursor is shared by reference, so each small parser
 * leaves it where the next one starts. Commands run by g and v are refused before the table is
 * searched.
 */
#include "editor/extended.hpp"

#include "core/messages.hpp"
#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"
#include "editor/extended_playback.hpp"
#include "editor/function_keys.hpp"
#include "editor/naplps_commands.hpp"
#include "editor/numbers.hpp"
#include "graphic/graphic_mode.hpp"
#include "picture/unit.hpp"
#include "platform/window_open.hpp"

#include <cctype>
#include <optional>
#include <string>

namespace {

using Handler = Status (*)(EditorSession&, const char*&);

// Only looks, without moving the cursor, so x_step can ask twice. Trailing blanks make the line an
// error.
Status end_of_line(const char* cursor) {
    return *cursor == '\n' ? Status::done : Status::error;
}

bool is_operand_digit(char c) {
    return c >= '0' && c <= '9';
}

// Settings with an optional sign: the sign changes them, then they are shown.
Status optional_switch(Console& console, const char*& cursor, int16_t& setting, const char* format,
                       const char* on, const char* off) {
    // Parsed into a local because parse_switch may store a value and still answer error, as for
    // "+z"; the setting must not change then. With no sign it is only shown.
    int16_t value = 0;
    Status status = parse_switch(cursor, value);
    if (status == Status::error) return status;
    if (status == Status::done) setting = value;
    out_printf(console, tr(format), tr(setting ? on : off));
    return Status::done;
}

// Flags with a required sign and no output.
Status required_switch(const char*& cursor, bool& flag) {
    int16_t value = 0;
    // A missing sign gives none, which is an error here; the flag stays.
    if (parse_switch(cursor, value) != Status::done) return Status::error;
    flag = value != 0;
    return Status::done;
}

// A macro name after optional blanks: a letter or "_", then letters, digits
// and "_"; then the end of the line.
Status take_macro_name(const char*& cursor, std::string& name) {
    skip_blanks(cursor);
    const char* start = cursor;
    // The casts keep a char with its top bit set from reaching the ctype functions as a negative
    // number, which they do not accept. A name such as "9a" leaves the span empty and fails below.
    if (std::isalpha(static_cast<unsigned char>(*cursor)) || *cursor == '_') {
        while (std::isalnum(static_cast<unsigned char>(*cursor)) || *cursor == '_') ++cursor;
    }
    name.assign(start, cursor);
    if (name.empty()) return Status::error;
    return end_of_line(cursor);
}

// A start coordinate of xa and xi, when one is typed; values from 256 units
// (8 steps) up are read and ignored.
void start_coordinate(const char*& cursor, std::optional<int16_t>& value) {
    if (!is_operand_digit(*cursor)) return;
    // The cursor moves past the number even when its value is dropped, so the rest of the line
    // still parses.
    int16_t u = unit_from_text(cursor);
    if (u >= 0 && u < 256) value = u;
}

// Where graphic mode's lines go: after_line makes the addressed line current, before_line the one
// before it.
enum class NewLines { after_line, before_line };

// xa and xi, with the optional start cursor "x,y".
Status enter_graphic_mode(EditorSession& s, const char*& cursor, NewLines where) {
    // Either coordinate may be left out: "5" gives only x and ",5" only y.
    StartCursor start;
    start_coordinate(cursor, start.x);
    if (*cursor == ',') {
        ++cursor;
        start_coordinate(cursor, start.y);
    }
    // Checked before the current line or the window is touched, so a malformed operand changes
    // neither.
    if (end_of_line(cursor) != Status::done) return Status::error;
    TextBuffer& tb = s.buffer;
    int16_t line = s.command.addr.second;
    tb.current_line = where == NewLines::after_line ? line : prev_line(tb, line);
    open_window(s.platform);
    graphic_mode(s.graphic, start);
    return Status::done;
}

Status x_append_graphic(EditorSession& s, const char*& cursor) {
    return enter_graphic_mode(s, cursor, NewLines::after_line);
}
Status x_insert_graphic(EditorSession& s, const char*& cursor) {
    return enter_graphic_mode(s, cursor, NewLines::before_line);
}

// Bare xb lists the colours, then passes through the loop without finding a digit or a comma.
// Otherwise numbers match fields by position and an empty place keeps its colour: ",,3" sets only
// the draw colour. Each number is stored as soon as it is read, so those before a mistake stay
// set.
Status x_colors(EditorSession& s, const char*& cursor) {
    Settings& set = s.settings;
    struct Field {
        const char* label;
        int16_t& value;
        int16_t maximum;
    };
    Field fields[] = {
        {N_("back color"), set.back_color, 8}, {N_("edit color"), set.edit_color, 7},
        {N_("draw color"), set.draw_color, 7}, {N_("mesh color"), set.mesh_color, 8},
        {N_("aid  color"), set.aid_color, 7},  {N_("aftercolor"), set.after_color, 7},
    };
    if (*cursor == '\n')
        for (const Field& f : fields)
            out_printf(s.platform.console, "%s = %d\n", tr(f.label), f.value);
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            if (*cursor != ',') break;
            ++cursor;
        }
        // A number above the maximum is read past and dropped, so the fields after it still line
        // up.
        parse_small_number(cursor, fields[i].value, fields[i].maximum);
    }
    return end_of_line(cursor);
}

Status x_clear(EditorSession& s, const char*& cursor) {
    open_window(s.platform);
    return extended_clear(s, cursor);
}

Status x_define(EditorSession& s, const char*& cursor) {
    // Only a newline right after the letter asks for the list; blanks alone are an empty name and
    // an error.
    if (*cursor == '\n') {
        list_macro_names(s);
        return Status::done;
    }
    std::string name;
    if (take_macro_name(cursor, name) != Status::done) return Status::error;
    return define_macro(s, name);
}

Status x_echo(EditorSession& s, const char*& cursor) {
    return required_switch(cursor, s.command.echo);
}

Status x_keys(EditorSession& s, const char*& cursor) {
    if (*cursor == '\n') {
        list_function_keys(s.platform.console, s.keys.editor);
        return Status::done;
    }
    return define_function_key(s.keys.editor, cursor);
}

// xg and xt: a display switched by hand stays until the next typed line.
Status display_switch(EditorSession& s, const char*& cursor, void (*display)(Screen&, bool)) {
    int16_t on = 0;
    if (parse_switch(cursor, on) != Status::done) return Status::error;
    open_window(s.platform);
    display(s.platform.screen, on != 0);
    // Cancels the return to text mode, which would otherwise undo the switch just made.
    s.command.text_mode_restore = false;
    return Status::done;
}

Status x_graphics(EditorSession& s, const char*& cursor) {
    return display_switch(s, cursor, gfx_display);
}
Status x_text(EditorSession& s, const char*& cursor) {
    return display_switch(s, cursor, text_display);
}

Status x_aid(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.aid_line_display,
                           N_("Aid line [%s]\n"), N_("display"), N_("hidden"));
}

Status x_script(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_file_name(s.files, cursor, name) != Status::done) return Status::error;
    return open_script(s, name);
}

Status x_list(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_macro_name(cursor, name) != Status::done) return Status::error;
    return list_macro(s, name);
}

Status x_mouse(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.mouse_setting, N_("Mouse : %s\n"),
                           N_("<ON>"), N_("<OFF>"));
}

Status x_numbering(EditorSession& s, const char*& cursor) {
    return required_switch(cursor, s.command.numbering);
}

Status x_arc(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.arc_draw_mode,
                           N_("ARC draw mode [%s]\n"), N_("ARC"), N_("ARC&LINE"));
}

Status x_play(EditorSession& s, const char*& cursor) {
    open_window(s.platform);
    return extended_play(s, cursor);
}

Status x_relative(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.relative_coords, N_("%s\n"),
                           N_("Relative"), N_("Absolute"));
}

Status x_step(EditorSession& s, const char*& cursor) {
    Settings& set = s.settings;
    if (is_operand_digit(*cursor)) {
        int steps = read_number(cursor);
        if (end_of_line(cursor) != Status::done) return Status::error;
        if (steps == 256 || steps == 512) {
            // 256 gives a step of 8192 / 256 = 32 and a mask of -32, whose low five bits are
            // clear: ANDing with it rounds down to a multiple of 32. 512 gives 16 and -16. Other
            // numbers leave both alone, and the current step is still shown.
            set.step = static_cast<int16_t>(8192 / steps);
            set.snap_mask = static_cast<int16_t>(-set.step);
        }
    }
    // Catches operands that do not begin with a digit, such as "+"; after a number the cursor is
    // already at the newline.
    if (end_of_line(cursor) != Status::done) return Status::error;
    out_printf(s.platform.console, tr("Step = %d\n"), 8192 / set.step);
    return Status::done;
}

Status x_warning(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.color_map_warning,
                           N_("Color map overflow warning [%s]\n"), N_("ON"), N_("OFF"));
}

Status x_stop(EditorSession& s, const char*& cursor) {
    return required_switch(cursor, s.command.stop_on_error);
}

Status x_scroll(EditorSession& s, const char*& cursor) {
    return optional_switch(s.platform.console, cursor, s.settings.normal_mode_scroll,
                           N_("Normal mode scroll [%s]\n"), N_("ON"), N_("OFF"));
}

struct Entry {
    char letter;
    Handler handler;
};

// Case matters: r and R are different commands. The first match wins, so a letter may stand here
// only once.
constexpr Entry table[] = {
    {'a', x_append_graphic},
    {'i', x_insert_graphic},
    {'b', x_colors},
    {'c', x_clear},
    {'d', x_define},
    {'e', x_echo},
    {'f', x_keys},
    {'g', x_graphics},
    {'t', x_text},
    {'h', x_aid},
    {'j', x_script},
    {'l', x_list},
    {'m', x_mouse},
    {'n', x_numbering},
    {'o', x_arc},
    {'p', x_play},
    {'r', x_relative},
    {'s', x_step},
    {'v', extended_view},
    {'w', x_warning},
    {'x', x_stop},
    {'z', x_scroll},
    {'R', read_naplps_command},
    {'W', write_naplps_command},
};

} // namespace

// For "xs256" the cursor arrives at the "s" and x_step gets it at the "2". An unknown letter
// leaves it unmoved.
Status extended_command(EditorSession& s, const char*& cursor, int in_global) {
    if (in_global) return Status::error;
    char letter = *cursor;
    for (const Entry& entry : table) {
        if (entry.letter != letter) continue;
        ++cursor;
        return entry.handler(s, cursor);
    }
    return Status::error;
}

// The two tests do not exclude each other, so "+-" is accepted and ends as 0. Without a sign value
// is left alone, but it may already be written when the text after a sign makes the result an
// error, so callers pass a local.
Status parse_switch(const char*& cursor, int16_t& value) {
    Status status = Status::none;
    if (*cursor == '+') {
        value = 1;
        status = Status::done;
        ++cursor;
    }
    if (*cursor == '-') {
        value = 0;
        status = Status::done;
        ++cursor;
    }
    return end_of_line(cursor) == Status::done ? status : Status::error;
}

bool parse_small_number(const char*& cursor, int16_t& value, int16_t maximum) {
    if (!is_operand_digit(*cursor)) return false;
    int number = read_number(cursor);
    // True means only that a number was typed: with a maximum of 7, "9" leaves value alone and
    // still gives true.
    if (number <= maximum) value = static_cast<int16_t>(number);
    return true;
}
