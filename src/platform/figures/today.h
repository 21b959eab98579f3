// Today's date (UTC), from the system clock: the front-ends' day for the magnetic declination.
#pragma once

#include "pointing/calendar_date.h"

namespace dishaim {

pointing::CalendarDate todayUtc();

}  // namespace dishaim
