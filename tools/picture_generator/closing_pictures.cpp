/*
 * Composes the closing picture and the logo from shared shape and text helpers. Each converts an
 * anchor pixel with squareOf and places its shapes round it in square units, while texts are
 * placed by pixel or text row. Later drawing lands on top of earlier drawing, so the order of the
 * calls is part of each design.
 */
#include <cmath>

#include "artwork.h"
#include "designed_pictures.h"

namespace dishaim::pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The geostationary ring round the globe, seen from above the equator like the globe, with
// satellites on it; the part behind the globe is hidden.
void drawOrbit(ConsoleState& state, SquarePoint centre, double globeRadius) {
    const double radius = globeRadius * 5.4;
    const double tilt = 20.0 * kPi / 180.0;
    // Steps are half degrees, so stepping by 3 gives 240 dots, one every 1.5 degrees of the turn.
    for (int step = 0; step < 720; step += 3) {
        const double angle = step * kPi / 360.0;
        const double x = radius * std::cos(angle);
        const double z = radius * std::sin(angle);
        const SquarePoint point = {centre.x + x, centre.y + z * std::sin(tilt)};
        const bool behind =
            z < 0.0 && std::hypot(point.x - centre.x, point.y - centre.y) < globeRadius + 2.0;
        if (!behind) plot(state, screenX(point), screenY(point));
    }
    for (const int degrees : {30, 75, 120, 165, 200, 250, 290, 340}) {
        const double angle = degrees * kPi / 180.0;
        const SquarePoint point = {centre.x + radius * std::cos(angle),
                                   centre.y + radius * std::sin(angle) * std::sin(tilt)};
        // Clearing a disc first keeps the ring's dots from running through the satellite, so the
        // ring must already be plotted.
        fillCircle(state, point, 16.0, Ink::clear);
        drawSatellite(state, point, 30.0);
    }
}

}  // namespace

void drawClosingPicture(ConsoleState& state) {
    drawScreenFrame(state);
    drawHeading(state, 3, "THANK YOU FOR USING DISHAIM");

    const SquarePoint globe = squareOf(320, 104);
    drawOrbit(state, globe, 54.0);
    drawGlobe(state, globe, 54.0);
    drawStars(state, 8, 36, kScreenWidthPx - 9, 172, 90, 1986u);

    printCentred(state, 21, "CLEAR SKIES AND GOOD RECEPTION");
    drawPressAnyKey(state, 24);
}

void drawLogoPicture(ConsoleState& state) {
    // An emblem: a ring with a dish aimed at a star-like satellite, the name under it.
    const SquarePoint emblem = squareOf(320, 64);
    // Filled and cleared discs alternate from large to small, leaving a band from 90 to 96 and a
    // thin one from 85 to 87. A larger disc drawn later would wipe out the smaller ones.
    fillCircle(state, emblem, 96.0);
    fillCircle(state, emblem, 90.0, Ink::clear);
    fillCircle(state, emblem, 87.0);
    fillCircle(state, emblem, 85.0, Ink::clear);
    DishShape dish;
    dish.rimCentre = {emblem.x - 18.0, emblem.y + 4.0};
    dish.aimedAt = {emblem.x + 46.0, emblem.y - 50.0};
    dish.rimRadius = 40.0;
    dish.groundY = emblem.y + 66.0;
    const SquarePoint focus = drawDish(state, dish);
    // Same offsets as dish.aimedAt; change both together, or the dashed line leaves the dish's
    // axis.
    const SquarePoint star = {emblem.x + 46.0, emblem.y - 50.0};
    drawDashedSquareLine(state, focus, star, 5);
    fillCircle(state, star, 6.0);
    drawSquareLine(state, {star.x - 18.0, star.y}, {star.x + 18.0, star.y});
    drawSquareLine(state, {star.x, star.y - 16.0}, {star.x, star.y + 16.0});
    // The ends lie about 92 from the centre (64 across, 66 down), within the outer band, so the
    // ground joins the ring. Its height matches dish.groundY.
    drawSquareLine(state, {emblem.x - 64.0, emblem.y + 66.0}, {emblem.x + 64.0, emblem.y + 66.0});

    constexpr std::string_view kName = "DISHAIM";
    const int nameX = (kScreenWidthPx - textWidthPx(kName, 6)) / 2;
    constexpr int kNameY = 128;  // on a cell row, as the texts under it
    // The offset copy becomes a shadow: the halftone clearing thins it, and the solid name then
    // goes on top. Clearing after the second drawText would thin the name too.
    drawText(state, nameX + 3, kNameY + 2, kName, 6, 4, false);
    fillRectangle(state, nameX, kNameY, nameX + textWidthPx(kName, 6) + 3, kNameY + 34, Ink::clear,
                  Pattern::halftone);
    drawText(state, nameX, kNameY, kName, 6, 4, false);
    printCentred(state, 22, letterSpaced("AIM TRUE"));
    printCentred(state, 24, "SATELLITE DISH AIMING AID");
}

}  // namespace dishaim::pictures
