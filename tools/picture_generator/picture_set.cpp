/*
 * Builds the six pictures in a fixed order, each on its own fresh console state, so nothing drawn
 * in one carries over to another. The caller receives file names paired with finished screens and
 * does the writing.
 */
#include "picture_set.h"

#include "designed_pictures.h"
#include "map_picture.h"

namespace dishaim::pictures {

namespace {

// Graphics mode is set here, before any drawing function receives the screen.
Picture blankPicture(std::string fileName) {
    Picture picture;
    picture.fileName = std::move(fileName);
    picture.screen.displayMode = DisplayMode::graphics;
    return picture;
}

}  // namespace

std::vector<Picture> makePictures(const std::vector<MapLine>& mapLines) {
    std::vector<Picture> pictures;
    // Each picture is drawn in place through back(), fetched anew after every push_back, because
    // growth of the vector may move the elements and leave an older reference dangling.
    pictures.push_back(blankPicture("REDAVOZ.OVL"));
    drawTitlePicture(pictures.back().screen);
    pictures.push_back(blankPicture("VUZERI1.OVL"));
    drawMapInstructionsPicture(pictures.back().screen);
    pictures.push_back(blankPicture("DIZUDO2.OVL"));
    drawSatelliteInstructionsPicture(pictures.back().screen);
    pictures.push_back(blankPicture("USA.OVL"));
    drawMapPicture(pictures.back().screen, mapLines);
    pictures.push_back(blankPicture("END.OVL"));
    drawClosingPicture(pictures.back().screen);
    pictures.push_back(blankPicture("VEKLOGO.OVL"));
    drawLogoPicture(pictures.back().screen);
    return pictures;
}

}  // namespace dishaim::pictures
