// Today's pointing figures for one station, one geostationary satellite and one date: everything
// an installer aims a dish by, computed in double precision on the WGS84 ellipsoid. This is not
// the 1986 computation (a spherical earth in single precision), which the program keeps as it
// was; these figures stand beside it.
//
// Pure functions: the date is a parameter, and nothing here reads a clock, a file or a screen.
#pragma once

#include <string_view>
#include <vector>

#include "pointing/calendar_date.h"
#include "pointing/magnetic_field.h"
#include "pointing/station.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

enum class PointingWarning {
    dateOutsideMagneticModel,  // the declination is extrapolated
    belowHorizon,              // the satellite cannot be seen from the station
    elevationBelow10,          // low: the 1986 program's own warning
    elevationBelow5,           // ground clutter and weather (instead of the one above)
    compassUnreliable,         // no compass heading: the horizontal field is too weak
    compassCaution,            // a compass may be off by degrees
    skewSignFlips,             // the satellite is within 1° of due south or north
};

// The World Magnetic Model's report calls a compass unreliable where the horizontal field is
// under 2,000 nT and asks for caution under 6,000 nT.
inline constexpr double kCompassUnreliableBelowNt = 2000.0;
inline constexpr double kCompassCautionBelowNt = 6000.0;
// The 1986 program warns below 10°; below 5° ground clutter and the weather take their toll.
inline constexpr double kLowElevationDeg = 10.0;
inline constexpr double kVeryLowElevationDeg = 5.0;
// Within this of due south or north the skew changes sign.
inline constexpr double kSkewSignFlipZoneDeg = 1.0;

struct PointingFigures {
    double trueAzimuthDeg = 0;          // clockwise from true north, [0, 360)
    double elevationDeg = 0;            // geometric
    double apparentElevationDeg = 0;    // with standard refraction (see refraction.h)
    double magneticDeclinationDeg = 0;  // east positive (see magnetic_field.h)
    double magneticAzimuthDeg = 0;      // the compass heading: true azimuth - declination
    double horizontalFieldNt = 0;       // the magnetic field's horizontal part, which a compass
                                        // needle follows
    bool compassUsable = true;          // the horizontal field is at least 2,000 nT
    double lnbSkewDeg = 0;              // clockwise seen from behind the dish (see lnb_skew.h)
    double slantRangeKm = 0;
    double oneWayDelayMs = 0;
    bool visible = false;  // the geometric elevation is above 0
    Vector3 lineOfSight;   // unit vector from the station to the satellite, earth-fixed
    std::vector<PointingWarning> warnings;
};

// The figures at `decimalYear` (2025.0 to 2030.0 is the magnetic model's span; any other year
// still gives them, with a warning). `satelliteLongitudeDeg` is east positive.
PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                double decimalYear);

// The same on a calendar day (a valid date), at the start of the day.
PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                const CalendarDate& date);

// The same with the magnetic field that a run of many stations keeps (made with the World
// Magnetic Model 2025, as the figures above are).
PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                const CalendarDate& date, MagneticFieldByDate& field);

// One sentence on a warning, for a person.
std::string_view warningText(PointingWarning warning);

}  // namespace dishaim::pointing
