// The calculations a run made, one line each, for a user of the window or the terminal to copy
// at the end of the run: the station and the satellite as the results screen showed them, the
// program's azimuth and elevation, and today's compass heading, LNB skew and the sun's time at
// the satellite's azimuth for the same station and satellite (src/pointing).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/figures/satellite_side.h"
#include "pointing/calendar_date.h"
#include "pointing/station.h"
#include "state/program_view.h"

namespace dishaim {

struct Calculation {
    float stationLatitudeNorth = 0;
    float stationLongitudeWest = 0;
    float satelliteLongitude = 0;  // as typed
    std::string satelliteSide;     // as typed
    float azimuth = 0;             // as the results screen shows them, rounded
    float elevation = 0;
};

// The station of a calculation as today's figures take it: north and east positive.
pointing::Station calculationStation(const Calculation& calculation);

// The results screen's figures are the program's once it has shown them: the log notes them as
// the program leaves the results (the next step announced) or ends there.
class CalculationLog {
  public:
    // Called as the program enters a step (the session announces steps before they run).
    void stepEntered(ProgramView program);
    // Called once the run has ended, or been stopped.
    void runEnded(ProgramView program);
    const std::vector<Calculation>& calculations() const { return calculations_; }

  private:
    // Notes the results the program has shown, when the step it leaves is the results.
    void noteResultsShown(ProgramView program);

    std::vector<Calculation> calculations_;
    bool atResults_ = false;
};

// "38.91219 N 77.01769 W (near Washington, DC), satellite 113 W: azimuth 229.1, elevation 31.6;
// compass 239.9 (declination 10.7 W, 2026-12-20), LNB skew 36.3 clockwise; the sun stands at its
// azimuth at 20:43 UTC": the place when the station is near one (figures/station_tables.h), the
// sun's time left out when the sun is down then, and the satellite below the horizon said
// instead.
std::string calculationLine(const Calculation& calculation, const pointing::CalendarDate& date,
                            const std::optional<std::string>& nearPlace);

}  // namespace dishaim
