// The console's screen as a grid of terminal cells.
//
// Text mode: the 80x25 cells at the terminal's top left, each character through the code page 437
// table, the 16 colours by their ANSI numbers (the bright ones as 90-97 and 100-107), blinking as
// SGR 5, and the hardware cursor where the console shows it.
//
// Graphics mode: the 640x200 pixels in Unicode braille, 2x4 dots a cell, in a box at the top left
// that fills as much of the terminal as a 4:3 picture can (a cell is about twice as tall as it is
// wide), but is never narrower than the screen's 80 columns of text where the terminal has them
// (at 80x25 each character cell of the screen is one terminal cell). Each dot covers a block of
// pixels and is lit when any of them is, so lines one pixel wide survive the scaling. Every 8x8
// cell that holds a glyph exactly is text (the readouts, the prompts, the labels of the pictures)
// and is drawn as its character instead: its pixels are left out of the dots, and each run of text
// is written from the terminal column where its first cell lies, on the terminal row where the
// cell's top lies. The box is never narrower than the screen's 80 columns, so the runs of a row
// keep their blanks between them and stay inside the box. A glyph under the line editor's
// cursor block (the whole cell or its lower half laid over it with exclusive-or) is its character
// in reverse video.
//
// Below 80x25 the grid holds one line asking for a larger window.
#pragma once

#include <cstdint>

#include "console/console_state.h"
#include "platform/terminal/terminal_grid.h"

namespace dishaim {

struct TerminalSize {
    int columns = 80;
    int rows = 25;
};

inline constexpr TerminalSize kSmallestTerminal = {80, 25};

// The terminal cells the 640x200 screen is scaled into, from the top left.
struct PictureBox {
    int columns = 0;
    int rows = 0;
};

// The largest 4:3 box that fits (rows are taken as twice the height of columns), but never
// narrower than 80 columns where the terminal has them.
PictureBox pictureBox(TerminalSize size);

// Marks the terminal cell over screen pixel (x, y) of the graphics picture (the map's blinking
// ring), so the eye finds it at once.
void highlightPixel(TerminalGrid& grid, TerminalSize size, int xPx, int yPx);

// The braille character with these dots: bit 0-7 for dots 1-8 of the Unicode braille block.
char32_t brailleCharacter(std::uint8_t dots);

// The whole grid for the screen's state at this terminal size.
TerminalGrid composeScreen(const ConsoleState& state, TerminalSize size);

// The SGR numbers of a text cell's attribute: foreground, background and blinking.
CellStyle textCellStyle(std::uint8_t attribute);

}  // namespace dishaim
