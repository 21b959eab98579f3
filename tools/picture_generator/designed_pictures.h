// The drawn pictures: the title with a dish aimed at a satellite, the two instruction screens,
// the closing screen and the program's logo. Each fills the whole screen, since the program
// loads them over one another without clearing in between.
#pragma once

#include "console/console_state.h"

namespace dishaim::pictures {

// "REDAVOZ.OVL": the program's name and a dish aimed at a satellite.
void drawTitlePicture(ConsoleState& state);

// "VUZERI1.OVL": the keys of the map and of the blow-up view.
void drawMapInstructionsPicture(ConsoleState& state);

// "DIZUDO2.OVL": the satellite questions and the results.
void drawSatelliteInstructionsPicture(ConsoleState& state);

// "END.OVL": the closing screen, shown until a key.
void drawClosingPicture(ConsoleState& state);

// "VEKLOGO.OVL": the logo, shown for the closing pause.
void drawLogoPicture(ConsoleState& state);

}  // namespace dishaim::pictures
