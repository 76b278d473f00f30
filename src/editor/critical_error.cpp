#include "editor/critical_error.hpp"

#include "core/messages.hpp"
#include "editor/editor_session.hpp"
#include "editor/text_mode.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr const char* code_texts[] = {
    "Write protect",   "Bad unit",   "Not ready",    "Bad command",      "Data",
    "Bad call format", "Seek",       "Non-DOS disk", "Sector not found", "No paper",
    "Write fault",     "Read fault", "Disk",
};

// The errno values that stand for a failing disk or device. A read-only file
// system is the write-protected disk; EACCES and EPERM are left out because
// the old system answered a read-only file with a plain error, not the dialogue.
struct ErrnoCode {
    int error;
    CriticalCode code;
};
constexpr ErrnoCode errno_codes[] = {
    {EROFS, CriticalCode::write_protect}, {ENXIO, CriticalCode::not_ready},
    {ENODEV, CriticalCode::not_ready},    {ENOMEDIUM, CriticalCode::not_ready},
    {ENOSPC, CriticalCode::disk},         {EDQUOT, CriticalCode::disk},
};

// "device NAME    " (eight characters) for a character device, else
// "drive FOLDER:": the folder stands for the drive letter of the old system.
std::string device_description(const std::string& path) {
    size_t slash = path.rfind('/');
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        name.resize(8, ' ');
        return std::string("device ").append(name).append("\r\n");
    }
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0               ? std::string("/")
                                                    : path.substr(0, slash);
    return std::string("drive ").append(folder).append(":\r\n");
}

} // namespace

int critical_error_code(int error, bool writing) {
    if (error == EIO)
        return static_cast<int>(writing ? CriticalCode::write_fault : CriticalCode::read_fault);
    for (const ErrnoCode& entry : errno_codes)
        if (entry.error == error) return static_cast<int>(entry.code);
    return -1;
}

const char* critical_error_text(int code) {
    constexpr int last = static_cast<int>(std::size(code_texts)) - 1;
    return code_texts[code < 0 || code > last ? last : code];
}

CriticalAnswer ask_critical_error(EditorSession& s, int code, bool writing,
                                  const std::string& path) {
    restore_text_mode(s);
    Console& con = s.platform.console;
    con_puts(con, "\r\n");
    con_puts(con, critical_error_text(code));
    con_puts(con, tr(writing ? " error writing " : " error reading "));
    con_puts(con, device_description(path));
    for (;;) {
        con_puts(con, tr("Abort, Retry, Ignore? "));
        int key = key_wait(s.platform);
        con_putc(con, key);
        con_puts(con, "\r\n");
        switch (std::toupper(key)) {
        case 'A': return CriticalAnswer::abort;
        case 'R': return CriticalAnswer::retry;
        case 'I': return CriticalAnswer::ignore;
        default:
            // End of input can never answer: give up on the operation.
            if (key == 0x1a && !con.backend->is_terminal()) return CriticalAnswer::ignore;
        }
    }
}

bool with_critical_retry(EditorSession& s, bool writing, const std::string& path,
                         const std::function<bool()>& operation) {
    for (;;) {
        if (operation()) return true;
        int code = critical_error_code(errno, writing);
        if (code < 0) return false;
        switch (ask_critical_error(s, code, writing, path)) {
        case CriticalAnswer::retry: continue;
        case CriticalAnswer::ignore: return false;
        case CriticalAnswer::abort: throw ProgramExit{1};
        }
    }
}
