// The line editor of line input: one line of up to 255 characters typed at the text cursor.
//
// The line begins at the field start, the cursor position when editing begins (just after "? "),
// and runs on over as many rows as it needs; when it reaches past row 24 the screen scrolls and
// the field start moves up with it. The screen always shows the line as it stands. Every line
// starts empty in overwrite mode. Keys come from `pollKey`: extended keys are translated to
// control codes (arrows, End, Ins, Del, Ctrl+End, Ctrl+PgDn) or refused; a refused key sounds
// two tones and changes nothing. While the editor waits for a key the cursor is shown at the
// edit position: the hardware cursor in the text mode (underline for overwrite, lower half for
// insert), an exclusive-or block over the cell in the graphics mode (whole cell, lower half).
#pragma once

#include <string>

#include "console/console.h"

namespace dishaim {

// Edits one line at the text cursor until Enter and gives it back (at most 255 characters). The
// text cursor is left just after the line's last character. Ctrl+C or the break key throws
// `BreakRequested`.
Task<std::string> editLine(Console& console);

}  // namespace dishaim
