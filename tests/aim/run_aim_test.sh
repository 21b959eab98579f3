#!/usr/bin/env bash
# `dishaim aim` end to end: the table and --json against the module's own figures (pointing_probe),
# the station of a ZIP code and of a place against the committed table read here, every bad input
# (status 2, one line on standard error, nothing on standard output), --help, and the table found
# beside a built program, through --places, and in an installed tree.
#
#   tests/aim/run_aim_test.sh path/to/dishaim path/to/pointing_probe BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
dishaim="${1:?usage: $0 DISHAIM PROBE BUILD_DIR}"
probe="${2:?usage: $0 DISHAIM PROBE BUILD_DIR}"
build="${3:?usage: $0 DISHAIM PROBE BUILD_DIR}"
table="$top/assets/us_zip_places.txt"
places="$top/assets/world_places.txt"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"

# One run: its status, standard output and standard error into $work/{status,out,err}.
run() {
    local status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
}

# The ZIP code table's line of a ZIP code, and the position in the place table of NAME COUNTRY
# STATE, read with awk.
zip_line() { awk -v zip="$1" '$1 == zip { print; exit }' "$table"; }
place_line() {
    awk -F'\t' -v name="$1" -v country="$2" -v state="$3" \
        '$1 == name && $2 == country && $3 == state { print $4, $5; exit }' "$places"
}

# --json for ARGS..., checked against the probe at LAT LON SATELLITE DATE and EXPECTED.
check_json() {
    local name="$1" latitude="$2" longitude="$3" satellite="$4" date="$5" expected="$6"
    shift 6
    run "$dishaim" aim "$@" --json
    "$probe" "$latitude" "$longitude" "$satellite" "$date" >"$work/probe"
    [ "$(cat "$work/status")" = 0 ] ||
        fail "$name: status $(cat "$work/status"): $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$name: standard error: $(cat "$work/err")"
    checked "$name" json "$work/out" "$work/probe" "$expected"
}

# A node checker (check_aim_output.mjs unless named) on an output; its faults counted.
checked_by() {
    local checker="$1" name="$2"
    shift 2
    if ! node "$here/$checker" "$@" >"$work/faults"; then
        sed "s/^/$name: /" "$work/faults"
        failures=$((failures + 1))
    fi
}
checked() { checked_by check_aim_output.mjs "$@"; }

# ---- The table ---------------------------------------------------------------------------------
run "$dishaim" aim --station 38.9072,-77.0369 --satellite 113W --date 2026-05-01
"$probe" 38.9072 -77.0369 -113 2026-05-01 >"$work/probe"
[ "$(cat "$work/status")" = 0 ] || fail "table: status $(cat "$work/status")"
[ ! -s "$work/err" ] || fail "table: standard error: $(cat "$work/err")"
checked table table "$work/out" "$work/probe"
grep -q '^Station  *38\.9072° N  77\.0369° W$' "$work/out" || fail "table: the station row"
grep -q '^Satellite  *113° W$' "$work/out" || fail "table: the satellite row"
grep -q '^Date  *2026-05-01$' "$work/out" || fail "table: the date row"
! grep -q '^warning' "$work/out" || fail "table: a warning for a plain station"

# ---- --json ------------------------------------------------------------------------------------
check_json "coordinates" 38.9072 -77.0369 -113 2026-05-01 \
    '{"station": {"latitude_deg": 38.9072, "longitude_deg": -77.0369},
      "satellite_longitude_deg": -113, "date": "2026-05-01", "warnings": []}' \
    --station 38.9072,-77.0369 --satellite 113W --date 2026-05-01
check_json "hemisphere letters" 38.9072 -77.0369 -61.5 2027-11-30 \
    '{"station": {"latitude_deg": 38.9072, "longitude_deg": -77.0369},
      "satellite_longitude_deg": -61.5, "date": "2027-11-30", "warnings": []}' \
    --station 38.9072N,77.0369W --satellite "61.5 W" --date 2027-11-30

read -r zip latitude longitude name <<<"$(zip_line 99501)"
check_json "ZIP code" "$latitude" "$longitude" -129 2029-06-15 \
    "{\"station\": {\"latitude_deg\": $latitude, \"longitude_deg\": $longitude,
                    \"name\": \"$name $zip\"},
      \"satellite_longitude_deg\": -129, \"date\": \"2029-06-15\", \"warnings\": [\"map\"]}" \
    --zip 99501 --satellite=-129 --date 2029-06-15

read -r zip latitude longitude name <<<"$(zip_line 20001)"
check_json "ZIP+4" "$latitude" "$longitude" -101 2026-03-01 \
    "{\"station\": {\"latitude_deg\": $latitude, \"longitude_deg\": $longitude,
                    \"name\": \"$name $zip\"},
      \"satellite_longitude_deg\": -101, \"date\": \"2026-03-01\", \"warnings\": []}" \
    --zip 20001-1234 --satellite 101W --date 2026-03-01

read -r latitude longitude <<<"$(place_line Washington US DC)"
check_json "place" "$latitude" "$longitude" 9 2025-01-01 \
    "{\"station\": {\"latitude_deg\": $latitude, \"longitude_deg\": $longitude,
                    \"name\": \"Washington, DC\"},
      \"satellite_longitude_deg\": 9, \"date\": \"2025-01-01\",
      \"warnings\": [\"below the horizon\"]}" \
    --place " washington,D.C." --satellite 9E --date 2025-01-01

read -r latitude longitude <<<"$(place_line Nairobi KE "")"
check_json "a place of the world" "$latitude" "$longitude" 36 2026-08-01 \
    "{\"station\": {\"latitude_deg\": $latitude, \"longitude_deg\": $longitude,
                    \"name\": \"Nairobi, Kenya\"},
      \"satellite_longitude_deg\": 36, \"date\": \"2026-08-01\", \"warnings\": [\"map\"]}" \
    --place Nairobi --satellite 36E --date 2026-08-01

# A station the 1986 program could not place, on the equator where its computation stops, with a
# date past the model's span and the satellite below the horizon.
check_json "every warning" 0 0 120 2031-03-01 \
    '{"station": {"latitude_deg": 0, "longitude_deg": 0},
      "satellite_longitude_deg": 120, "date": "2031-03-01",
      "warnings": ["World Magnetic Model", "below the horizon", "map", "Division by zero"]}' \
    --station 0,0 --satellite 120E --date 2031-03-01

# Just east of the 1986 program's map, with a satellite longitude it would take as unknown: the
# warnings name the map's reach and the longitude below which the program shows its guide.
check_json "the 1986 program's limits" 40 -59.5 -0.5 2026-05-01 \
    '{"station": {"latitude_deg": 40, "longitude_deg": -59.5},
      "satellite_longitude_deg": -0.5, "date": "2026-05-01",
      "warnings": ["map (20 to 60° N, 60 to 130° W)", "longitude below 1° as unknown"]}' \
    --station 40,-59.5 --satellite 0.5W --date 2026-05-01

# The installer's figures: an offset dish with its size and band, obstacles in metres and feet,
# local times in a zone; a frequency of its own; a circular LNB.
check_json "a dish" 39.7392 -104.9903 -119 2026-06-01 \
    '{"station": {"latitude_deg": 39.7392, "longitude_deg": -104.9903},
      "satellite_longitude_deg": -119, "date": "2026-06-01", "warnings": [],
      "dish": {"offset_deg": 22.3, "diameter_m": 0.6, "frequency_ghz": 12,
               "obstacles_m": [8, 7.62]}, "time_zone": "America/Denver"}' \
    --station 39.7392,-104.9903 --satellite 119W --date 2026-06-01 --offset 22.3 --dish 60cm \
    --band ku --obstacle 8m --obstacle 25ft --tz America/Denver
check_json "a frequency" 61.2181 -149.9003 -129 2026-12-21 \
    '{"station": {"latitude_deg": 61.2181, "longitude_deg": -149.9003},
      "satellite_longitude_deg": -129, "date": "2026-12-21", "warnings": ["map"],
      "dish": {"diameter_m": 1.2, "frequency_ghz": 29.75}, "time_zone": "America/Anchorage"}' \
    --station 61.2181,-149.9003 --satellite 129W --date 2026-12-21 --dish 1.2m \
    --frequency 29.75 --tz America/Anchorage
run "$dishaim" aim --station 38.9072,-77.0369 --satellite 101 W --date 2026-05-01 --json \
    --polarisation circular
grep -q '"satellite_longitude_deg": -101,' "$work/out" ||
    fail "--satellite 101 W unquoted: $(cat "$work/out")"
grep -q '"skew_applies": false' "$work/out" || fail "circular: the skew applies: $(cat "$work/out")"
grep -q '"polarisation": "circular"' "$work/out" || fail "circular: not said"

# The table's wording: no 360.0 and no sign beside a turn, the warnings an installer expects.
table_row() { run "$dishaim" aim "${@:2}" --date 2026-06-01; grep -q "$1" "$work/out" ||
              fail "aim ${*:2}: no row like '$1' in: $(cat "$work/out")"; }
table_row '^True azimuth  *0\.0° ' --station -45,9.01 --satellite 9E
table_row '^LNB skew  *18\.5°  *anticlockwise as seen from behind the dish$' \
    --station 38.9072,-77.0369 --satellite 61.5W
table_row '^warning: the elevation is below 10°' --station 47,-68 --satellite 135W
table_row '^warning: the elevation is below 5°' --station 60,-68 --satellite 135W
table_row '^Compass azimuth  *none  *a compass is unreliable here' \
    --station -64,135.9 --satellite 156E
table_row '^warning: the horizontal magnetic field here is under 6,000 nT' \
    --station -66.66,140 --satellite 156E
table_row '^LNB skew  *none  *a circular LNB needs no turn' --zip 20001 --satellite 101W \
    --polarisation circular
table_row '^Dish face  *19\.5°  *leaning back from upright' \
    --zip 80202 --satellite 119W --offset 22.3
table_row '^Sun at azimuth  *13:27 MDT (19:27 UTC)  *the sun 71\.3° up' \
    --zip 80202 --satellite 119W --tz America/Denver
! grep -q -- '-0\.0\b' "$work/out" || fail "a -0.0 in the table: $(cat "$work/out")"

# Without --date the day is today's (UTC).
run "$dishaim" aim --station 40,-100 --satellite -100 --json
grep -q "\"date\": \"$(date -u +%Y-%m-%d)\"" "$work/out" ||
    fail "no --date: not today: $(cat "$work/out")"

# ---- Bad input ---------------------------------------------------------------------------------
bad() {
    local value="$1"
    shift
    run "$dishaim" aim "$@"
    [ "$(cat "$work/status")" = 2 ] || fail "aim $*: status $(cat "$work/status"), wanted 2"
    [ ! -s "$work/out" ] || fail "aim $*: standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" = 1 ] ||
        fail "aim $*: not one line on standard error: $(cat "$work/err")"
    grep -qF -- "$value" "$work/err" ||
        fail "aim $*: the error does not name $value: $(cat "$work/err")"
    grep -q '^dishaim aim: ' "$work/err" || fail "aim $*: the error is not the command's"
}
bad '"95,-77.0369"' --station 95,-77.0369 --satellite 113W
bad '"-90.01,0"' --station -90.01,0 --satellite 113W
bad '"38.9,-180.5"' --station 38.9,-180.5 --satellite 113W
bad '"38.9N,77W,1"' --station 38.9N,77W,1 --satellite 113W
bad '"00000"' --zip 00000 --satellite 113W
bad '"2000"' --zip 2000 --satellite 113W
bad '"Nowhere, XX"' --place "Nowhere, XX" --satellite 113W
bad 'e.g. Springfield, IL; Springfield, MA; Springfield, MO — add the state' \
    --place Springfield --satellite 113W
bad 'did you mean Springfield, IL' --place "Sprngfield, Illinois" --satellite 113W
bad '"20001-12"' --zip 20001-12 --satellite 113W
bad '"113X"' --zip 20001 --satellite 113X
bad '"200W"' --zip 20001 --satellite 200W
bad '"-113W"' --zip 20001 --satellite -113W
bad '"2026-02-30"' --zip 20001 --satellite 113W --date 2026-02-30
bad '"26-5-1"' --zip 20001 --satellite 113W --date 26-5-1
bad '"--colour"' --zip 20001 --satellite 113W --colour
bad '--satellite' --zip 20001 --satellite
bad '"101" has no E, W or sign; write 101W or -101 for west, 101E or +101 for east' \
    --zip 20001 --satellite 101
bad '"0000-01-01" is outside the years 1900 to 2100' --zip 20001 --satellite 113W --date 0000-01-01
bad '"60" has no unit' --zip 20001 --satellite 113W --dish 60 --band Ku
bad '"X" is not a band' --zip 20001 --satellite 113W --dish 60cm --band X
bad '--dish needs --band' --zip 20001 --satellite 113W --dish 60cm
bad '--band needs --dish' --zip 20001 --satellite 113W --band Ku
bad '--band and --frequency' --zip 20001 --satellite 113W --dish 1m --band Ku --frequency 12
bad '"50" is outside 0 to 45' --zip 20001 --satellite 113W --offset 50
bad '"8" has no unit' --zip 20001 --satellite 113W --obstacle 8
bad '"elliptical" is neither linear nor circular' \
    --zip 20001 --satellite 113W --polarisation elliptical
bad '"Mars/Base" is not in the time zone database' --zip 20001 --satellite 113W --tz Mars/Base
bad 'no station' --satellite 113W
bad 'no satellite' --zip 20001
bad "$work/missing.txt" --zip 20001 --satellite 113W --places "$work/missing.txt"

# ---- Many sites: --csv ------------------------------------------------------------------------
# Each good row gives --json's figures for the same site; each bad row an error row naming its
# line and option, and the run goes on to status 1. The command line's options apply to each row.
cat >"$work/sites.csv" <<'CSV'
station,zip,place,satellite
"38.9072,-77.0369",,,113W

,2000,,119W
,99501,,129W
,,"Washington, DC",
"95,0",,,61.5W
,20001,,
CSV
run "$dishaim" aim --csv "$work/sites.csv" --date 2026-05-01 --satellite 9E
[ "$(cat "$work/status")" = 1 ] ||
    fail "--csv with bad rows: status $(cat "$work/status"), wanted 1"
cp "$work/out" "$work/sites.out"
grep -q '2 of 6 sites' "$work/err" ||
    fail "--csv: the summary on standard error: $(cat "$work/err")"
json_of() {
    local file
    file="$(mktemp "$work/json.XXXXXX")"
    "$dishaim" aim "$@" --json --date 2026-05-01 >"$file"
    echo "$file"
}
checked_by check_csv_output.mjs "--csv" "$work/sites.out" \
    "2=$(json_of --station 38.9072,-77.0369 --satellite 113W)" \
    '4!--zip "2000" is not a ZIP code' \
    "5=$(json_of --zip 99501 --satellite 129W)" \
    "6=$(json_of --place "Washington, DC" --satellite 9E)" \
    '7!--station "95,0" has a latitude beyond' \
    "8=$(json_of --zip 20001 --satellite 9E)"
printf 'zip,satellite\n20001,101W\n' | "$dishaim" aim --csv - --date 2026-05-01 >"$work/out" ||
    fail "--csv -: status $?"
checked_by check_csv_output.mjs "--csv -" "$work/out" \
    "2=$(json_of --zip 20001 --satellite 101W)"
# A place named again gives its station, or its problem, again, each row with its own satellite.
printf '%s\n' place,satellite Springfield,101W '"Washington, DC",119W' Springfield,101W \
    '"Washington, DC",101W' >"$work/again.csv"
run "$dishaim" aim --csv "$work/again.csv" --date 2026-05-01
checked_by check_csv_output.mjs "--csv with places named again" "$work/out" \
    '2!--place "Springfield": Springfield: 27 places' \
    "3=$(json_of --place "Washington, DC" --satellite 119W)" \
    '4!--place "Springfield": Springfield: 27 places' \
    "5=$(json_of --place "Washington, DC" --satellite 101W)"
grep -q '2 of 4 sites' "$work/err" ||
    fail "--csv with places named again: the summary: $(cat "$work/err")"
# The dish's options as columns: the lists of records and the nulls come out as --json's.
printf 'zip,satellite,offset,dish,band,obstacle\n20001,101W,22.3,60cm,Ku,8m\n80202,119W,,,,\n' |
    "$dishaim" aim --csv - --date 2026-05-01 >"$work/out" || fail "--csv with a dish: status $?"
checked_by check_csv_output.mjs "--csv with a dish" "$work/out" \
    "2=$(json_of --zip 20001 --satellite 101W --offset 22.3 --dish 60cm --band Ku --obstacle 8m)" \
    "3=$(json_of --zip 80202 --satellite 119W)"
# The sun's outages at their edges, pinned byte for byte (each row's outages found again second by
# second from the sun's own figures): outages of two seconds (lines 2, 3 and 7: a 2.4 m C-band
# dish, a station at 71.5 N, a 45 cm Ka-band dish), a closest approach at 04:29:29, a second before
# the minute it is shown in would turn (line 4), a least separation of 0.004° that a second off is
# 0.007° (line 5), outages across midnight UTC (line 6), and dates inside a season (lines 4, 6).
"$dishaim" aim --csv "$here/sun_edges.csv" >"$work/out" || fail "--csv sun edges: status $?"
cmp -s "$work/out" "$here/sun_edges.expected.csv" ||
    fail "--csv sun edges: not sun_edges.expected.csv: $(diff "$here/sun_edges.expected.csv" \
        "$work/out" | cut -c1-300 | head -4)"
printf 'zip,colour\n20001,red\n' >"$work/bad-header.csv"
bad '"colour"' --csv "$work/bad-header.csv"
bad "$work/none.csv" --csv "$work/none.csv"
bad 'is a directory' --csv "$work"
bad '--json' --csv "$work/sites.csv" --json

# ---- Help --------------------------------------------------------------------------------------
run "$dishaim" aim --help
[ "$(cat "$work/status")" = 0 ] || fail "aim --help: status $(cat "$work/status")"
head -1 "$work/out" | grep -q '^usage: dishaim aim ' || fail "aim --help: no usage line"
[ ! -s "$work/err" ] || fail "aim --help: standard error: $(cat "$work/err")"
run "$dishaim" --help
grep -q 'dishaim aim' "$work/out" || fail "dishaim --help does not mention dishaim aim"

# ---- Where the table is found ------------------------------------------------------------------
printf '# a fixture\n12345 10.5000 -20.2500 Test Town, ZZ\n' >"$work/places.txt"
check_json "--places" 10.5 -20.25 -30 2026-01-01 \
    '{"station": {"latitude_deg": 10.5, "longitude_deg": -20.25, "name": "Test Town, ZZ 12345"},
      "satellite_longitude_deg": -30, "date": "2026-01-01", "warnings": ["map"]}' \
    --zip 12345 --satellite 30W --date 2026-01-01 --places "$work/places.txt"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -f "$work/prefix/share/dishaim/us_zip_places.txt" ] ||
    fail "the table is not installed in share/dishaim"
cmp -s "$work/prefix/share/dishaim/us_zip_places.txt" "$table" || fail "the installed table differs"
cmp -s "$work/prefix/share/dishaim/world_places.txt" "$places" ||
    fail "the place table is not installed"
"$work/prefix/bin/dishaim" aim --place "Lisbon, PT" --satellite 30W >/dev/null ||
    fail "the installed program finds no place"
read -r zip latitude longitude name <<<"$(zip_line 20001)"
dishaim="$work/prefix/bin/dishaim"
check_json "installed" "$latitude" "$longitude" -101 2026-07-04 \
    "{\"station\": {\"latitude_deg\": $latitude, \"longitude_deg\": $longitude,
                    \"name\": \"$name $zip\"},
      \"satellite_longitude_deg\": -101, \"date\": \"2026-07-04\", \"warnings\": []}" \
    --zip 20001 --satellite 101W --date 2026-07-04

if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "dishaim aim: all end-to-end checks passed"
