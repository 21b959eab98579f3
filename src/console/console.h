// The console: its display state plus the front-end and the files it works through.
//
// Every console operation takes the `Console` first. There is one for the whole run.
#pragma once

#include "console/console_state.h"
#include "console/picture_files.h"
#include "console/platform.h"

namespace dishaim {

struct Console {
    Console(Platform& platformIn, PictureFiles& filesIn) : platform(platformIn), files(filesIn) {}

    ConsoleState state;
    Platform& platform;
    PictureFiles& files;
};

}  // namespace dishaim
