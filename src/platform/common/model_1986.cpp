/*
 * Runs the program's own look-angle computation on a fresh `ProgramState` and gives back the
 * azimuth and elevation rounded as on the results screen. Each call builds its own state, so
 * nothing carries over from one call to the next.
 */
#include "platform/common/model_1986.h"

#include "app/program_state.h"
#include "console/errors.h"
#include "lookangles/look_angles.h"

namespace dishaim {

namespace {

// The results screen rounds to one decimal before it shows the angles.
constexpr float kShownDecimals = 1.0f;

}  // namespace

Model1986 model1986LookAngles(float latitudeNorthDeg, float longitudeWestDeg,
                              float satelliteLongitudeDeg, std::string_view satelliteSide) {
    ProgramState state;
    state.latitude = latitudeNorthDeg;
    state.longitude = longitudeWestDeg;
    prepareStation(state);
    state.satLongitude = satelliteLongitudeDeg;
    state.satSide = std::string(satelliteSide);
    try {
        computeLookAngles(state);
        // Must be set before `roundResults`, which is handed nothing but the state.
        state.decimalPlaces = kShownDecimals;
        roundResults(state);
    } catch (const RunTimeError& error) {
        return {{}, std::string(errorMessage(static_cast<int>(error.code)))};
    }
    return {
        Angles1986{state.azimuth, state.elevation},
        ""
    };
}

}  // namespace dishaim
