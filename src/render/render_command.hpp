#pragma once
#include <span>

// movra --render IN OUT.png [--size WxH]: the picture of the script IN as
// a PNG file (written whole or not at all). args: what follows --render.
// Exit code 0, 1 for a usage error, 2 when IN cannot be read or OUT not
// written; warnings on standard error as "IN: line N: what".
int render_command(std::span<char* const> args);
