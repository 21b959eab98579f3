// Checks what `dishaim aim` printed against the module's own figures (pointing_probe's output):
//   node check_aim_output.mjs json ACTUAL PROBE EXPECTED_JSON
//       ACTUAL holds exactly one JSON object with exactly the documented fields; its figures are
//       the probe's to their printed 0.001, its model_1986 the probe's; EXPECTED_JSON gives the
//       station, the satellite, the date and texts that some warning must contain.
//   node check_aim_output.mjs table ACTUAL PROBE
//       ACTUAL is the table: every row there, its figures the probe's to their printed 0.1.
// Exits 1 with one line per fault.

import fs from "node:fs";

const [mode, actualFile, probeFile, expectedText] = process.argv.slice(2);
const actual = fs.readFileSync(actualFile, "utf8");
const probe = JSON.parse(fs.readFileSync(probeFile, "utf8"));
const faults = [];
const fault = (text) => faults.push(text);
const near = (name, value, wanted, tolerance) => {
    if (typeof value !== "number" || !(Math.abs(value - wanted) <= tolerance)) {
        fault(`${name} is ${value}, the module gives ${wanted}`);
    }
};
const figures = ["true_azimuth_deg", "elevation_deg", "apparent_elevation_deg",
                 "magnetic_declination_deg", "magnetic_azimuth_deg", "lnb_skew_deg",
                 "slant_range_km", "one_way_delay_ms"];
const sameFloat = (a, b) => Math.fround(a) === Math.fround(b);

if (mode === "json") {
    const expected = JSON.parse(expectedText);
    if (!actual.endsWith("}\n") || actual.indexOf("\n") !== actual.length - 1) {
        fault("the output is not one line ending in a JSON object");
    }
    let object = {};
    try {
        object = JSON.parse(actual);
    } catch (error) {
        fault(`the output does not parse as JSON: ${error.message}`);
    }
    const fields = ["station", "satellite_longitude_deg", "date", ...figures, "visible", "warnings",
                    "model_1986"];
    const keys = Object.keys(object);
    if (JSON.stringify([...keys].sort()) !== JSON.stringify([...fields].sort())) {
        fault(`the fields are ${keys.join(", ")}; wanted exactly ${fields.join(", ")}`);
    }
    const stationKeys = Object.keys(object.station ?? {}).sort();
    const wantedStationKeys = Object.keys(expected.station).sort();
    if (JSON.stringify(stationKeys) !== JSON.stringify(wantedStationKeys)) {
        fault(`the station's fields are ${stationKeys.join(", ")}; wanted ${wantedStationKeys.join(", ")}`);
    }
    for (const [key, value] of Object.entries(expected.station)) {
        if (object.station?.[key] !== value) fault(`station.${key} is ${object.station?.[key]}, wanted ${value}`);
    }
    if (object.satellite_longitude_deg !== expected.satellite_longitude_deg) {
        fault(`satellite_longitude_deg is ${object.satellite_longitude_deg}, wanted ${expected.satellite_longitude_deg}`);
    }
    if (object.date !== expected.date) fault(`date is ${object.date}, wanted ${expected.date}`);
    for (const name of figures) near(name, object[name], probe[name], 0.0005 + 1e-9);
    if (object.visible !== probe.visible) fault(`visible is ${object.visible}, the module gives ${probe.visible}`);
    if (!Array.isArray(object.warnings) || object.warnings.some((w) => typeof w !== "string")) {
        fault("warnings is not a list of texts");
    } else {
        if (object.warnings.length < probe.warning_count) {
            fault(`${object.warnings.length} warnings, fewer than the module's ${probe.warning_count}`);
        }
        for (const text of expected.warnings) {
            if (!object.warnings.some((w) => w.includes(text))) fault(`no warning says "${text}"`);
        }
        if (expected.warnings.length === 0 && object.warnings.length !== 0) {
            fault(`warnings where none were wanted: ${object.warnings.join(" / ")}`);
        }
    }
    if (probe.model_1986 === null) {
        if (object.model_1986 !== null) fault(`model_1986 is ${JSON.stringify(object.model_1986)}, wanted null`);
    } else {
        const model = object.model_1986 ?? {};
        if (JSON.stringify(Object.keys(model).sort()) !== '["azimuth_deg","elevation_deg"]') {
            fault(`model_1986 is ${JSON.stringify(object.model_1986)}`);
        }
        for (const key of ["azimuth_deg", "elevation_deg"]) {
            if (!sameFloat(model[key], probe.model_1986[key])) {
                fault(`model_1986.${key} is ${model[key]}, the 1986 computation gives ${probe.model_1986[key]}`);
            }
        }
    }
} else if (mode === "table") {
    const rows = new Map();
    for (const line of actual.split("\n")) {
        const match = /^(\S+(?: \S+)*)  +(\S.*)$/.exec(line);
        if (match) rows.set(match[1], match[2]);
    }
    const number = (label) => Number.parseFloat((rows.get(label) ?? "").replace("+", ""));
    for (const label of ["Station", "Satellite", "Date", "True azimuth", "Compass azimuth",
                         "Elevation", "LNB skew", "Slant range", "Above the horizon", "1986 program"]) {
        if (!rows.has(label)) fault(`no row "${label}"`);
    }
    near("True azimuth", number("True azimuth"), probe.true_azimuth_deg, 0.05 + 1e-9);
    near("Compass azimuth", number("Compass azimuth"), probe.magnetic_azimuth_deg, 0.05 + 1e-9);
    near("Elevation", number("Elevation"), probe.elevation_deg, 0.05 + 1e-9);
    const apparent = Number.parseFloat((rows.get("Elevation") ?? "").split(/\s+/)[1] ?? "");
    near("apparent elevation", apparent, probe.apparent_elevation_deg, 0.05 + 1e-9);
    near("LNB skew", number("LNB skew"), probe.lnb_skew_deg, 0.05 + 1e-9);
    near("Slant range", number("Slant range"), probe.slant_range_km, 0.5 + 1e-9);
    const declination = /declination (\d+\.\d)° ([EW])/.exec(rows.get("Compass azimuth") ?? "");
    if (!declination) {
        fault("the compass row gives no declination");
    } else {
        const signed = Number(declination[1]) * (declination[2] === "W" ? -1 : 1);
        near("declination", signed, probe.magnetic_declination_deg, 0.05 + 1e-9);
    }
    const delay = /delay (\d+\.\d) ms/.exec(rows.get("Slant range") ?? "");
    near("delay", delay ? Number(delay[1]) : NaN, probe.one_way_delay_ms, 0.05 + 1e-9);
    if (rows.get("Above the horizon") !== (probe.visible ? "yes" : "no")) fault("the horizon row is wrong");
    if (probe.model_1986) {
        const model = /^azimuth (\S+)°, elevation (\S+)°$/.exec(rows.get("1986 program") ?? "");
        if (!model || !sameFloat(Number(model[1]), probe.model_1986.azimuth_deg) ||
            !sameFloat(Number(model[2]), probe.model_1986.elevation_deg)) {
            fault(`the 1986 row is "${rows.get("1986 program")}"`);
        }
    }
} else {
    fault(`unknown mode ${mode}`);
}

for (const text of faults) console.log(`FAIL: ${text}`);
process.exit(faults.length === 0 ? 0 : 1);
