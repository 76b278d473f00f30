#pragma once
#include "status.hpp"

struct App;

// x and its letter; cursor after the "x".
Status extended_command(App& app, const char*& cursor, int in_global);
