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

// The value --json gives for a CSV column: a field of its own by its name, a group's field
// (station, model_1986) as GROUP_NAME, undefined when the JSON object has no such field.
function jsonValue(object, column) {
    if (column in object) return object[column];
    for (const [group, inner] of Object.entries(object)) {
        const isGroup = inner === null || (typeof inner === "object" && !Array.isArray(inner));
        if (column.startsWith(`${group}_`) && isGroup) {
            return inner === null ? null : inner[column.slice(group.length + 1)];
        }
    }
    return undefined;
}

// Whether a CSV cell says what the JSON value says: nothing for null or a missing field, a
// number as a number (JSON drops trailing zeros), a list of texts joined by "; ", a list of
// records as its JSON text.
function sameValue(cell, value) {
    if (value === null || value === undefined) return cell === "";
    if (typeof value === "number") return cell !== "" && Number(cell) === value;
    if (Array.isArray(value) && !cell.startsWith("[")) return cell === value.join("; ");
    if (Array.isArray(value)) {
        try {
            return JSON.stringify(JSON.parse(cell)) === JSON.stringify(value);
        } catch {
            return false;
        }
    }
    return cell === String(value);
}

const [header, ...rows] = records(fs.readFileSync(actualFile, "utf8"));
if (header?.[0] !== "row" || header?.[1] !== "error") {
    fault(`the header starts ${header?.slice(0, 2)}`);
}
if (rows.length !== expectations.length) {
    fault(`${rows.length} rows, wanted ${expectations.length}`);
}
expectations.forEach((expectation, index) => {
    const [, line, kind, detail] = /^(\d+)([=!])(.*)$/s.exec(expectation);
    const row = rows[index] ?? [];
    if (row.length !== header.length) {
        fault(`row ${index + 1} has ${row.length} cells, the header ${header.length}`);
    }
    const cells = Object.fromEntries(header.map((name, i) => [name, row[i] ?? ""]));
    if (cells.row !== line) fault(`row ${index + 1} gives line ${cells.row}, wanted ${line}`);
    if (kind === "!") {
        if (!cells.error.startsWith(`line ${line}: `) || !cells.error.includes(detail)) {
            fault(`line ${line}: the error is "${cells.error}", ` +
                  `wanted "line ${line}: ...${detail}..."`);
        }
        const filled = header.slice(2).filter((name) => cells[name] !== "");
        if (filled.length) fault(`line ${line}: an error row with figures in ${filled.join(", ")}`);
        return;
    }
    if (cells.error !== "") fault(`line ${line}: an error "${cells.error}"`);
    const wanted = JSON.parse(fs.readFileSync(detail, "utf8"));
    const columns = header.slice(2);
    for (const key of Object.keys(wanted)) {
        if (!columns.some((column) => column === key || column.startsWith(`${key}_`))) {
            fault(`line ${line}: --json's field ${key} has no column`);
        }
    }
    for (const column of columns) {
        const value = jsonValue(wanted, column);
        if (!sameValue(cells[column], value)) {
            fault(`line ${line}: ${column} is "${cells[column]}", ` +
                  `--json gives ${JSON.stringify(value)}`);
        }
    }
});

for (const text of faults) console.log(`FAIL: ${text}`);
process.exit(faults.length === 0 ? 0 : 1);
