// The console: the machine the program runs on. Its display state, the picture files it reads,
// the keyboard queue its host fills, and where the program stands when it waits.
//
// Every console operation takes the `Console` first. There is one for the whole run. The host
// never calls into the program while it runs: it pushes keys into `keys`, resumes the program
// (see app/session.h) and reads `state` whenever the program is parked.
#pragma once

#include "console/console_state.h"
#include "console/key_queue.h"
#include "console/picture_files.h"
#include "console/task.h"
#include "console/wait.h"

namespace dishaim {

struct Console {
    explicit Console(PictureFiles& filesIn) : files(filesIn) {}

    ConsoleState state;
    PictureFiles& files;
    KeyQueue keys;
    Stepper stepper;
    Wait waiting;                 // what the parked program waits for
    bool announcesSteps = false;  // the host wants to hear of every step the program enters
};

}  // namespace dishaim
