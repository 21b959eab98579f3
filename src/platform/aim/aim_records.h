// `dishaim aim`'s answers for scripts, both written from the one list of fields (aim_fields.h):
// one JSON object, or one CSV row under a header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/aim/aim_report.h"
#include "platform/aim/text_buffer.h"
#include "pointing/shown_values.h"

namespace dishaim {

// One JSON object with exactly the fields of writeAimFields, a group as an object of its own
// (station {latitude_deg, longitude_deg[, name]}, model_1986 {azimuth_deg, elevation_deg} or null),
// a list of records as an array of objects, and a line end.
std::string aimJson(const AimResult& result);

// The CSV header: "row,error," then every field's name, a group's fields as GROUP_NAME
// ("station_latitude_deg"); and a line end.
std::string aimCsvHeader();

// The CSV row of the input's row `rowNumber`, at the end of `out`: its figures, or, for an
// error, the error alone with every figure's cell empty. The warnings share one cell, "; "
// between them; a list of records (the obstacles, the sun's times) stands in its cell as its
// JSON text. `minutes` keeps the days' texts for the rows of a run.
void appendAimCsvRow(TextBuffer& out, std::size_t rowNumber, const AimResult& result,
                     pointing::UtcMinuteTexts& minutes);
std::string aimCsvErrorRow(std::size_t rowNumber, std::string_view error);

}  // namespace dishaim
