// Text output: display modes, clearing, colours, the text cursor, characters, print items.
//
// Characters go to the cell at the text cursor (text mode) or replace the 64 pixels of that 8x8
// cell (graphics mode). After column `lineWidth` the cursor advances to the next row at once; a
// line advance on row 24 scrolls rows 1-24 up. A print sequence (`beginPrint` or
// `beginPatternPrint`, then `printItem`s) writes texts and numbers with the fit rule, the
// number's trailing space and 14-column print zones.
#pragma once

#include <optional>
#include <string_view>

#include "console/call_site.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen_modes.h"

namespace dishaim {

// Sets up the display as the run starts: a text mode matching the found one, cleared, colours
// 7 on 0, the hardware cursor hidden. `foundAdapterMode` is what the front-end shows at start.
void startConsole(Console& console, int foundAdapterMode = 3);

// Selects a display mode (console/screen_modes.h names the numbers); arguments left out (given as
// {}) take the values last given.
void setDisplayMode(Console& console, int mode, std::optional<int> colourBurst,
                    std::optional<int> activePage, std::optional<int> visualPage,
                    const CallSite& site);

// Blanks the whole screen and homes the text cursor.
void clearScreen(Console& console);

// Sets the colours of later text (text mode only; console/colours.h names them); arguments left
// out (given as {}) keep their values.
void setColour(Console& console, int foreground, std::optional<int> background,
               std::optional<int> border, const CallSite& site);

// Moves the text cursor to row 1-25, column 1-lineWidth.
void moveCursor(Console& console, int row, int column, const CallSite& site);

// Writes one character (code 13 is a line end) through the console's character output.
void writeCharacter(Console& console, std::uint8_t code);

// Writes every character of `text` in turn.
void writeText(Console& console, std::string_view text);

// Starts a print sequence whose numbers take the default form.
void beginPrint(Console& console);

// Starts a print sequence whose numbers take the form of `pattern` ("###.##").
void beginPatternPrint(Console& console, std::string_view pattern);

// Writes a text item and its ending.
void printItem(Console& console, std::string_view text, ItemEnding ending);

// Writes a number item and its ending.
void printItem(Console& console, float number, ItemEnding ending);

// Inverts pixel rows `firstPixelRow`..7 of the 8x8 cell at a row and column (graphics mode): the
// line editor's cursor, drawn and removed again with exclusive-or.
void invertCellPixels(Console& console, int row, int column, int firstPixelRow);

}  // namespace dishaim
