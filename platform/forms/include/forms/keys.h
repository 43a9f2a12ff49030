#pragma once
// Keys as the forms saw them: a typed character is its Windows-1252 code.
#include <QKeyEvent>
#include <cstdint>

namespace plat::forms {

// The Windows-1252 code a key press types: 8 Backspace, 9 Tab, 13 Enter,
// 27 Escape, control letters 1-26, printable characters their code. 0 when
// the key types nothing (arrows, shift…); -1 for a character outside the code
// page.
std::int16_t keyAsciiOf(const QKeyEvent& e);

// Moves the focus exactly as a Tab key press on the focused widget does
// (the Tab order, TabStop, disabled and hidden controls skipped). Runs the
// LostFocus and GotFocus events before it returns.
void sendTab();

// Lets pending window events run (the Windows toolkit's DoEvents).
void DoEvents();

}  // namespace plat::forms
