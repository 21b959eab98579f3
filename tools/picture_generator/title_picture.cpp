/*
 * Builds the title screen by drawing in layers onto one ConsoleState. Later calls cover or clear
 * what earlier ones left, so their order is part of the picture. Text goes by row and column,
 * shapes by pixel, and the dish in the square coordinates that squareOf makes from pixels.
 */
#include "artwork.h"
#include "designed_pictures.h"

namespace dishaim::pictures {

void drawTitlePicture(ConsoleState& state) {
    drawScreenFrame(state);

    // The name, large, with a grey shadow, and what the program does.
    constexpr std::string_view kName = "DISHAIM";
    constexpr int kNameColumn = 6;
    // Columns count from 1 and are 8 pixels wide, so column 6 starts at pixel 40 and the large
    // name lines up with the printed text below it.
    constexpr int kNameX = (kNameColumn - 1) * 8;
    constexpr int kNameY = 16;
    drawText(state, kNameX + 4, kNameY + 2, kName, 5, 3, false);
    // Clearing in a halftone thins the shadow to grey. It has to come before the second drawText,
    // or the name itself would be thinned too.
    fillRectangle(state, kNameX, kNameY, kNameX + textWidthPx(kName, 5) + 4, kNameY + 26,
                  Ink::clear, Pattern::halftone);
    drawText(state, kNameX, kNameY, kName, 5, 3, false);
    printAt(state, 8, kNameColumn, letterSpaced("SATELLITE DISH"));
    printAt(state, 10, kNameColumn, letterSpaced("AIMING AID"));
    printAt(state, 12, kNameColumn, "AZIMUTH AND ELEVATION");
    printAt(state, 13, kNameColumn, "FOR ANY GEOSTATIONARY");
    printAt(state, 14, kNameColumn, "SATELLITE SEEN FROM");
    printAt(state, 15, kNameColumn, "THE UNITED STATES");

    // The ground, in grey, and the dish on it aimed up at the satellite.
    const int groundPx = 168;
    fillRectangle(state, 4, groundPx + 1, kScreenWidthPx - 5, kScreenHeightPx - 3, Ink::lit,
                  Pattern::sparse);
    drawLine(state, 4, groundPx, kScreenWidthPx - 5, groundPx);
    const SquarePoint satellite = squareOf(560, 36);
    DishShape dish;
    dish.rimCentre = squareOf(392, 116);
    dish.aimedAt = satellite;
    dish.rimRadius = 62.0;
    dish.groundY = squareOf(0, groundPx).y;
    const SquarePoint focus = drawDish(state, dish);
    drawDashedSquareLine(state, focus, {satellite.x - 14.0, satellite.y + 24.0}, 8);

    // The satellite on its orbit, in a starry sky.
    for (int x = 280; x < kScreenWidthPx - 8; x += 4) {
        // A parabola with its top at the satellite: x = 560 gives t = 0 and y = 36, while x = 280
        // gives t = -0.93 and y = 62.
        const double t = (x - 560.0) / 300.0;
        plot(state, x, static_cast<int>(36.0 + 30.0 * t * t));
    }
    // Removes the orbit's dots around the satellite, so it must follow the loop and precede
    // drawSatellite.
    fillRectangle(state, 520, 26, 600, 48, Ink::clear);
    drawSatellite(state, satellite, 78.0);
    drawStars(state, 250, 6, kScreenWidthPx - 8, 100, 70, 1986u);

    drawPressAnyKey(state, 24);
}

}  // namespace dishaim::pictures
