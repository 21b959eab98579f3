/*
 * Runs a session in slices on behalf of the browser's event loop. `startRun` builds the session,
 * `pushKey` feeds it, and `pump` advances it until the page has to act, telling the page why it
 * stopped. `pump` draws through `present` before it reports a wait, a pause or an end; the page
 * can also call `present` itself for blinking. Before the first `startRun` there is no session,
 * and the methods here then answer with a neutral value or do nothing.
 */
#include "platform/web/page_front_end.h"

#include <emscripten/emscripten.h>

#include "console/screen_render.h"
#include "platform/run/drive_policy.h"
#include "platform/run/exit_status.h"
#include "platform/web/browser_keys.h"

namespace dishaim {

namespace {

// Advances per pump before the page gets its event loop back.
constexpr int kAdvancesPerPump = 64;

// The colours as the canvas takes a pixel: the bytes red, green, blue and an opaque alpha in
// memory, which WebAssembly's little-endian words hold as 0xAABBGGRR.
constexpr Palette canvasPalette() {
    Palette palette{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const std::uint32_t rgb = kPalette[i];
        // Red and blue change places and green stays: 0x00AA5500 becomes 0xFF0055AA, which lies in
        // memory as AA 55 00 FF.
        palette[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }
    return palette;
}
constexpr Palette kCanvasPalette = canvasPalette();

// clang-format off
EM_JS(void, jsShowFrame, (const std::uint8_t* rgba), {
    Module.page.showFrame(HEAPU8.subarray(rgba, rgba + 640 * 200 * 4));
});
EM_JS(void, jsPlayTone, (int frequencyHz, int durationMs), {
    Module.page.playTone(frequencyHz, durationMs);
});
// clang-format on

}  // namespace

// A plain `new[]` leaves the pixels unset, where `std::make_unique` would zero them first.
PageFrontEnd::PageFrontEnd() : canvasPixels_(new std::uint32_t[kRenderPixels]) {}

void PageFrontEnd::addPicture(std::string name, std::vector<std::byte> bytes) {
    pictures_[std::move(name)] = std::move(bytes);
}

void PageFrontEnd::startRun(double nowMs) {
    // The session's files refer to `pictures_` and do not copy it; `pictures_` is declared before
    // `session_`, so it is destroyed after it.
    session_ = std::make_unique<Session>(std::make_unique<PagePictureFiles>(pictures_));
    lastWait_ = {};
    shown_.forget();
    startMs_ = nowMs;
}

void PageFrontEnd::pushKey(int packed) {
    // Keys that come before a run or after its end are dropped, not kept for the next run.
    if (!session_ || session_->ended()) return;
    if (packed == kPackedBreak) {
        session_->pushBreak();
    } else {
        // The low byte goes first and the bits above it second: 0x4800 gives {0x00, 0x48}.
        session_->pushKey(
            {static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)});
    }
}

PumpResult PageFrontEnd::pump(double nowMs) {
    if (!session_) return PumpResult::ended;
    // The `continue`s in the switch belong to this loop, so a tone or a plain advance uses up one
    // of the turns.
    for (int i = 0; i < kAdvancesPerPump; ++i) {
        lastWait_ = session_->advance();
        const HostQueue queue{session_->queuedInputs(), false};
        switch (nextMove(lastWait_, session_->settled(), queue, HostKind::interactive)) {
            case NextMove::soundTone:
                jsPlayTone(lastWait_.toneFrequencyHz, lastWait_.toneDurationMs);
                continue;
            case NextMove::advance:
            case NextMove::handInput:  // the page pushes its keys into the session itself
                continue;
            case NextMove::holdPause:
                present(nowMs);
                return PumpResult::closingPause;
            case NextMove::finish:
                present(nowMs);
                return PumpResult::ended;
            case NextMove::askUser:
                present(nowMs);
                return PumpResult::waitForInput;
        }
    }
    // Nothing is drawn here: the program is in the middle of its work, and the next pump goes on
    // from there.
    return PumpResult::busy;
}

std::int64_t PageFrontEnd::elapsedMs(double nowMs) const {
    return static_cast<std::int64_t>(nowMs - startMs_);
}

void PageFrontEnd::present(double nowMs) {
    if (!session_) return;
    const ConsoleState& screen = session_->screen();
    const BlinkPhases phases = blinkPhasesAt(elapsedMs(nowMs));
    // Asked before composing, so an unchanged picture costs neither the drawing nor the call to
    // the page.
    if (!shown_.takeIfNew(screen, phases)) return;
    composePicture(screen, phases, std::span(canvasPixels_.get(), kRenderPixels), kCanvasPalette);
    jsShowFrame(reinterpret_cast<const std::uint8_t*>(canvasPixels_.get()));
}

int PageFrontEnd::msUntilBlinkChange(double nowMs) const {
    if (!session_) return -1;
    // The qualified name reaches the free function; unqualified, it would find this member
    // instead.
    const auto ms = dishaim::msUntilBlinkChange(session_->screen(), elapsedMs(nowMs));
    return ms ? static_cast<int>(*ms) : -1;
}

int PageFrontEnd::exitStatus() const {
    return session_ ? dishaim::exitStatus(programEnded(session_->outcome().kind)) : 0;
}

const std::string& PageFrontEnd::report() const {
    // Static because the caller gets a reference, which a local string would not outlive.
    static const std::string kNone;
    return session_ ? session_->outcome().report : kNone;
}

}  // namespace dishaim
