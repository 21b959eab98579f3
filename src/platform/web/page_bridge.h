// The web front-end's only contact with the page: the page script (web/page.js) keeps the key
// queue, the canvas, the sound and the lines under the canvas; these calls reach it. Everything
// here returns at once except `waitForPageEvent`, which lets the browser run (the program's stack
// is put aside by the asynchronous build) until a key arrives or the time is up.
#pragma once

#include <cstdint>
#include <string>

namespace dishaim {

// Milliseconds since the page started, with fractions.
double pageTimeMs();

// The oldest queued key, removed (packed as by `packBrowserKey`), or -1 when none waits.
int takePageKey();
// The oldest queued key left in the queue, or -1.
int peekPageKey();
// Forgets every queued key.
void clearPageKeys();

// Gives the browser control until a new key is queued or `timeoutMs` has passed.
void waitForPageEvent(int timeoutMs);

// Puts a 640x200 RGBA picture on the canvas.
void showPageFrame(const std::uint8_t* rgba);

// Sounds a square-wave tone after any tone still sounding.
void playPageTone(int frequencyHz, int durationMs);

// The line under the canvas: a run has started, or it ended with this status and report.
void showRunStarted();
void showRunEnded(int exitStatus, const std::string& report);
// True once the user asked for a new run (the button under the canvas).
bool takeRestartRequest();

}  // namespace dishaim
