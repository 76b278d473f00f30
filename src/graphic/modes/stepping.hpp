#pragma once

struct GraphicSession;

// Ctrl-X: the current line one figure on (in pick mode: the next figure picked).
void step_forward(GraphicSession& s);
// Ctrl-E: the current line one figure back (in pick mode: the previous figure picked).
void step_back(GraphicSession& s);
