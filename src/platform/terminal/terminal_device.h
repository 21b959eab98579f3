// The terminal while dishaim runs in it: raw mode, the alternate screen, and the way back.
//
// `begin` saves the terminal's modes, turns off echo, line editing, signal keys (so Ctrl+C is a
// key), flow control and output processing, switches to the alternate screen and hides the
// cursor. `end`, which the destructor calls too, puts all of it back. Signals end the run the same
// way: every signal whose default ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM,
// SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGABRT) restores the terminal and is raised
// again with its default action, so the process still dies of it; SIGPIPE and SIGXFSZ the
// program ignores (standard_streams.h). The job-control stops (SIGTSTP, SIGTTIN, SIGTTOU) restore
// it before the process stops, and SIGCONT, after any stop (SIGSTOP too), asks for raw mode and a
// full redraw again; SIGWINCH asks for a redraw at the new size. A signal the process was started
// with ignored stays ignored. Signal handlers only write bytes prepared in advance, set the saved
// modes and raise flags; the rest happens at the next poll. One device can be active at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/terminal_screen.h"

namespace dishaim {

class TerminalDevice {
  public:
    TerminalDevice(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {}
    ~TerminalDevice() { end(); }
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    // Takes the terminal over; false with a reason when it is no terminal or cannot be set.
    bool begin(std::string& error);

    // Gives the terminal back as it was found (the normal screen, cooked mode, the cursor shown).
    void end();

    // Writes all of `bytes` with one call as far as the terminal takes them.
    void write(std::string_view bytes);

    // Appends the bytes that are waiting, without waiting; false once the input has ended.
    bool readWaiting(std::string& bytes);

    // Waits up to `timeoutMs` for input; returns early on input or a signal.
    void waitForInput(int timeoutMs);

    // Sleeps up to `timeoutMs` without looking at the input; returns early on a signal.
    void sleep(int timeoutMs);

    // The terminal's size in cells.
    TerminalSize size() const;

    // True once after the window's size changed, or after the process was stopped and continued
    // (the terminal is then taken over again and must be drawn anew).
    bool takeRedrawRequest();

  private:
    void enterRawMode();

    int inputFd_ = 0;
    int outputFd_ = 1;
    bool active_ = false;
};

}  // namespace dishaim
