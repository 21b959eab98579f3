/*
 * Cuts the system clock down to whole seconds and takes its UTC date.
 */
#include "platform/figures/today.h"

#include <chrono>

#include "pointing/universal_time.h"

namespace dishaim {

pointing::CalendarDate todayUtc() {
    return pointing::utcDateOf(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

}  // namespace dishaim
