// Today's figures in the web page: the pointing module (src/pointing) compiled as a module of its
// own, which the page loads only when the results screen first shows, so the program's own
// module stays small and its first picture fast. The page creates one `PageFigures` and passes
// it back with every call; nothing here waits.
#include <emscripten/emscripten.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/satellite_side.h"
#include "pointing/place_table.h"
#include "pointing/pointing_figures.h"
#include "pointing/zip_table.h"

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

// The tables the page has fetched: the ZIP codes' and the world's places, each only when a
// query first needs it.
enum TableKind { kZipTable = 0, kPlaceTable = 1 };

struct PageFigures {
    std::array<double, kFigureCount> figures = {};
    std::string zipTable;
    std::string placeTable;
    std::optional<dishaim::pointing::PlaceDirectory> places;
    dishaim::pointing::Station found;
    std::string foundName;  // "Denver, CO 80202", "Lisbon, Portugal"; or why nothing was found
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

// The table a query needs: kZipTable for a ZIP code (or ZIP+4), else kPlaceTable.
EMSCRIPTEN_KEEPALIVE int figuresTableFor(const char* query) {
    return dishaim::pointing::zipCodeOf(query) ? kZipTable : kPlaceTable;
}

// Takes the text of a fetched table (us_zip_places.txt or world_places.txt), which the module
// keeps: a lookup searches it where it lies.
EMSCRIPTEN_KEEPALIVE void figuresLoadTable(PageFigures* page, int kind, const char* text,
                                           int length) {
    std::string& table = kind == kZipTable ? page->zipTable : page->placeTable;
    table.assign(text, static_cast<std::size_t>(length));
    if (kind == kPlaceTable) page->places.emplace(page->placeTable);
}

// Whether the table of that kind is there.
EMSCRIPTEN_KEEPALIVE int figuresHasTable(PageFigures* page, int kind) {
    return kind == kZipTable ? !page->zipTable.empty() : page->places.has_value();
}

// Looks up a ZIP code or a place as people write it (the table it needs must be loaded); true
// when found, and then `figuresFound...` tell where. Otherwise figuresFoundName says why not.
EMSCRIPTEN_KEEPALIVE int figuresFind(PageFigures* page, const char* query) {
    if (const std::optional<std::string> zip = dishaim::pointing::zipCodeOf(query)) {
        const auto place = dishaim::pointing::findZip(page->zipTable, *zip);
        if (!place) {
            page->foundName = "No ZIP code " + *zip + " in the table.";
            return 0;
        }
        page->found = place->station;
        page->foundName = place->name + " " + place->zip;
        return 1;
    }
    if (!page->places) return 0;
    const dishaim::pointing::PlaceSearch search = page->places->find(query);
    if (search.outcome != dishaim::pointing::PlaceOutcome::found) {
        std::string problem = dishaim::pointing::placeSearchProblem(search);
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        page->foundName = problem + ".";
        return 0;
    }
    page->found = search.place.station;
    page->foundName = dishaim::pointing::placeLabel(search.place);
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
}
