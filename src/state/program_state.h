// The program's values for the whole run: the parts each step owns, side by side.
//
// A step takes only the parts it uses (the map the cursor and the sprites, the computation the
// station and the satellite, ...); the main cycle hands each its parts, and values pass between
// the steps in no other way. Hosts read the parts they show through a `ProgramView`
// (state/program_view.h). At start every number is 0, every text empty and every store zero
// bytes.
#pragma once

#include "state/blow_up_capture.h"
#include "state/earth_station.h"
#include "state/look_angle_results.h"
#include "state/map_cursor.h"
#include "state/satellite.h"
#include "state/sprites.h"

namespace dishaim {

// Which step of the program runs. Not one of the program's own values: hosts read it to show
// things beside the screen (the page's touch keys, today's figures), and nothing in the program
// reads it.
enum class ProgramStep { startUp, map, blowUp, satellite, results, closing };

struct ProgramState {
    MapCursor cursor;
    Sprites sprites;
    BlowUpCapture capture;
    EarthStation station;
    Satellite satellite;
    LookAngleResults results;
    ProgramStep step = ProgramStep::startUp;
};

}  // namespace dishaim
