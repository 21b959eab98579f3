/*
 * Gathers an installation's figures for one station and day from the dish, the pointing figures
 * and the sun table. The dish, obstacle and skew figures are filled in first; the sun searches
 * come last and run only for a visible satellite. A known beam width feeds the tolerance, the
 * beam's lower edge and the outage limit.
 */
#include "pointing/installation_figures.h"

#include <algorithm>

#include "pointing/beam_width.h"
#include "pointing/obstacle_clearance.h"

namespace dishaim::pointing {

InstallationFigures installationFigures(const Station& station, const PointingFigures& pointing,
                                        const CalendarDate& date, const DaySpan& day,
                                        const Dish& dish, SunTable& sun) {
    InstallationFigures figures;
    figures.face = dishFace(pointing.elevationDeg, dish.offsetDeg);
    if (dish.diameterM && dish.frequencyGHz) {
        figures.beamWidthDeg = halfPowerBeamWidthDeg(*dish.diameterM, *dish.frequencyGHz);
        figures.toleranceDeg = pointingToleranceDeg(*figures.beamWidthDeg);
    }
    // The width may be empty here, so obstacle heights are worked out even when the dish's size or
    // frequency is not given.
    const double lowerEdge = beamLowerEdgeDeg(pointing.elevationDeg, figures.beamWidthDeg);
    for (const double distance : dish.obstacleDistancesM) {
        figures.obstacles.push_back({distance, maxObstacleHeightM(distance, lowerEdge)});
    }
    figures.skewApplies = dish.polarisation == Polarisation::linear;

    figures.warnings = pointing.warnings;
    // Erased from the copy only; the caller's pointing figures keep their warning.
    if (!figures.skewApplies) std::erase(figures.warnings, PointingWarning::skewSignFlips);
    // Leaving here keeps both sun lists empty and the outage limit at 0.
    if (!pointing.visible) return figures;

    figures.sunAlignments =
        sunAlignments(station, pointing.trueAzimuthDeg, day.from, day.until, sun);
    figures.outageLimitDeg =
        figures.beamWidthDeg ? outageLimitDeg(*figures.beamWidthDeg) : kOutageLimitWithoutDishDeg;
    figures.sunOutages = sunOutagesAlong(station, pointing.lineOfSight, figures.outageLimitDeg,
                                         comingOutageSeasons(date), sun);
    return figures;
}

InstallationFigures installationFigures(const Station& station, const PointingFigures& pointing,
                                        const CalendarDate& date, const DaySpan& day,
                                        const Dish& dish) {
    SunTable sun;
    return installationFigures(station, pointing, date, day, dish, sun);
}

}  // namespace dishaim::pointing
