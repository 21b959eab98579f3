#include "platform/terminal/terminal_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/files/descriptor_writes.h"

namespace dishaim {

namespace {

// The alternate screen, no automatic wrap at the right edge (the bottom-right cell can be written
// without scrolling), the cursor hidden, a cleared screen.
constexpr std::string_view kEnterSequence = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
// Plain colours, the terminal's own cursor shape, the cursor shown, wrapping, the normal screen.
constexpr std::string_view kRestoreSequence = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

// Every signal whose default action ends the process (an abort too), but SIGPIPE and SIGXFSZ,
// which the program turns into write errors, and the faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL),
// left to the system's own report: the terminal is given back before the process dies of it.
constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGALRM, SIGUSR1,
                                       SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGABRT};
// The job-control stops: the terminal is given back before the process stops, and taken again
// when it is continued.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// What the signal handlers need. A handler cannot be given an object, so the active device's
// terminal lives here, set by `begin` and cleared by `end`.
struct SignalShared {
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t redrawRequested = 0;
    volatile std::sig_atomic_t rawModeLost = 0;
    int inputFd = 0;
    int outputFd = 1;
    termios savedModes = {};
};

SignalShared gShared;

void writeFromSignal(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(gShared.outputFd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

void restoreFromSignal() {
    if (!gShared.active) return;
    writeFromSignal(kRestoreSequence);
    ::tcsetattr(gShared.inputFd, TCSANOW, &gShared.savedModes);
}

void installHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in poll() returns to look at the flags
    ::sigaction(signal, &action, nullptr);
}

extern "C" void onTerminatingSignal(int signal) {
    restoreFromSignal();
    // Blocked while this handler runs, the signal raised again arrives as it returns, and the
    // process dies of it as if no handler had been there.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    restoreFromSignal();
    std::signal(signal, SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, signal);
    ::sigprocmask(SIG_UNBLOCK, &mask, nullptr);
    std::raise(signal);  // the process stops here until it is continued
    installHandler(signal, onStopSignal);
    gShared.rawModeLost = 1;
    gShared.redrawRequested = 1;
    errno = savedErrno;
}

extern "C" void onContinueSignal(int) {
    gShared.rawModeLost = 1;
    gShared.redrawRequested = 1;
}

extern "C" void onWindowSizeSignal(int) {
    gShared.redrawRequested = 1;
}

// Whether the process was started with `signal` ignored (nohup, a shell's background job): it
// stays ignored.
bool ignored(int signal) {
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void installHandlers() {
    for (int signal : kTerminatingSignals) {
        if (!ignored(signal)) installHandler(signal, onTerminatingSignal);
    }
    for (int signal : kStopSignals) {
        if (!ignored(signal)) installHandler(signal, onStopSignal);
    }
    installHandler(SIGCONT, onContinueSignal);
    installHandler(SIGWINCH, onWindowSizeSignal);
}

void removeHandlers() {
    for (int signal : kTerminatingSignals) {
        if (!ignored(signal)) std::signal(signal, SIG_DFL);
    }
    for (int signal : kStopSignals) {
        if (!ignored(signal)) std::signal(signal, SIG_DFL);
    }
    std::signal(SIGCONT, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
}

}  // namespace

bool TerminalDevice::begin(std::string& error) {
    if (gShared.active) {
        error = "the terminal is taken over already";
        return false;
    }
    if (!::isatty(inputFd_) || !::isatty(outputFd_)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    termios modes = {};
    if (::tcgetattr(inputFd_, &modes) != 0) {
        error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    gShared.inputFd = inputFd_;
    gShared.outputFd = outputFd_;
    gShared.savedModes = modes;
    gShared.redrawRequested = 0;
    gShared.rawModeLost = 0;
    installHandlers();
    gShared.active = 1;
    active_ = true;
    enterRawMode();
    return true;
}

void TerminalDevice::enterRawMode() {
    termios raw = gShared.savedModes;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(inputFd_, TCSANOW, &raw);
    write(kEnterSequence);
}

void TerminalDevice::end() {
    if (!active_) return;
    write(kRestoreSequence);
    // TCSAFLUSH drops keys typed but never read, so they do not reach the shell.
    ::tcsetattr(inputFd_, TCSAFLUSH, &gShared.savedModes);
    gShared.active = 0;
    removeHandlers();
    active_ = false;
}

void TerminalDevice::write(std::string_view bytes) {
    // A failed write means the terminal is gone; the next read finds the input's end.
    writeAll(outputFd_, bytes);
}

bool TerminalDevice::readWaiting(std::string& bytes) {
    for (;;) {
        pollfd input = {inputFd_, POLLIN, 0};
        const int ready = ::poll(&input, 1, 0);
        if (ready < 0) return errno == EINTR;
        if (ready == 0) return true;
        if ((input.revents & POLLIN) == 0) return false;  // hung up or failed
        char buffer[512];
        const ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return false;
        } else {
            return errno == EINTR || errno == EAGAIN;
        }
    }
}

void TerminalDevice::waitForInput(int timeoutMs) {
    pollfd input = {inputFd_, POLLIN, 0};
    ::poll(&input, 1, timeoutMs);
}

void TerminalDevice::sleep(int timeoutMs) {
    ::poll(nullptr, 0, timeoutMs);
}

TerminalSize TerminalDevice::size() const {
    winsize window = {};
    if (::ioctl(outputFd_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) {
        return kSmallestTerminal;
    }
    return {window.ws_col, window.ws_row};
}

bool TerminalDevice::takeRedrawRequest() {
    if (!gShared.redrawRequested) return false;
    gShared.redrawRequested = 0;
    if (gShared.rawModeLost) {
        gShared.rawModeLost = 0;
        enterRawMode();
    }
    return true;
}

}  // namespace dishaim
