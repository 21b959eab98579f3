// The module's own figures for one station, satellite and date, at full precision, for the end
// to end test of `dishaim aim` to hold the command's output against: one JSON object.
// Usage: pointing_probe LATITUDE LONGITUDE SATELLITE_LONGITUDE YYYY-MM-DD   (degrees, east
// positive)
#include <cstdio>
#include <cstdlib>

#include "platform/figures/model_1986.h"
#include "pointing/pointing_figures.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pointing_probe LATITUDE LONGITUDE SATELLITE YYYY-MM-DD\n");
        return 2;
    }
    const dishaim::pointing::Station station = {std::atof(argv[1]), std::atof(argv[2])};
    const double satellite = std::atof(argv[3]);
    dishaim::pointing::CalendarDate date;
    if (std::sscanf(argv[4], "%d-%d-%d", &date.year, &date.month, &date.day) != 3) return 2;
    const dishaim::pointing::PointingFigures f =
        dishaim::pointing::pointingFigures(station, satellite, date);
    const dishaim::Model1986 model = dishaim::model1986LookAngles(
        static_cast<float>(station.latitudeDeg), static_cast<float>(-station.longitudeDeg),
        static_cast<float>(satellite < 0 ? -satellite : satellite), satellite < 0 ? "W" : "E");
    std::printf(
        "{\"true_azimuth_deg\": %.17g, \"elevation_deg\": %.17g, \"apparent_elevation_deg\": "
        "%.17g, "
        "\"magnetic_declination_deg\": %.17g, \"magnetic_azimuth_deg\": %.17g, \"lnb_skew_deg\": "
        "%.17g, \"slant_range_km\": %.17g, \"one_way_delay_ms\": %.17g, \"visible\": %s, "
        "\"warning_count\": %zu, \"model_1986\": ",
        f.trueAzimuthDeg, f.elevationDeg, f.apparentElevationDeg, f.magneticDeclinationDeg,
        f.magneticAzimuthDeg, f.lnbSkewDeg, f.slantRangeKm, f.oneWayDelayMs,
        f.visible ? "true" : "false", f.warnings.size());
    if (model.angles) {
        std::printf("{\"azimuth_deg\": %.9g, \"elevation_deg\": %.9g}}\n",
                    static_cast<double>(model.angles->azimuthDeg),
                    static_cast<double>(model.angles->elevationDeg));
    } else {
        std::printf("null}\n");
    }
    return 0;
}
