// The web page as the program's front-end. The browser's event loop calls in (a key typed, a
// timer run out, the page asking for a frame); each call runs the session as far as it goes and
// comes back at once, so the page never waits inside the program.
//
// The canvas gets a picture when the program waits and the picture differs from the one shown,
// and when blinking changes it (the page asks how long until then). The pictures are the files
// the page fetched; each run gets a fresh session over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/display/screen_picture.h"
#include "platform/web/page_pictures.h"

namespace dishaim {

// What the page is to do after a pump.
enum class PumpResult {
    waitForInput = 0,  // until a key, or the next blink (`msUntilBlinkChange`)
    closingPause = 1,  // hold the logo for `kClosingPauseMs`, then pump again
    ended = 2,         // the run is over: `exitStatus`, `report`
    busy = 3,          // the program has more to do: pump again soon
};

class PageFrontEnd {
  public:
    PageFrontEnd();

    void addPicture(std::string name, std::vector<std::byte> bytes);
    // A new run from the title picture; nothing typed before it carries over.
    void startRun(double nowMs);
    // A key packed as by `packBrowserKey` (the break key included).
    void pushKey(int packed);

    PumpResult pump(double nowMs);
    // Puts the screen on the canvas as it looks at `nowMs`, if that differs from what is shown.
    void present(double nowMs);
    // Milliseconds until blinking changes the picture; -1 when nothing blinks.
    int msUntilBlinkChange(double nowMs) const;

    WaitKind waiting() const { return lastWait_.kind; }
    // The program's values, for what the page shows beside the screen; none before a run.
    std::optional<ProgramView> program() const {
        return session_ ? std::optional(session_->program()) : std::nullopt;
    }
    // The screen as the run leaves it; only while there is a run (`program()` holds a view).
    const ConsoleState& screen() const { return session_->screen(); }
    int exitStatus() const;
    // How the run ended; the orderly end before it has.
    EndKind endKind() const { return session_ ? session_->outcome().kind : EndKind::orderly; }
    const std::string& report() const;

  private:
    std::int64_t elapsedMs(double nowMs) const;

    PictureStore pictures_;
    std::unique_ptr<Session> session_;
    Wait lastWait_;
    ShownPicture shown_;
    // The picture in the canvas's own bytes (red, green, blue, opaque), drawn straight from the
    // screen so that the first frame needs no pass over it to reorder its bytes; left unset until
    // then, as every picture sets every pixel.
    std::unique_ptr<std::uint32_t[]> canvasPixels_;
    double startMs_ = 0;
};

}  // namespace dishaim
