/*
 * Plays square-wave tones through SDL's audio queue, one after another. Without a device, muted or
 * failed to open, `device_` stays 0 and every call does nothing.
 */
#include "platform/sdl/tone_player.h"

#include <cstdint>
#include <vector>

#include "platform/sdl/square_wave.h"

namespace dishaim {

namespace {

constexpr int kWantedRateHz = 48000;
constexpr int kBufferSamples = 512;  // about 11 ms: a tone starts without a noticeable delay
constexpr int kWaitStepMs = 1;
constexpr int kWaitSlackMs = 100;  // a device that stops taking samples does not hold us up

}  // namespace

TonePlayer::TonePlayer(bool muted) {
    if (muted) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what was asked; SDL converts the rest, so samples stay 16-bit
    // mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    sampleRateHz_ = obtained.freq;
    // SDL opens a device paused; nothing sounds until this.
    SDL_PauseAudioDevice(device_, 0);
}

TonePlayer::~TonePlayer() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TonePlayer::play(int frequencyHz, int durationMs) {
    if (device_ == 0) return;
    // Lets the previous tone finish first, within a limit: after a 250 ms tone the wait is at most
    // about 350 ms.
    const std::uint64_t giveUpMs = SDL_GetTicks64() + static_cast<std::uint64_t>(queuedMs_) +
                                   static_cast<std::uint64_t>(kWaitSlackMs);
    while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < giveUpMs) {
        SDL_Delay(kWaitStepMs);
    }
    // Drops what is left if the wait gave up.
    SDL_ClearQueuedAudio(device_);
    const std::vector<std::int16_t> samples = squareWave(frequencyHz, durationMs, sampleRateHz_);
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    queuedMs_ = durationMs;
}

void TonePlayer::stop() {
    // `queuedMs_` may keep its old value: with the queue empty, the next `play` does not wait.
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

}  // namespace dishaim
