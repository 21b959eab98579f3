// The one record of all program-wide values. Every step reads and writes its fields directly;
// values pass between the steps in no other way. At start every number is 0, every text empty
// and every store zero bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dishaim {

inline constexpr int kCursorSpriteBytes = 84;      // 21 four-byte elements
inline constexpr int kZoomPixelSpriteBytes = 404;  // 101 four-byte elements
inline constexpr int kCaptureBufferSize = 5001;    // indices 0 to 5000

// Which step of the program runs. Not one of the program's own values: hosts read it to show
// things beside the screen (the page's touch keys, today's figures), and nothing in the program
// reads it.
enum class ProgramStep { startUp, map, blowUp, satellite, results, closing };

struct ProgramState {
    float cursorX = 0;
    float cursorY = 0;
    float latitude = 0;
    float longitude = 0;
    std::string lastKey;
    float keyCode = 0;
    float earthRadius = 0;
    std::int16_t orbitAltitude = 0;
    float stationLatitude = 0;
    float stationLongitude = 0;
    std::string stationHemisphere;
    std::string stationSide;
    float satLongitude = 0;
    std::string satSide;
    float piApprox = 0;
    float azimuth = 0;
    float elevation = 0;
    float slantRange = 0;
    float decimalPlaces = 0;
    std::string continueKey;
    float captureIndex = 0;
    float clampShift = 0;
    std::array<std::uint8_t, kCursorSpriteBytes> cursorSprite = {};
    std::array<std::uint8_t, kZoomPixelSpriteBytes> zoomPixelSprite = {};
    std::array<float, kCaptureBufferSize> captureBuffer = {};
    ProgramStep step = ProgramStep::startUp;
};

}  // namespace dishaim
