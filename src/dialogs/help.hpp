#pragma once

struct DialogSession;

// Shows up to ten lines of the user's "ghelp" macro over the lower part of
// the screen until a key: BS, Return and Space only close it, "H" too; any
// other key closes it and then acts as a command.
void help_screen(DialogSession& s);
