// The window's sound: the tones of the refusal signal through SDL audio.
//
// The audio is opened on its own, apart from the video, so a machine without a sound device
// (or --mute) runs silent with no message. Each tone starts when the one before it has finished:
// `play` waits for that and returns once its own tone is playing, so the line editor is held
// for the first of its two tones and carries on while the second sounds.
#pragma once

#include <SDL.h>

namespace dishaim {

class TonePlayer {
  public:
    // Opens the sound device unless `muted`; silent when there is none.
    explicit TonePlayer(bool muted);
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Starts a tone once the previous one has finished.
    void play(int frequencyHz, int durationMs);

    // Cuts off whatever is sounding (the break key does).
    void stop();

    bool audible() const { return device_ != 0; }

  private:
    SDL_AudioDeviceID device_ = 0;
    int sampleRateHz_ = 0;
    int queuedMs_ = 0;  // the length of the tone last queued
};

}  // namespace dishaim
