// Today's figures in the web page: the pointing module (src/pointing) compiled as a module of its
// own, which the page loads only when the results screen first shows, so the program's own
// module stays small and its first picture fast. The page creates one `PageFigures` and passes
// it back with every call; nothing here waits.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/figures/json_text.h"
#include "platform/figures/model_1986.h"
#include "platform/figures/satellite_side.h"
#include "pointing/beam_width.h"
#include "pointing/installation_figures.h"
#include "pointing/place_table.h"
#include "pointing/zip_table.h"

namespace {

using namespace dishaim::pointing;

// The tables the page has fetched: the ZIP codes' and the world's places, each only when a
// query first needs it.
enum TableKind { kZipTable = 0, kPlaceTable = 1 };

struct PageFigures {
    std::string report;  // the last figures asked for, as JSON
    std::string zipTable;
    std::string placeTable;
    std::optional<PlaceDirectory> places;
    Station found;
    std::string foundName;  // "Denver, CO 80202", "Lisbon, Portugal"; or why nothing was found
};

// A number to the full precision of a double (never NaN in these figures); the page rounds.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value + 0.0);
    return text;
}

std::string unixSeconds(UtcSeconds instant) {
    return std::to_string(instant.time_since_epoch().count());
}

std::string optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : "null";
}

std::string field(std::string_view name, const std::string& value) {
    return dishaim::jsonString(name) + ": " + value;
}

template <typename Item, typename Write>
std::string list(const std::vector<Item>& items, Write write) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : ", ") + write(items[i]);
    return out + "]";
}

std::string reportJson(const PointingFigures& p, const InstallationFigures& figures,
                       double satelliteEast, const Dish& dish) {
    const std::vector<std::string> fields = {
        field("satellite_longitude_deg", number(satelliteEast)),
        field("true_azimuth_deg", number(p.trueAzimuthDeg)),
        field("elevation_deg", number(p.elevationDeg)),
        field("apparent_elevation_deg", number(p.apparentElevationDeg)),
        field("magnetic_declination_deg", number(p.magneticDeclinationDeg)),
        field("magnetic_azimuth_deg", number(p.magneticAzimuthDeg)),
        field("horizontal_field_nt", number(p.horizontalFieldNt)),
        field("compass_usable", p.compassUsable ? "true" : "false"),
        field("lnb_skew_deg", number(p.lnbSkewDeg)),
        field("skew_applies", figures.skewApplies ? "true" : "false"),
        field("slant_range_km", number(p.slantRangeKm)),
        field("one_way_delay_ms", number(p.oneWayDelayMs)),
        field("visible", p.visible ? "true" : "false"),
        field("offset_deg", number(dish.offsetDeg)),
        field("dish_face_elevation_deg", number(figures.face.faceElevationDeg)),
        field("beamwidth_deg", optionalNumber(figures.beamWidthDeg)),
        field("tolerance_deg", optionalNumber(figures.toleranceDeg)),
        field("sun_alignment",
              list(figures.sunAlignments,
                   [](const SunAlignment& a) {
                       return "{" + field("utc_unix", unixSeconds(a.instant)) + ", " +
                              field("sun_elevation_deg", number(a.sunElevationDeg)) + "}";
                   })),
        field("sun_outage_limit_deg", number(figures.outageLimitDeg)),
        field("sun_outages",
              list(figures.sunOutages,
                   [](const SunOutage& o) {
                       return "{" + field("start_unix", unixSeconds(o.start)) + ", " +
                              field("end_unix", unixSeconds(o.end)) + ", " +
                              field("peak_unix", unixSeconds(o.peak)) + ", " +
                              field("min_separation_deg", number(o.minSeparationDeg)) + "}";
                   })),
        field("warnings",
              list(figures.warnings,
                   [](PointingWarning w) { return dishaim::jsonString(warningText(w)); })),
    };
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i == 0 ? "" : ", ") + fields[i];
    return out + "}";
}

std::optional<double> given(double value) {
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE PageFigures* figuresCreate() {
    return new PageFigures();
}

// Every figure for a station (degrees north and east), a satellite as the program holds it (its
// longitude and the side as typed), a day of the calendar (for the declination and the coming
// outage seasons), the span of that day in the page's time zone in Unix seconds (for the sun's
// times), and the dish: its offset in degrees (0 for a prime-focus dish), its diameter in metres
// and the frequency in GHz (0 for either when not known: then no beam width), and whether its
// LNB is circular (1) or linear (0). Returns one JSON object, kept until the next call:
//     JSON.parse(UTF8ToString(_figuresInstallation(...)))
// with the names `dishaim aim --json` gives them, and the instants as Unix seconds ("utc_unix",
// "start_unix", ...). The warnings are texts for a person.
EMSCRIPTEN_KEEPALIVE const char* figuresInstallation(
    PageFigures* page, double latitudeDeg, double longitudeDeg, float satelliteLongitude,
    const char* satelliteSide, int year, int month, int day, double dayFromUnix,
    double dayUntilUnix, double offsetDeg, double diameterM, double frequencyGHz, int circular) {
    const double satelliteEast = dishaim::satelliteLongitudeEast(satelliteLongitude, satelliteSide);
    Dish dish;
    dish.offsetDeg = offsetDeg;
    dish.diameterM = given(diameterM);
    dish.frequencyGHz = given(frequencyGHz);
    dish.polarisation = circular != 0 ? Polarisation::circular : Polarisation::linear;
    const auto at = [](double seconds) {
        return UtcSeconds{std::chrono::seconds{static_cast<long long>(seconds)}};
    };
    const Station station{latitudeDeg, longitudeDeg};
    const CalendarDate date{year, month, day};
    const PointingFigures pointing = pointingFigures(station, satelliteEast, date);
    const InstallationFigures figures =
        installationFigures(station, pointing, date, {at(dayFromUnix), at(dayUntilUnix)}, dish);
    page->report = reportJson(pointing, figures, satelliteEast, dish);
    return page->report.c_str();
}

// The figures of a dish an aiming view needs, one number each:
// the face's elevation (what a phone laid on the face reads as its tilt above upright) for an
// elevation and an offset,
EMSCRIPTEN_KEEPALIVE double figuresDishFaceElevation(double elevationDeg, double offsetDeg) {
    return dishFace(elevationDeg, offsetDeg).faceElevationDeg;
}
// the half-power beam width of a diameter in metres at a frequency in GHz,
EMSCRIPTEN_KEEPALIVE double figuresBeamWidth(double diameterM, double frequencyGHz) {
    return halfPowerBeamWidthDeg(diameterM, frequencyGHz);
}
// the tolerance to aim within for a beam width,
EMSCRIPTEN_KEEPALIVE double figuresTolerance(double beamWidthDeg) {
    return pointingToleranceDeg(beamWidthDeg);
}
// and the frequency a band is taken at: 0 C, 1 Ku, 2 Ka.
EMSCRIPTEN_KEEPALIVE double figuresBandFrequency(int band) {
    return bandFrequencyGHz(static_cast<Band>(band));
}

// The table a query needs: kZipTable for a ZIP code (or ZIP+4), else kPlaceTable.
EMSCRIPTEN_KEEPALIVE int figuresTableFor(const char* query) {
    return zipCodeOf(query) ? kZipTable : kPlaceTable;
}

// The room, `length` bytes, for the text of a fetched table (us_zip_places.txt or
// world_places.txt), which the module keeps: the page writes the text straight into it, so the
// table is held once, and a lookup searches it where it lies.
EMSCRIPTEN_KEEPALIVE char* figuresTableRoom(PageFigures* page, int kind, int length) {
    std::string& table = kind == kZipTable ? page->zipTable : page->placeTable;
    table.assign(static_cast<std::size_t>(length), '\0');
    return table.data();
}

// Takes the table written into its room as loaded.
EMSCRIPTEN_KEEPALIVE void figuresLoadTable(PageFigures* page, int kind) {
    if (kind == kPlaceTable) page->places.emplace(page->placeTable);
}

// Whether the table of that kind is there.
EMSCRIPTEN_KEEPALIVE int figuresHasTable(PageFigures* page, int kind) {
    return kind == kZipTable ? !page->zipTable.empty() : page->places.has_value();
}

// Looks up a ZIP code or a place as people write it (the table it needs must be loaded); true
// when found, and then `figuresFound...` tell where. Otherwise, for a place, figuresFoundName
// says why not.
EMSCRIPTEN_KEEPALIVE int figuresFind(PageFigures* page, const char* query) {
    if (const std::optional<std::string> zip = zipCodeOf(query)) {
        const std::optional<ZipPlace> place = findZip(page->zipTable, *zip);
        if (!place) return 0;  // the page says why in its own words
        page->found = place->station;
        page->foundName = place->name + " " + place->zip;
        return 1;
    }
    if (!page->places) return 0;
    const PlaceSearch search = page->places->find(query);
    if (search.outcome != PlaceOutcome::found) {
        std::string problem = placeSearchProblem(search);
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        page->foundName = problem + ".";
        return 0;
    }
    page->found = search.place.station;
    page->foundName = placeLabel(search.place);
    return 1;
}

EMSCRIPTEN_KEEPALIVE double figuresFoundLatitude(PageFigures* page) {
    return page->found.latitudeDeg;
}
EMSCRIPTEN_KEEPALIVE double figuresFoundLongitude(PageFigures* page) {
    return page->found.longitudeDeg;
}
EMSCRIPTEN_KEEPALIVE const char* figuresFoundName(PageFigures* page) {
    return page->foundName.c_str();
}

// What the 1986 program shows for a station (degrees north and west) and a satellite (its
// longitude and the side answered): 1 with the azimuth and the elevation in `angles`, or 0 with
// the run-time error's message in `message` (`messageBytes` long, the end cut off to fit) where
// its computation stops.
EMSCRIPTEN_KEEPALIVE int figuresModel1986(float latitudeDeg, float longitudeWestDeg,
                                          float satelliteLongitudeDeg, const char* side,
                                          float* angles, char* message, int messageBytes) {
    const dishaim::Model1986 model =
        dishaim::model1986LookAngles(latitudeDeg, longitudeWestDeg, satelliteLongitudeDeg, side);
    if (!model.angles) {
        const std::size_t kept =
            std::min(model.error.size(), static_cast<std::size_t>(messageBytes - 1));
        std::memcpy(message, model.error.data(), kept);
        message[kept] = '\0';
        return 0;
    }
    angles[0] = model.angles->azimuthDeg;
    angles[1] = model.angles->elevationDeg;
    return 1;
}
}
