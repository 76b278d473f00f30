#pragma once

struct App;

// On SIGHUP or SIGTERM with the buffer modified, the buffer is written to
// "movra.hup" in the working folder (or in $HOME when that fails), standard
// error says where, and the program ends as the signal would have ended it.
void install_hangup_handler(App& app);
