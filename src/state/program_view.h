// What a host reads of the program's values, and cannot change: the step that runs, the map
// cursor, the station, the satellite and the results. The sprites and the blow-up view's store
// are the program's own working values and stay out of it.
#pragma once

#include "state/program_state.h"

namespace dishaim {

class ProgramView {
  public:
    explicit ProgramView(const ProgramState& state) : state_(&state) {}

    ProgramStep step() const { return state_->step; }
    const MapCursor& cursor() const { return state_->cursor; }
    const EarthStation& station() const { return state_->station; }
    const Satellite& satellite() const { return state_->satellite; }
    const LookAngleResults& results() const { return state_->results; }

  private:
    const ProgramState* state_;
};

}  // namespace dishaim
