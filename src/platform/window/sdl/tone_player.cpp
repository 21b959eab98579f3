/*
 * Plays square-wave tones through an SDL audio device that is opened on the first tone and closed
 * again when it falls idle. `play` opens the device if needed, waits out the tone before, then
 * queues the new samples and sets the idle time. The owner has to keep calling `closeWhenIdle`,
 * with times from the same clock it gives `play`, or the device stays open until destruction.
 */
#include "platform/window/sdl/tone_player.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/sdl/square_wave.h"

namespace dishaim {

namespace {

constexpr int kWantedRateHz = 48000;
constexpr int kBufferSamples = 512;  // about 11 ms: a tone starts without a noticeable delay
constexpr int kWaitStepMs = 1;
constexpr int kWaitSlackMs = 100;  // a device that stops taking samples does not hold us up
constexpr std::int64_t kCloseAfterMs = 500;

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A sound card the kernel knows of, or a sound server of the user's session.
bool soundMayBeThere() {
    std::ifstream cards("/proc/asound/cards");
    std::string firstLine;
    if (cards && std::getline(cards, firstLine) &&
        firstLine.find("no soundcards") == std::string::npos) {
        return true;
    }
    // A server named in the environment may be on another machine, so it counts even without a
    // local card.
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    const std::string dir = runtime;
    return exists(dir + "/pulse/native") || exists(dir + "/pipewire-0");
}

}  // namespace

TonePlayer::~TonePlayer() {
    close();
}

bool TonePlayer::open() {
    if (device_ != 0) return true;
    if (muted_ || unavailable_) return false;
    // Set before the attempts, so each failing return below leaves it set and later tones give up
    // at once; only success clears it.
    unavailable_ = true;
    if (!soundMayBeThere()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    unavailable_ = false;
    // The device may run at another rate than the one wanted, and samples made for the wrong rate
    // would change pitch and length.
    sampleRateHz_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void TonePlayer::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void TonePlayer::play(int frequencyHz, int durationMs, std::int64_t nowMs) {
    if (!open()) return;
    // After a 200 ms tone the wait ends after about 300 ms at the latest, even if the queue never
    // empties.
    const std::uint64_t giveUpMs = SDL_GetTicks64() + static_cast<std::uint64_t>(queuedMs_) +
                                   static_cast<std::uint64_t>(kWaitSlackMs);
    while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < giveUpMs) {
        SDL_Delay(kWaitStepMs);
    }
    SDL_ClearQueuedAudio(device_);
    const std::vector<std::int16_t> samples = squareWave(frequencyHz, durationMs, sampleRateHz_);
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    queuedMs_ = durationMs;
    // A 200 ms tone started at 1000 gives 1700. `nowMs` was read before the wait above, so
    // `closeWhenIdle` checks the queue as well.
    idleAtMs_ = nowMs + durationMs + kCloseAfterMs;
}

void TonePlayer::stop() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

std::optional<std::int64_t> TonePlayer::msUntilIdle(std::int64_t nowMs) const {
    if (device_ == 0) return std::nullopt;
    return idleAtMs_ > nowMs ? idleAtMs_ - nowMs : 0;
}

void TonePlayer::closeWhenIdle(std::int64_t nowMs) {
    if (device_ != 0 && nowMs >= idleAtMs_ && SDL_GetQueuedAudioSize(device_) == 0) close();
}

}  // namespace dishaim
