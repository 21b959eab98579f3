// The calls between the program and its window module (dishaim-window.so), in C types only.
//
// The program keeps the session and the loop that drives it; the module is a view: it shows the
// pictures it is given, takes the window's events (keys as the PC gives them, the break key, a
// close) and sounds tones. Its one exported name, DISHAIM_WINDOW_ENTRY, gives this table.
//
// The module redraws the picture itself when the window is uncovered, resized or made fullscreen
// (Alt+Enter, F11: keys that never reach the program), from the picture last presented, which the
// program keeps for it: one copy of the picture in the process, not two.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The table's version: the program takes a module only of its own.
#define DISHAIM_WINDOW_CALLS_VERSION 2
#define DISHAIM_WINDOW_ENTRY "dishaimWindowCalls"

// The picture: 640 x 200 pixels, 0xRRGGBB, row after row.
#define DISHAIM_WINDOW_PICTURE_WIDTH 640
#define DISHAIM_WINDOW_PICTURE_HEIGHT 200

// A close asked for by the window's user or its window manager, and the display gone (its X
// server ended, or the window destroyed by another program); a signal's is its number.
#define DISHAIM_WINDOW_CLOSED (-1)
#define DISHAIM_WINDOW_LOST (-2)

typedef struct DishaimWindow DishaimWindow;

// A key as the PC gives it: a character code, or code 0 and a scan code; or the break key.
typedef struct DishaimWindowKey {
    uint8_t code;
    uint8_t scanCode;
    uint8_t isBreak;
} DishaimWindowKey;

typedef struct DishaimWindowCalls {
    int version;  // DISHAIM_WINDOW_CALLS_VERSION

    // Opens the window, with no sound when `muted`; NULL, having printed nothing, when no window
    // can be opened here (no display, or only a driver that shows nothing).
    DishaimWindow* (*open)(int muted);
    void (*close)(DishaimWindow* window);

    // Shows `picture`, which differs from the one shown only in the rectangle
    // [left, right) x [top, bottom): only that part is drawn again. The program keeps `picture`
    // as it is until it presents the next one, and the module reads it again only within its own
    // calls (to redraw the window while it takes events).
    void (*present)(DishaimWindow* window, const uint32_t* picture, int left, int top, int right,
                    int bottom);

    // Takes the window's events, first waiting for one up to `timeoutMs` (not at all when 0,
    // until one comes when negative) unless some are there already; a signal cuts the wait
    // short. Puts up to `capacity` of the keys typed into `keys` (the rest stay for the next
    // call) and gives how many.
    int (*takeEvents)(DishaimWindow* window, int timeoutMs, DishaimWindowKey* keys, int capacity);

    // 0 while the window stays; once a close has been asked for, DISHAIM_WINDOW_CLOSED, the
    // number of the signal (SIGTERM, SIGINT) that asked, or DISHAIM_WINDOW_LOST (told on standard
    // error). Once the display is lost the module asks nothing more of it.
    int (*closeRequest)(const DishaimWindow* window);

    // Starts a square-wave tone once the one before it has finished; the caller goes on while it
    // sounds. The break key cuts off what is sounding.
    void (*playTone)(DishaimWindow* window, int frequencyHz, int durationMs);
} DishaimWindowCalls;

// The module's entry, found under the name DISHAIM_WINDOW_ENTRY.
const DishaimWindowCalls* dishaimWindowCalls(void);
typedef const DishaimWindowCalls* (*DishaimWindowEntry)(void);

#ifdef __cplusplus
}
#endif
