// Checks what `dishaim aim` printed against the module's own figures (pointing_probe's output):
//   node check_aim_output.mjs json ACTUAL PROBE EXPECTED_JSON
//       ACTUAL holds exactly one JSON object with exactly the documented fields; its figures are
//       the probe's to their printed 0.001, its model_1986 the probe's; EXPECTED_JSON gives the
//       station, the satellite, the date and texts that some warning must contain, and may give
//       the dish ({offset_deg, diameter_m, frequency_ghz, obstacles_m}) and the time zone, whose
//       figures are then worked out here: 70 wavelengths over the diameter, the tolerance a
//       twelfth's root of it, the face the elevation less the offset, each obstacle's height
//       under the beam's lower edge, the local times by node's own time zone data. No number
//       anywhere is NaN, -0 or an azimuth of 360.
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

// The installer's figures of a JSON answer, worked out again from its own pointing figures.
function checkInstallation(object, dish, timeZone) {
    const degree = Math.PI / 180;
    const offset = dish.offset_deg ?? 0;
    near("offset_deg", object.offset_deg, offset, 1e-9);
    near("dish_face_elevation_deg", object.dish_face_elevation_deg, object.elevation_deg - offset,
         0.001 + 1e-9);
    let beamwidth = null;
    if (dish.diameter_m) {
        beamwidth = (70 * 0.299792458 / dish.frequency_ghz) / dish.diameter_m;
        near("beamwidth_deg", object.beamwidth_deg, beamwidth, 0.0005 + 1e-9);
        near("tolerance_deg", object.tolerance_deg, beamwidth / Math.sqrt(12), 0.0005 + 1e-9);
        near("sun_outage_limit_deg", object.sun_outage_limit_deg, beamwidth / 2 + 0.267,
             0.0005 + 1e-9);
    } else {
        for (const name of ["dish_diameter_m", "frequency_ghz", "beamwidth_deg", "tolerance_deg"]) {
            if (object[name] !== null) fault(`${name} is ${object[name]} without a dish`);
        }
        if (object.visible) near("sun_outage_limit_deg", object.sun_outage_limit_deg, 1, 1e-9);
    }
    const distances = dish.obstacles_m ?? [];
    if (!Array.isArray(object.obstacles) || object.obstacles.length !== distances.length) {
        fault(`obstacles is ${JSON.stringify(object.obstacles)}, wanted ${distances.length}`);
    } else {
        const edge = (object.elevation_deg - (beamwidth ?? 0) / 2) * degree;
        distances.forEach((distance, i) => {
            near(`obstacles[${i}].distance_m`, object.obstacles[i].distance_m, distance,
                 0.0005 + 1e-9);
            near(`obstacles[${i}].max_height_m`, object.obstacles[i].max_height_m,
                 distance * Math.tan(edge), 0.002);
        });
    }
    // Every instant to the minute, its local time the same minute in the zone.
    const zone = timeZone ?? "UTC";
    const local = (iso) => {
        const parts = Object.fromEntries(new Intl.DateTimeFormat("en-CA", {
            timeZone: zone, hourCycle: "h23", year: "numeric", month: "2-digit", day: "2-digit",
            hour: "2-digit", minute: "2-digit", timeZoneName: "longOffset"})
            .formatToParts(new Date(iso))
            .map((p) => [p.type, p.value]));
        const offset = parts.timeZoneName === "GMT" ? "+00:00" : parts.timeZoneName.slice(3);
        return `${parts.year}-${parts.month}-${parts.day}T${parts.hour}:${parts.minute}${offset}`;
    };
    const minute = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}Z$/;
    for (const alignment of object.sun_alignment ?? []) {
        if (!minute.test(alignment.utc)) fault(`sun_alignment utc "${alignment.utc}"`);
        else if (alignment.local !== local(alignment.utc)) {
            fault(`sun_alignment local "${alignment.local}", in ${zone} ${local(alignment.utc)}`);
        }
    }
    for (const outage of object.sun_outages ?? []) {
        for (const key of ["start_utc", "end_utc", "peak_utc"]) {
            if (!minute.test(outage[key])) fault(`sun_outages ${key} "${outage[key]}"`);
        }
        if (!(outage.start_utc <= outage.peak_utc && outage.peak_utc <= outage.end_utc)) {
            fault(`sun outage out of order: ${JSON.stringify(outage)}`);
        }
    }
    if (object.visible && (object.sun_outages ?? []).length === 0) fault("no sun outages");
    if (timeZone && object.time_zone !== timeZone) fault(`time_zone is ${object.time_zone}`);
}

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
                    "model_1986", "horizontal_field_nt", "compass_usable", "polarisation",
                    "skew_applies", "offset_deg", "dish_face_elevation_deg", "dish_diameter_m",
                    "frequency_ghz", "beamwidth_deg", "tolerance_deg", "obstacles", "time_zone",
                    "sun_alignment", "sun_outage_limit_deg", "sun_outages"];
    if (/NaN|Infinity|-0(\.0+)?[,}\]]|"(true|magnetic)_azimuth_deg": 360/.test(actual)) {
        fault(`a number is NaN, -0 or an azimuth of 360: ${actual}`);
    }
    checkInstallation(object, expected.dish ?? {}, expected.time_zone);
    const keys = Object.keys(object);
    if (JSON.stringify([...keys].sort()) !== JSON.stringify([...fields].sort())) {
        fault(`the fields are ${keys.join(", ")}; wanted exactly ${fields.join(", ")}`);
    }
    const stationKeys = Object.keys(object.station ?? {}).sort();
    const wantedStationKeys = Object.keys(expected.station).sort();
    if (JSON.stringify(stationKeys) !== JSON.stringify(wantedStationKeys)) {
        fault(`the station's fields are ${stationKeys.join(", ")}; ` +
              `wanted ${wantedStationKeys.join(", ")}`);
    }
    for (const [key, value] of Object.entries(expected.station)) {
        if (object.station?.[key] !== value) {
            fault(`station.${key} is ${object.station?.[key]}, wanted ${value}`);
        }
    }
    if (object.satellite_longitude_deg !== expected.satellite_longitude_deg) {
        fault(`satellite_longitude_deg is ${object.satellite_longitude_deg}, ` +
              `wanted ${expected.satellite_longitude_deg}`);
    }
    if (object.date !== expected.date) fault(`date is ${object.date}, wanted ${expected.date}`);
    for (const name of figures) near(name, object[name], probe[name], 0.0005 + 1e-9);
    if (object.visible !== probe.visible) {
        fault(`visible is ${object.visible}, the module gives ${probe.visible}`);
    }
    if (!Array.isArray(object.warnings) || object.warnings.some((w) => typeof w !== "string")) {
        fault("warnings is not a list of texts");
    } else {
        if (object.warnings.length < probe.warning_count) {
            fault(`${object.warnings.length} warnings, ` +
                  `fewer than the module's ${probe.warning_count}`);
        }
        for (const text of expected.warnings) {
            if (!object.warnings.some((w) => w.includes(text))) fault(`no warning says "${text}"`);
        }
        if (expected.warnings.length === 0 && object.warnings.length !== 0) {
            fault(`warnings where none were wanted: ${object.warnings.join(" / ")}`);
        }
    }
    if (probe.model_1986 === null) {
        if (object.model_1986 !== null) {
            fault(`model_1986 is ${JSON.stringify(object.model_1986)}, wanted null`);
        }
    } else {
        const model = object.model_1986 ?? {};
        if (JSON.stringify(Object.keys(model).sort()) !== '["azimuth_deg","elevation_deg"]') {
            fault(`model_1986 is ${JSON.stringify(object.model_1986)}`);
        }
        for (const key of ["azimuth_deg", "elevation_deg"]) {
            if (!sameFloat(model[key], probe.model_1986[key])) {
                fault(`model_1986.${key} is ${model[key]}, ` +
                      `the 1986 computation gives ${probe.model_1986[key]}`);
            }
        }
    }
} else if (mode === "table") {
    const skewRow = (rows) => {
        const match =
            /^(\d+\.\d)°\s+(clockwise|anticlockwise|upright)/.exec(rows.get("LNB skew") ?? "");
        if (!match) return NaN;
        return match[2] === "anticlockwise" ? -Number(match[1]) : Number(match[1]);
    };
    const rows = new Map();
    for (const line of actual.split("\n")) {
        const match = /^(\S+(?: \S+)*)  +(\S.*)$/.exec(line);
        if (match) rows.set(match[1], match[2]);
    }
    const number = (label) => Number.parseFloat(rows.get(label) ?? "");
    for (const label of ["Station", "Satellite", "Date", "True azimuth", "Compass azimuth",
                         "Elevation", "LNB skew", "Slant range", "Above the horizon",
                         "1986 program"]) {
        if (!rows.has(label)) fault(`no row "${label}"`);
    }
    near("True azimuth", number("True azimuth"), probe.true_azimuth_deg, 0.05 + 1e-9);
    near("Compass azimuth", number("Compass azimuth"), probe.magnetic_azimuth_deg, 0.05 + 1e-9);
    near("Elevation", number("Elevation"), probe.elevation_deg, 0.05 + 1e-9);
    const apparent = Number.parseFloat((rows.get("Elevation") ?? "").split(/\s+/)[1] ?? "");
    near("apparent elevation", apparent, probe.apparent_elevation_deg, 0.05 + 1e-9);
    near("LNB skew", skewRow(rows), probe.lnb_skew_deg, 0.05 + 1e-9);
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
    if (rows.get("Above the horizon") !== (probe.visible ? "yes" : "no")) {
        fault("the horizon row is wrong");
    }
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
