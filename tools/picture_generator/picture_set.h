// The six pictures of the program and the files they are saved to, made in one place so the
// generator and its reproducibility check write the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "map_lines.h"

namespace dishaim::pictures {

struct Picture {
    std::string fileName;  // the program's upper-case name, e.g. "USA.OVL"
    ConsoleState screen;
};

// Every picture, in the order the program shows them.
std::vector<Picture> makePictures(const std::vector<MapLine>& mapLines);

}  // namespace dishaim::pictures
