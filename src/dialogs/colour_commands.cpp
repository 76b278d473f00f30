/*
 * Turns the difference between an edited picture state and the interpreter's into SELECTCOLOR and
 * SETCOLOR lines, and runs the two colour pop-ups. commit_colours plans on a copy of the
 * interpreter's state, in which the selection moves along with the lines written, so that no
 * selection is written twice in a row. The copy replaces the real state only once the lines are
 * in. Replacing a colour throughout works by substitution commands on the script instead, after
 * which the work copy is reloaded.
 */
#include "dialogs/colour_commands.hpp"

#include "core/keys.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_arith.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr PopupPlace overflow_place{18, 10, 30, 4, 2, 7};
constexpr PopupPlace change_all_place{18, 10, 30, 7, 0, 7};

// Returns a string, so the result does not depend on the local buffer once the function ends.
std::string level_text(int16_t level) {
    UnitText text;
    return level_to_text(text, level);
}

struct LevelTexts {
    std::string green, red, blue;
    explicit LevelTexts(const ColourLevels& c)
        : green(level_text(c.green)), red(level_text(c.red)), blue(level_text(c.blue)) {}
};

std::string setcolor_line(const ColourLevels& c) {
    const LevelTexts t(c);
    return "SETCOLOR " + t.green + "," + t.red + "," + t.blue + "\n";
}

// The lengths of the two command words, passed along with each line as its comparison length.
constexpr int setcolor_compare = 8, selectcolor_compare = 11;

// Selects index (and second, in mode 2) unless the interpreter has that
// selection already; the interpreter takes it, so the same selection is
// written once.
void select_colours(PictureState& interpreter, LineBatch& lines, uint8_t index, uint8_t second,
                    uint8_t mode) {
    // The second index counts only in mode 2; in mode 1 a different one does not call for a new
    // line.
    if (interpreter.current_index == index && interpreter.selection_mode == mode &&
        (mode != 2 || interpreter.second_index == second))
        return;
    char text[32];
    if (mode == 2)
        std::snprintf(text, sizeof text, "SELECTCOLOR %d,%d\n", index, second);
    else
        std::snprintf(text, sizeof text, "SELECTCOLOR %d\n", index);
    interpreter.current_index = index;
    interpreter.second_index = second;
    interpreter.selection_mode = mode;
    lines.add(text, selectcolor_compare);
}

// Writes nothing for an unchanged entry. A changed one is first selected on its own in mode 1, so
// that the SETCOLOR after it applies to entry i. Only the selection in interpreter moves; its
// colour map stays as it was.
void commit_entry(PictureState& interpreter, const PictureState& work, LineBatch& lines,
                  uint8_t i) {
    if (work.colour_map[i] == interpreter.colour_map[i]) return;
    select_colours(interpreter, lines, i, 0, 1);
    lines.add(setcolor_line(work.colour_map[i]), setcolor_compare);
}

// Plans the lines for one commit, changing the selection in interpreter as it goes. Mode 0 has no
// entry to select, so it needs at most a bare SELECTCOLOR and one SETCOLOR.
void plan_commit(PictureState& interpreter, const PictureState& work, ColourCommit which,
                 LineBatch& lines) {
    if (work.selection_mode == 0 && interpreter.selection_mode != 0) {
        lines.add("SELECTCOLOR\n", 0);
        interpreter.selection_mode = 0;
    }
    // Compares the colours and not the indices: the same colour at another index needs no line.
    if (work.selection_mode == 0) {
        if (work.colour_map[work.current_index] !=
            interpreter.colour_map[interpreter.current_index])
            lines.add(setcolor_line(work.colour_map[work.current_index]), setcolor_compare);
        return;
    }
    if (which == ColourCommit::every_entry) {
        for (uint8_t i = 0; i < 16; ++i) commit_entry(interpreter, work, lines, i);
    } else {
        // The second entry goes first, so that the current one is the last selected.
        if (work.selection_mode == 2) commit_entry(interpreter, work, lines, work.second_index);
        commit_entry(interpreter, work, lines, work.current_index);
    }
    // Writing entries moves the selection, so the wanted one is restored at the end. If only entry
    // 2 changed while 3 is current in mode 1, the lines are SELECTCOLOR 2, SETCOLOR and
    // SELECTCOLOR 3. Had entry 3 changed too, it would be selected already and nothing would be
    // added here.
    select_colours(interpreter, lines, work.current_index, work.second_index, work.selection_mode);
}

void put_cell_text(DialogSession& s, int16_t column, int16_t row, const std::string& text) {
    text_at(s.ui, {column, row}, text);
}

// A swatch of one palette entry in the change pop-up, from cell column
// first to cell column last of row 3.
void change_swatch(DialogSession& s, int16_t first, int16_t last, int colour) {
    const PopupPlace& p = change_all_place;
    gfx_box_fill(s.ui.platform.screen, static_cast<int16_t>(8 * (p.column + first)),
                 static_cast<int16_t>(16 * (p.row + 3) - 1),
                 static_cast<int16_t>(8 * (p.column + last)),
                 static_cast<int16_t>(16 * (p.row + 4) - 1), colour);
}

// The substitutions that rewrite every SETCOLOR line of the range holding
// old; the texts go in as they are, so their points match any character.
// The blue text must end where it ends in the line (else 1,2,3 would also
// take 1,2,3.5 and 1,2,35): at the line's end (which no pattern takes), or
// before a character that is matched and put back.
} // namespace

// Two commands are needed because the end of a line is not a character that a group could match.
// For the old colour 1,2,3 the first takes "setcolor 1,2,3" at a line's end, and the second takes
// it with a space and more text behind, putting the space back through the group.
std::array<std::string, 2> change_commands(const ColourLevels& old_colour,
                                           const ColourLevels& new_colour) {
    const LevelTexts o(old_colour), n(new_colour);
    // Also stands between the command word and the first level, so a bracket may open there.
    const std::string separator = "[ (),]+";
    const std::string pattern = std::string("/[Ss][Ee][Tt][Cc][Oo][Ll][Oo][Rr]") + separator +
                                o.green + separator + o.red + separator + o.blue;
    const std::string setcolor = "SETCOLOR " + n.green + "," + n.red + "," + n.blue;
    return {pattern + "$/" + setcolor + "/\n", pattern + "\\([^0-9.]\\)/" + setcolor + "\\1/\n"};
}

void commit_colours(DialogSession& s, const PictureState& work, ColourCommit which,
                    LinePlacement placement) {
    LineBatch lines;
    PictureState planned = s.picture;
    plan_commit(planned, work, which, lines);
    // A refused batch leaves the interpreter's selection as the script has it.
    if (!lines.empty() && lines.put(s, placement)) s.picture = planned;
}

// Asks first and changes the script only on Return; another answer leaves both the script and the
// work copy alone. Equal colours return before anything is drawn.
void change_colour_all(DialogSession& s, PictureState& work) {
    const ColourLevels new_colour = work.colour_map[work.current_index];
    const ColourLevels old_colour = s.picture.colour_map[s.picture.current_index];
    if (new_colour == old_colour) return;
    Platform& platform = s.ui.platform;
    pointer_show(platform, 0);
    {
        // The inner block closes the pop-up while the pointer is still hidden; the pointer comes
        // back only after the screen beneath is restored.
        Popup popup{change_all_place, std::nullopt, nullptr};
        PopupScope scope(s.ui, popup);
        const LevelTexts o(old_colour), n(new_colour);
        char change[80];
        std::snprintf(change, sizeof change, " (%s,%s,%s) -> (%s,%s,%s)", o.green.c_str(),
                      o.red.c_str(), o.blue.c_str(), n.green.c_str(), n.red.c_str(),
                      n.blue.c_str());
        put_cell_text(s, 0, 1, " Change color all");
        put_cell_text(s, 0, 2, change);
        put_cell_text(s, 0, 5, " Go:RET key or Left Button");
        change_swatch(s, 2, 7, s.picture.current_index);
        change_swatch(s, 13, 18, work.current_index);
        pointer_show(platform, 1);
        if (s.wait_tracked().key == key_return) {
            put_cell_text(s, 0, 5, " Working.............      ");
            const std::array<std::string, 2> commands = change_commands(old_colour, new_colour);
            s.lines.substitute_in_range({commands.begin(), commands.end()});
            // Drops the other changes in the work copy too, since it is replaced as a whole.
            work = s.picture;
        }
        pointer_show(platform, 0);
    }
    pointer_show(platform, 1);
}

// Returns at once when the setting is off. Otherwise it follows the same order as the pop-up
// above: pointer hidden, pop-up opened, pointer shown for the wait, then hidden again until the
// pop-up has closed.
void overflow_warning(DialogSession& s) {
    if (!s.settings.color_map_warning) return;
    Platform& platform = s.ui.platform;
    pointer_show(platform, 0);
    {
        Popup popup{overflow_place, std::nullopt, nullptr};
        PopupScope scope(s.ui, popup);
        put_cell_text(s, 0, 1, " Warning:Color map overflow ");
        put_cell_text(s, 0, 3, "        Hit any key\a");
        pointer_show(platform, 1);
        s.wait_tracked();
        pointer_show(platform, 0);
    }
    pointer_show(platform, 1);
}
