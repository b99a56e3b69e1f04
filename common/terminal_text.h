#pragma once

#include <string>
#include <string_view>

namespace zorvanta {

// A text for a terminal: valid UTF-8 letters (Cyrillic too) and line ends
// pass, every other control character (ESC of a terminal's command
// sequences, CR, BEL, the C1 controls) and every byte that is not valid
// UTF-8 is written as \xNN, and a backslash as \\. Options and the model's
// reason line come from outside: printed raw they could move the cursor,
// retitle the window or hide the message.
std::string EscapedForTerminal(std::string_view text);

}  // namespace zorvanta
