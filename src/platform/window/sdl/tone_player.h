// The window's sound: the tones of the refusal signal through SDL audio.
//
// The sound device is opened only when a tone is due, and closed again once the tones have
// ended, so a window that waits runs no audio thread. A machine without a sound device (or
// --mute) runs silent with no message: the device is not even asked for where the system shows
// no sound card and no sound server. Each tone starts when the one before it has finished:
// `play` waits for that and returns once its own tone is playing, so the line editor is held for
// the first of its two tones and carries on while the second sounds.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace dishaim {

class TonePlayer {
  public:
    explicit TonePlayer(bool muted) : muted_(muted) {}
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Starts a tone at `nowMs` once the previous one has finished.
    void play(int frequencyHz, int durationMs, std::int64_t nowMs);
    // Cuts off whatever is sounding (the break key does).
    void stop();

    // While the device is open: the milliseconds from `nowMs` until it may be closed.
    std::optional<std::int64_t> msUntilIdle(std::int64_t nowMs) const;
    // Closes the device once its tones have ended.
    void closeWhenIdle(std::int64_t nowMs);

  private:
    bool open();
    void close();

    bool muted_ = false;
    bool unavailable_ = false;  // no sound here: never asked again
    SDL_AudioDeviceID device_ = 0;
    int sampleRateHz_ = 0;
    int queuedMs_ = 0;           // the length of the tone last queued
    std::int64_t idleAtMs_ = 0;  // when the last tone has surely ended
};

}  // namespace dishaim
