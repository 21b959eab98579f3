#include "console/keyboard.h"

#include "console/key_codes.h"

namespace dishaim {

namespace {

// A sprite drawn and drawn again at one place since the last poll was on the screen for the pass.
void notePassSprite(ConsoleState& state) {
    const auto& recent = state.recentXorSprites;
    const bool drawnAndTakenAway = state.xorSpritesSincePoll >= 2 && recent[0] == recent[1];
    state.passSprite = drawnAndTakenAway ? std::optional<XorSprite>(recent[1]) : std::nullopt;
    state.xorSpritesSincePoll = 0;
}

// The key string of the queue's oldest input; nothing when the queue is empty.
std::optional<std::string> takeQueued(Console& console) {
    const std::optional<TypedInput> input = console.keys.take();
    if (!input) return std::nullopt;
    switch (input->kind) {
        case TypedKind::idle:
            return std::string();
        case TypedKind::breakKey:
            // The break reaches a poll as Ctrl+C does, at its place among the keys.
            return std::string(1, static_cast<char>(pc_keys::kCtrlC));
        case TypedKind::key:
            break;
    }
    if (input->key.code != 0) return std::string(1, static_cast<char>(input->key.code));
    return std::string{'\0', static_cast<char>(input->key.scanCode)};
}

}  // namespace

bool KeyPoll::await_ready() {
    notePassSprite(console_.state);
    answer_ = takeQueued(console_);
    return answer_.has_value();
}

void KeyPoll::await_suspend(co::coroutine_handle<> program) noexcept {
    console_.waiting = {wait_};
    console_.stepper.park(program);
}

std::string KeyPoll::await_resume() {
    console_.waiting = {};
    if (!answer_) answer_ = takeQueued(console_);
    return answer_.value_or(std::string());
}

Task<std::string> waitForKey(Console& console) {
    std::string key;
    while (key.empty()) key = co_await pollKey(console);
    co_return key;
}

}  // namespace dishaim
