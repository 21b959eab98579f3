// What the program keeps of the look-angle computation, and the results screen's own values: the
// decimals it rounds the angles to and the key that answered its question.
#pragma once

#include <string>

namespace dishaim {

struct LookAngleResults {
    float piApprox = 0;       // the program's pi, 3.1417
    float azimuth = 0;        // degrees; rounded once the results screen shows it
    float elevation = 0;      // degrees; rounded likewise
    float slantRange = 0;     // miles
    float decimalPlaces = 0;  // what the results screen rounds to
    std::string continueKey;  // the key string that answered "CALCULATE ANOTHER (Y/N) ?"
};

}  // namespace dishaim
