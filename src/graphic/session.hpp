#pragma once
#include "core/status.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ColourEditorState;
struct DefineMenuMemory;
struct DialogSession;
struct GraphicModel;
struct GraphicModes;
struct GraphicView;
struct Interpreter;
struct PictureState;
struct ScriptReader;
struct ScriptWriter;
struct Settings;
struct TextBuffer;
struct Ui;

// What graphic mode asks of the line editor above it, which the app gives:
// graphic mode never calls the editor itself.
struct EditorLink {
    // Queues the user macro of that name for the command loop to run once
    // graphic mode is left; done when there is one.
    std::function<Status(std::string_view name)> start_macro;
    // The edited file's name as the list window's title shows it.
    std::function<std::string()> file_name;
    // Whether lines are listed with their numbers.
    std::function<bool()> line_numbers;
    // The editor's function-key table in force, both displays on.
    std::function<void()> editor_keys;
    // Up to most lines of the help macro, expanded; none without the macro.
    std::function<std::optional<std::vector<std::string>>(size_t most)> help_lines;
    // The console's own function keys in force.
    std::function<void()> console_keys;
    // Runs a substitution command of the line editor on lines first to last.
    std::function<void(int16_t first, int16_t last, const std::string& command)> substitute;
    // Cleared by every playback: the command loop then puts the text screen
    // back before its next prompt.
    bool& displays_changed;
};

// What graphic mode works with: the ui, the script and its interpreter's
// state, the settings, what it keeps between entries (model), what it shows
// besides the picture (view), its modes, the one writer of its lines, its
// dialogs and what they keep, and the line editor's link.
struct GraphicSession {
    Ui& ui;
    TextBuffer& buffer;
    Settings& settings;
    PictureState& picture;
    ScriptReader& reader;
    GraphicModel& model;
    GraphicView& view;
    GraphicModes& modes;
    ScriptWriter& writer;
    DialogSession& dialogs;
    ColourEditorState& colour_editor;
    DefineMenuMemory& define_menu;
    EditorLink& editor;
};

// The picture interpreter over the session's script, state and view.
Interpreter interpreter_of(GraphicSession& s);
