#pragma once
#include <string>
#include <string_view>
#include <vector>

struct DialogSession;

// Where a dialog's line goes: replacing a line of its kind on the current
// line (the dialogs' rule), or always after it (a block copy's settings lines,
// which must leave the script's own lines alone).
enum class LinePlacement { replace_same_kind, after_current };

// Puts one generated line through the session's sink and shows the new line
// number. False when the line did not go in (the bell has rung).
bool put_dialog_line(DialogSession& s, std::string_view line, int compare_length,
                     LinePlacement placement = LinePlacement::replace_same_kind);

// Lines a dialog writes together, which only make sense together: all of them
// go in, or, when the buffer cannot take them all, none (with the bell, and
// put gives false).
class LineBatch {
  public:
    void add(std::string line, int compare_length);
    bool put(DialogSession& s, LinePlacement placement = LinePlacement::replace_same_kind) const;
    bool empty() const { return lines_.empty(); }

  private:
    struct Line {
        std::string text;
        int compare_length;
    };
    std::vector<Line> lines_;
};
