#pragma once

struct TextBuffer;

// On SIGHUP, SIGTERM or SIGABRT, or SIGPIPE from a closed standard output, the
// temporary file of a write in progress is removed; with the buffer modified,
// the buffer is written to "movra.hup" in the working folder (or in $HOME
// when that fails) and standard error says where; then the program ends as
// the signal would have ended it, with the terminal put back as it was
// found. SIGQUIT is ignored. SIGXFSZ is caught so that a write over the
// file-size limit just fails.
void install_hangup_handler(const TextBuffer& buffer);
