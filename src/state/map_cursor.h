// The map cursor: where the ring stands on the screen, the readouts its moves have summed, and
// the key that came last.
//
// The one value shared between steps on purpose, and this is the one place that says so: the
// blow-up view takes the map's cursor over (it clamps the window centre with it, then steers the
// same cursor and readouts in its own finer steps), and the station is taken from the readouts as
// either step leaves them. After the last calculation the closing screens count their pause in
// `cursorX`, as the program does.
#pragma once

#include <string>

namespace dishaim {

struct MapCursor {
    float cursorX = 0;    // screen pixels from the left
    float cursorY = 0;    // screen pixels from the top
    float latitude = 0;   // the readouts: degrees north
    float longitude = 0;  // and degrees west
    std::string lastKey;  // the key string of the last poll; empty when no key was waiting
    float keyCode = 0;    // the code of its last character
};

}  // namespace dishaim
