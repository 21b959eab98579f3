/*
 * Reduces the program's wait and step to one page state, from which alone the name for the scripts
 * and the cursor view for a tap are then derived.
 */
#include "platform/web/page_awaits.h"

namespace dishaim {

PageAwait pageAwait(WaitKind wait, ProgramStep step) {
    // Tested before the step, so a line being typed gives `line` in whatever step it happens.
    if (wait == WaitKind::keyAtLineEditor) return PageAwait::line;
    // From here the step counts only at the program's own poll: the map step in another wait gives
    // `nothing`.
    if (wait != WaitKind::keyAtProgramPoll) return PageAwait::nothing;
    switch (step) {
        case ProgramStep::startUp:
        case ProgramStep::closing:
            return PageAwait::picture;
        case ProgramStep::map:
            return PageAwait::map;
        case ProgramStep::blowUp:
            return PageAwait::blowUp;
        case ProgramStep::results:
            return PageAwait::question;
        case ProgramStep::satellite:
            break;
    }
    return PageAwait::nothing;
}

std::string_view pageAwaitName(PageAwait await) {
    switch (await) {
        case PageAwait::picture:
            return "picture";
        case PageAwait::map:
            return "map";
        case PageAwait::blowUp:
            return "blowup";
        case PageAwait::line:
            return "line";
        case PageAwait::question:
            return "question";
        case PageAwait::nothing:
            break;
    }
    return "";
}

// Empty for every state without a cursor, so callers must check before using the view.
std::optional<PlacementView> placementViewOf(PageAwait await) {
    if (await == PageAwait::map) return PlacementView::map;
    if (await == PageAwait::blowUp) return PlacementView::blowUp;
    return std::nullopt;
}

}  // namespace dishaim
