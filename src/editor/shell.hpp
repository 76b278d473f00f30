#pragma once
#include "status.hpp"

struct App;

// "!" with the cursor after it.
Status shell_command(App& app, const char*& cursor);
