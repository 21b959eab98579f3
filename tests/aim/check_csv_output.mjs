// Checks what `dishaim aim --csv` wrote: a header, then one row for each site of the input in its
// order, each row's figures those of `dishaim aim --json` for the same site, each error row
// naming its line and what is at fault with every figure's cell empty.
//   node check_csv_output.mjs ACTUAL LINE=JSON_FILE|LINE!ERROR_TEXT...
// Exits 1 with one line per fault.

import fs from "node:fs";

const [actualFile, ...expectations] = process.argv.slice(2);
const faults = [];
const fault = (text) => faults.push(text);

// RFC 4180 records: quoted cells with doubled quotes; line ends inside quotes kept.
function records(text) {
    const rows = [];
    let row = [""];
    let quoted = false;
    for (let i = 0; i < text.length; i++) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') { row[row.length - 1] += '"'; i++; }
            else if (c === '"') quoted = false;
            else row[row.length - 1] += c;
        } else if (c === '"') quoted = true;
        else if (c === ",") row.push("");
        else if (c === "\n") { rows.push(row); row = [""]; }
        else row[row.length - 1] += c;
    }
    if (row.length > 1 || row[0] !== "") fault("the output does not end with a line end");
    return rows;
}

// The JSON object's fields as the CSV's columns: a group's as GROUP_NAME, a list joined by "; ",
// what is missing or null as an empty cell; numbers stay numbers (JSON drops trailing zeros).
function flattened(object) {
    const cells = {};
    const cell = (value) => Array.isArray(value) ? value.join("; ") :
                            value === null || value === undefined ? "" : value;
    for (const [key, value] of Object.entries(object)) {
        if (value !== null && typeof value === "object" && !Array.isArray(value)) {
            for (const [inner, innerValue] of Object.entries(value)) cells[`${key}_${inner}`] = cell(innerValue);
        } else if (value === null) {
            cells[`${key}_azimuth_deg`] = "";
            cells[`${key}_elevation_deg`] = "";
        } else {
            cells[key] = cell(value);
        }
    }
    return cells;
}

const [header, ...rows] = records(fs.readFileSync(actualFile, "utf8"));
if (header?.[0] !== "row" || header?.[1] !== "error") fault(`the header starts ${header?.slice(0, 2)}`);
if (rows.length !== expectations.length) fault(`${rows.length} rows, wanted ${expectations.length}`);
expectations.forEach((expectation, index) => {
    const [, line, kind, detail] = /^(\d+)([=!])(.*)$/s.exec(expectation);
    const row = rows[index] ?? [];
    if (row.length !== header.length) fault(`row ${index + 1} has ${row.length} cells, the header ${header.length}`);
    const cells = Object.fromEntries(header.map((name, i) => [name, row[i] ?? ""]));
    if (cells.row !== line) fault(`row ${index + 1} gives line ${cells.row}, wanted ${line}`);
    if (kind === "!") {
        if (!cells.error.startsWith(`line ${line}: `) || !cells.error.includes(detail)) {
            fault(`line ${line}: the error is "${cells.error}", wanted "line ${line}: ...${detail}..."`);
        }
        const filled = header.slice(2).filter((name) => cells[name] !== "");
        if (filled.length) fault(`line ${line}: an error row with figures in ${filled.join(", ")}`);
        return;
    }
    if (cells.error !== "") fault(`line ${line}: an error "${cells.error}"`);
    const wanted = flattened(JSON.parse(fs.readFileSync(detail, "utf8")));
    const wantedNames = Object.keys(wanted).sort().join(",");
    const names = header.slice(2).filter((name) => name !== "station_name" || wanted.station_name !== undefined);
    if (names.sort().join(",") !== wantedNames) fault(`line ${line}: the columns are not --json's fields`);
    for (const [name, value] of Object.entries(wanted)) {
        const same = typeof value === "number" ? cells[name] !== "" && Number(cells[name]) === value
                                               : cells[name] === String(value);
        if (!same) fault(`line ${line}: ${name} is "${cells[name]}", --json gives "${value}"`);
    }
});

for (const text of faults) console.log(`FAIL: ${text}`);
process.exit(faults.length === 0 ? 0 : 1);
