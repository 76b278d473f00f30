#pragma once
#include <functional>
#include <string>

struct EditorSession;

// The failures that the old system reported through its critical-error
// notification, with the codes of its message table.
enum class CriticalCode : int {
    write_protect = 0,
    not_ready = 2,
    write_fault = 10,
    read_fault = 11,
    disk = 12,
};

// The code for errno after a read or a write, or -1 when the failure is an
// ordinary one (a missing file, a refused permission) that only answers "?".
int critical_error_code(int error, bool writing);

// The message text of a code ("Write protect", ..., "Disk" for 12 and above).
const char* critical_error_text(int code);

enum class CriticalAnswer { abort, retry, ignore };

// Restores text mode, writes the error line for path and asks
// "Abort, Retry, Ignore? " until one of the three keys is typed.
CriticalAnswer ask_critical_error(EditorSession& s, int code, bool writing,
                                  const std::string& path);

// Runs operation (true on success, errno set on failure) and asks about a
// critical failure: retry runs it again, ignore gives up (false), abort ends
// the program with exit code 1.
bool with_critical_retry(EditorSession& s, bool writing, const std::string& path,
                         const std::function<bool()>& operation);
