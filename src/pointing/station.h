// An earth station as the pointing figures take it: a geodetic latitude and longitude on the
// WGS84 ellipsoid, at height 0.
#pragma once

namespace dishaim::pointing {

struct Station {
    double latitudeDeg = 0;   // north positive, -90 to 90
    double longitudeDeg = 0;  // east positive, -180 to 180
};

}  // namespace dishaim::pointing
