// Today's figures in the web page: the pointing module (src/pointing) compiled as a module of its
// own, which the page loads only when the results screen first shows, so the program's own
// module stays small and its first picture fast. The page creates one `PageFigures` and passes
// it back with every call; nothing here waits.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/common/model_1986.h"
#include "platform/common/satellite_side.h"
#include "pointing/place_table.h"
#include "pointing/pointing_figures.h"

namespace {

using dishaim::pointing::PointingFigures;
using dishaim::pointing::PointingWarning;

// The figures, in the order the page reads them.
enum FigureIndex {
    kTrueAzimuth,
    kElevation,
    kApparentElevation,
    kDeclination,
    kMagneticAzimuth,
    kSkew,
    kSlantRange,
    kDelay,
    kVisible,
    kDateOutsideModel,
    kFigureCount
};

struct PageFigures {
    std::array<double, kFigureCount> figures = {};
    dishaim::pointing::PlaceTable places;
    bool placesLoaded = false;
    dishaim::pointing::Place found;
    std::string foundName;
};

bool warned(const PointingFigures& figures, PointingWarning warning) {
    for (const PointingWarning given : figures.warnings) {
        if (given == warning) return true;
    }
    return false;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE PageFigures* figuresCreate() {
    return new PageFigures();
}

// The figures for a station (degrees north and east), a satellite as the program holds it (its
// longitude and the side as typed) and a day; a pointer to `kFigureCount` numbers.
EMSCRIPTEN_KEEPALIVE const double* figuresFor(PageFigures* page, double latitudeDeg,
                                              double longitudeDeg, float satelliteLongitude,
                                              const char* satelliteSide, int year, int month,
                                              int day) {
    const double satelliteEast = dishaim::satelliteLongitudeEast(satelliteLongitude, satelliteSide);
    const PointingFigures figures =
        dishaim::pointing::pointingFigures({latitudeDeg, longitudeDeg}, satelliteEast,
                                           dishaim::pointing::CalendarDate{year, month, day});
    page->figures = {figures.trueAzimuthDeg,
                     figures.elevationDeg,
                     figures.apparentElevationDeg,
                     figures.magneticDeclinationDeg,
                     figures.magneticAzimuthDeg,
                     figures.lnbSkewDeg,
                     figures.slantRangeKm,
                     figures.oneWayDelayMs,
                     figures.visible ? 1.0 : 0.0,
                     warned(figures, PointingWarning::dateOutsideMagneticModel) ? 1.0 : 0.0};
    return page->figures.data();
}

// The satellite's longitude east positive, as the program reads its side.
EMSCRIPTEN_KEEPALIVE double figuresSatelliteEast(float satelliteLongitude, const char* side) {
    return dishaim::satelliteLongitudeEast(satelliteLongitude, side);
}

// Reads the ZIP code and place table (the text of us_zip_places.txt); false when it does not read.
EMSCRIPTEN_KEEPALIVE int figuresLoadPlaces(PageFigures* page, const char* text, int length) {
    dishaim::pointing::PlaceTableParse parse = dishaim::pointing::parsePlaceTable(
        std::string_view(text, static_cast<std::size_t>(length)));
    if (!parse.table) return 0;
    page->places = std::move(*parse.table);
    page->placesLoaded = true;
    return 1;
}

// Looks up a five-digit ZIP code or a place "City, ST"; true when found, and then
// `figuresFound...` tell where.
EMSCRIPTEN_KEEPALIVE int figuresFind(PageFigures* page, const char* query) {
    if (!page->placesLoaded) return 0;
    const std::string_view text(query);
    const bool zip = text.size() == 5 && text.find_first_not_of("0123456789") == std::string::npos;
    const dishaim::pointing::Place* place = zip ? dishaim::pointing::findZip(page->places, text)
                                                : dishaim::pointing::findPlace(page->places, text);
    if (place == nullptr) return 0;
    page->found = *place;
    return 1;
}

EMSCRIPTEN_KEEPALIVE double figuresFoundLatitude(PageFigures* page) {
    return page->found.latitudeDeg;
}
EMSCRIPTEN_KEEPALIVE double figuresFoundLongitude(PageFigures* page) {
    return page->found.longitudeDeg;
}
// "City, ST 12345"
EMSCRIPTEN_KEEPALIVE const char* figuresFoundName(PageFigures* page) {
    page->foundName = page->found.name + " " + page->found.zip;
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
