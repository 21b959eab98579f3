// Screen image files: a 7-byte header (253, stored segment, stored offset, data length, all
// little-endian) and the data, copied byte by byte into display memory. Files are read in
// 128-byte blocks, the last one completed with zero bytes.
#pragma once

#include <cstdint>
#include <string>

#include "console/call_site.h"
#include "console/console.h"

namespace dishaim {

// Selects the segment that loads with an explicit offset copy into; no check of the value.
void setLoadSegment(Console& console, std::uint16_t segment);

// Copies the file's data to the selected segment at `offset`.
void loadImageAt(Console& console, const std::string& name, std::uint16_t offset,
                 const CallSite& site);

// Copies the file's data to the address stored in the file.
void loadImage(Console& console, const std::string& name, const CallSite& site);

}  // namespace dishaim
