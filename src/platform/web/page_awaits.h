// What the page offers for the program's present wait: which keys on screen, whether a tap
// places a cursor and which one, whether today's figures stand beside the screen. The page's
// scripts get it by name, so no number of the program's own steps or waits reaches them.
#pragma once

#include <optional>
#include <string_view>

#include "app/session.h"
#include "location/cursor_placement.h"
#include "state/program_state.h"

namespace dishaim {

enum class PageAwait {
    nothing,   // the program works, holds the closing pause, or has ended
    picture,   // a picture that waits for any key
    map,       // the map's cursor
    blowUp,    // the blow-up view's cursor
    line,      // a line typed into the line editor
    question,  // the results screen's question
};

PageAwait pageAwait(WaitKind wait, ProgramStep step);

// "picture", "map", "blowup", "line", "question", or "" for nothing.
std::string_view pageAwaitName(PageAwait await);

// The cursor a tap places at this wait, if any.
std::optional<PlacementView> placementViewOf(PageAwait await);

}  // namespace dishaim
