// Reference figures of the sun from an independent ephemeris, the npm package astronomy-engine
// (VSOP87 for the earth, the IAU 2000B nutation, its own model of the earth's rotation and of
// the difference between terrestrial and universal time), for the test of today's sun figures:
//   position   LATITUDE LONGITUDE UNIX_SECONDS AZIMUTH ELEVATION
//       the sun's topocentric azimuth (from true north, clockwise) and geometric elevation (no
//       refraction), at a grid of stations and instants from 1900 to 2100;
//   alignments LATITUDE LONGITUDE SATELLITE FROM UNTIL [INSTANT SUN_ELEVATION]...
//       the instants in [FROM, UNTIL) when the sun's azimuth equals the satellite's;
//   outages    LATITUDE LONGITUDE SATELLITE LIMIT FROM UNTIL [START END PEAK SEPARATION]...
//       the spans in [FROM, UNTIL) when the sun stands within LIMIT degrees of the satellite.
// Times are Unix seconds (UTC), angles degrees, longitudes east positive. The satellite's
// direction is worked out here on its own: the WGS84 ellipsoid, the geostationary radius 42,164 km.
//
// Usage: node sun_reference.mjs OUT_FILE   (run from a directory whose node_modules holds the
// package: tests/pointing/make_sun_reference.sh sets that up)

import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const outFile = process.argv[2];
if (!outFile) {
    console.error("usage: node sun_reference.mjs OUT_FILE");
    process.exit(2);
}
const require = createRequire(path.join(process.cwd(), "node_modules", "index.js"));
const Astronomy = require("astronomy-engine");

const degree = Math.PI / 180;

// ---- The satellite's direction, and directions in the station's horizon ----------------------
function enuFrame(latitude, longitude) {
    const [sp, cp, sl, cl] = [Math.sin(latitude * degree), Math.cos(latitude * degree),
                              Math.sin(longitude * degree), Math.cos(longitude * degree)];
    return { east: [-sl, cl, 0], north: [-sp * cl, -sp * sl, cp], up: [cp * cl, cp * sl, sp] };
}
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

function satelliteDirection(latitude, longitude, satellite) {
    const a = 6378.137, f = 1 / 298.257223563, e2 = f * (2 - f);
    const sp = Math.sin(latitude * degree);
    const n = a / Math.sqrt(1 - e2 * sp * sp);
    const station = [n * Math.cos(latitude * degree) * Math.cos(longitude * degree),
                     n * Math.cos(latitude * degree) * Math.sin(longitude * degree),
                     n * (1 - e2) * sp];
    const orbit = [42164 * Math.cos(satellite * degree), 42164 * Math.sin(satellite * degree), 0];
    const d = orbit.map((v, i) => v - station[i]);
    const frame = enuFrame(latitude, longitude);
    const [e, nn, u] = [dot(d, frame.east), dot(d, frame.north), dot(d, frame.up)];
    const azimuth = ((Math.atan2(e, nn) / degree) + 360) % 360;
    const elevation = Math.atan2(u, Math.hypot(e, nn)) / degree;
    return { azimuth, elevation };
}

// A unit vector (east, north, up) of an azimuth and an elevation.
function horizonVector(azimuth, elevation) {
    const ce = Math.cos(elevation * degree);
    return [ce * Math.sin(azimuth * degree), ce * Math.cos(azimuth * degree),
            Math.sin(elevation * degree)];
}
function separation(a, b) {
    const cross = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
    return Math.atan2(Math.hypot(...cross), dot(a, b)) / degree;
}

// ---- The sun ---------------------------------------------------------------------------------
function sunAt(observer, unixSeconds) {
    const date = new Date(unixSeconds * 1000);
    const equator = Astronomy.Equator(Astronomy.Body.Sun, date, observer, true, true);
    const horizon = Astronomy.Horizon(date, observer, equator.ra, equator.dec);
    return { azimuth: horizon.azimuth, elevation: horizon.altitude };
}
const unix = (text) => Date.parse(text) / 1000;
const halfTurn = (angle) => ((angle % 360) + 540) % 360 - 180;

// The root of f in [a, b] where f(a) and f(b) differ in sign, to 0.1 s.
function bisect(f, a, b) {
    let fa = f(a);
    while (b - a > 0.1) {
        const m = (a + b) / 2;
        const fm = f(m);
        if ((fm < 0) === (fa < 0)) { a = m; fa = fm; } else { b = m; }
    }
    return (a + b) / 2;
}

const lines = [];

// ---- Positions -------------------------------------------------------------------------------
const stations = [
    [39.7392, -104.9903], [38.9072, -77.0369], [61.2181, -149.9003], [21.3069, -157.8583],
    [25.7617, -80.1918], [47.6062, -122.3321], [-33.8688, 151.2093], [1.3521, 103.8198],
    [64.1466, -21.9426], [-34.6037, -58.3816], [0, 0], [78.2232, 15.6267], [-77.846, 166.676],
];
const instants = ["1900-01-01T00:00:00Z", "1901-03-21T06:00:00Z", "1925-07-04T15:30:00Z",
                  "1950-06-21T12:00:00Z", "1975-10-10T03:20:00Z", "2000-01-01T12:00:00Z",
                  "2026-06-01T18:00:00Z", "2026-12-20T21:45:00Z", "2050-09-23T09:00:00Z",
                  "2075-02-28T17:10:00Z", "2099-12-31T23:59:00Z"];
for (const [latitude, longitude] of stations) {
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    for (const text of instants) {
        const t = unix(text);
        const sun = sunAt(observer, t);
        lines.push(`position ${latitude} ${longitude} ${t} ${sun.azimuth.toFixed(6)} ` +
                   `${sun.elevation.toFixed(6)}`);
    }
}

// And 400 more, spread over the two centuries at odd days and hours, a station each in turn.
for (let i = 0; i < 400; ++i) {
    const [latitude, longitude] = stations[i % stations.length];
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    const t = Math.round(unix("1900-01-01T00:00:00Z") + i * 182.9 * 86400
                         + ((i * 7.3) % 24) * 3600);
    const sun = sunAt(observer, t);
    lines.push(`position ${latitude} ${longitude} ${t} ${sun.azimuth.toFixed(6)} ` +
               `${sun.elevation.toFixed(6)}`);
}

// ---- The sun in the satellite's azimuth ------------------------------------------------------
const alignmentCases = [
    [39.7392, -104.9903, -119, "2026-06-01"], [39.7392, -104.9903, -61.5, "2026-12-20"],
    [38.9072, -77.0369, -101, "2026-03-20"], [61.2181, -149.9003, -129, "2027-01-15"],
    [21.3069, -157.8583, -166, "2026-07-01"], [25.7617, -80.1918, -97, "2030-09-23"],
    [47.6062, -122.3321, -72, "2026-05-05"], [-33.8688, 151.2093, 156, "2026-08-10"],
    [1.3521, 103.8198, 100.5, "2026-06-21"], [64.1466, -21.9426, -30, "2026-11-11"],
];
for (const [latitude, longitude, satellite, day] of alignmentCases) {
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    const target = satelliteDirection(latitude, longitude, satellite).azimuth;
    const from = unix(`${day}T00:00:00Z`), until = from + 86400;
    const f = (t) => halfTurn(sunAt(observer, t).azimuth - target);
    const found = [];
    let previous = f(from);
    for (let t = from + 60; t <= until; t += 60) {
        const current = f(t);
        if ((previous < 0) !== (current < 0) && Math.abs(current - previous) < 90) {
            const instant = bisect(f, t - 60, t);
            const elevation = sunAt(observer, instant).elevation;
            if (instant < until) found.push(`${instant.toFixed(1)} ${elevation.toFixed(4)}`);
        }
        previous = current;
    }
    lines.push((`alignments ${latitude} ${longitude} ${satellite} ${from} ${until} ` +
                `${found.join(" ")}`).trim());
}

// ---- Sun outages -----------------------------------------------------------------------------
// The sun turns about the earth's axis by at most 0.2507° a minute: that bounds how soon it can
// come within the limit, so the scan leaps while it is far away.
const maxRateDegPerSecond = 0.0042;
const outageCases = [
    [39.7392, -104.9903, -119, 1.0, "2026-02-01", "2026-05-01"],
    [39.7392, -104.9903, -119, 1.4, "2026-08-01", "2026-11-01"],
    [38.9072, -77.0369, -61.5, 0.6, "2027-02-01", "2027-05-01"],
    [-33.8688, 151.2093, 156, 1.0, "2026-08-01", "2026-11-01"],
    [61.2181, -149.9003, -129, 2.5, "2026-02-01", "2026-05-01"],
    [1.3521, 103.8198, 100.5, 1.0, "2026-02-01", "2026-05-01"],
];
for (const [latitude, longitude, satellite, limit, fromDay, untilDay] of outageCases) {
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    const look = satelliteDirection(latitude, longitude, satellite);
    const toward = horizonVector(look.azimuth, look.elevation);
    const gap = (t) => {
        const sun = sunAt(observer, t);
        return separation(horizonVector(sun.azimuth, sun.elevation), toward);
    };
    const from = unix(`${fromDay}T00:00:00Z`), until = unix(`${untilDay}T00:00:00Z`);
    const found = [];
    let t = from;
    while (t < until) {
        const g = gap(t);
        if (g > limit) {
            t += Math.max(20, (g - limit) / maxRateDegPerSecond);
            continue;
        }
        const start = bisect((s) => gap(s) - limit, t - 20, t);
        let end = t, best = t, bestGap = g;
        while (gap(end) <= limit) {
            end += 20;
            const e = gap(end);
            if (e < bestGap) { bestGap = e; best = end; }
        }
        end = bisect((s) => gap(s) - limit, end - 20, end);
        // The closest approach, by golden-section search around the best sample.
        let [a, b] = [best - 20, best + 20];
        for (let i = 0; i < 40; ++i) {
            const m1 = b - (b - a) / 1.618034, m2 = a + (b - a) / 1.618034;
            if (gap(m1) < gap(m2)) b = m2; else a = m1;
        }
        const peak = (a + b) / 2;
        found.push(`${start.toFixed(1)} ${end.toFixed(1)} ${peak.toFixed(1)} ` +
                   `${gap(peak).toFixed(5)}`);
        t = end + 20;
    }
    lines.push((`outages ${latitude} ${longitude} ${satellite} ${limit} ${from} ${until} ` +
                `${found.join(" ")}`).trim());
}

fs.writeFileSync(outFile, lines.join("\n") + "\n");
console.log(`wrote ${lines.length} reference lines to ${outFile}`);
