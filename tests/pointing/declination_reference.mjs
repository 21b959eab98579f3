// Reference declinations of the World Magnetic Model 2025 from an independent evaluator, the npm
// package magvar, at a grid of stations (the contiguous states, Alaska, Hawaii and a few places
// abroad) and dates from 2025.0 to 2030.0, at height 0.
//
// magvar rounds its declination to 0.01°, too coarse to check 0.01° by; it rounds the north and
// east components only to 0.1 nT, so the declination is taken from those: atan2(east, north) is
// then good to about 0.001° wherever the horizontal field is above 5,000 nT (all of the grid).
//
// Usage: node declination_reference.mjs DATA_DIR OUT_FILE
// The output: one line a point, "LATITUDE LONGITUDE DECIMAL_YEAR DECLINATION" (degrees).

import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const [dataDir, outFile] = process.argv.slice(2);
if (!dataDir || !outFile) {
    console.error("usage: node declination_reference.mjs DATA_DIR OUT_FILE");
    process.exit(2);
}
const require = createRequire(path.join(path.resolve(dataDir), "node_modules", "index.js"));
const { calculateMagneticField } = require("magvar");

const stations = [];
for (let latitude = 25; latitude <= 49; latitude += 4) {
    for (let longitude = -124; longitude <= -68; longitude += 8) {
        stations.push([latitude, longitude]);
    }
}
for (let latitude = 55; latitude <= 70; latitude += 5) {
    for (let longitude = -165; longitude <= -135; longitude += 10) {
        stations.push([latitude, longitude]);
    }
}
stations.push([71.29, -156.79], [19.72, -155.08], [21.31, -157.86], [22.08, -159.32]);
stations.push([51.48, 0.0], [-33.87, 151.21], [35.68, 139.69], [-33.92, 18.42], [-34.6, -58.38],
              [64.15, -21.94], [1.35, 103.82], [0.0, 0.0], [-54.8, -68.3], [28.6, 77.2]);
const years = [2025.0, 2026.3, 2027.5, 2028.75, 2030.0];

const lines = [];
const originalWarn = console.warn;
console.warn = () => {};  // magvar warns once for 2030.0, the end of the span
for (const year of years) {
    for (const [latitude, longitude] of stations) {
        const field = calculateMagneticField(year, latitude, longitude, 0);
        const declination = (Math.atan2(field.y, field.x) * 180) / Math.PI;
        lines.push(`${latitude} ${longitude} ${year} ${declination.toFixed(6)}`);
    }
}
console.warn = originalWarn;
fs.writeFileSync(outFile, lines.join("\n") + "\n");
console.log(`wrote ${lines.length} reference declinations to ${outFile}`);
