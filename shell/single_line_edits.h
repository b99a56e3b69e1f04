#pragma once

class QWidget;

namespace zorvanta {

// Keeps CR, LF and NUL out of every one-line edit under `root` (the plain
// edits and those of editable lists), whether typed, pasted or set by code:
// such a character in the call sign would otherwise reach the settings file
// as a line of its own. The text is put right at once, the cursor kept.
void KeepEditsSingleLine(QWidget* root);

}  // namespace zorvanta
