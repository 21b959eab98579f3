#!/usr/bin/env bash
# Measures `dishaim aim --csv` over many sites, as a script runs it: SITES sites a file (100,000
# unless given), by position (station), by ZIP code and by place name, each run RUNS times (5
# unless given; hyperfine, the median), against a run of the same kind with one site, which opens
# the same tables. The rate is the sites beyond
# the first over the time beyond that run: sites a second on one core (the command has one thread)
# once the tables are open.
#
# usage: bench/csv_sites.sh [path/to/dishaim [SITES [RUNS]]]
#        bench/csv_sites.sh --write DIR SITES   only writes the files (DIR/station.csv, ...)
# Needs hyperfine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = --write ]; then
    work="${2:?usage: $0 --write DIR SITES}"
    sites="${3:?usage: $0 --write DIR SITES}"
    mkdir -p "$work"
else
    dishaim="$(realpath "${1:-$here/../build/ci/dishaim}")"
    sites="${2:-100000}"
    runs="${3:-5}"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi

# The sites: a grid of stations over the contiguous states, every fourth ZIP code of the table in
# turn, and ten place names in turn; each with a satellite from 61.5 W to 129 W and a fixed date.
awk -v n="$sites" 'BEGIN {
    print "station,satellite,date"
    for (i = 0; i < n; i++)
        printf "\"%.4f,%.4f\",%.1fW,2026-06-01\n",
            25 + (i % 250) * 0.1, -70 - int(i / 250) % 55, 61.5 + i % 68
}' >"$work/station.csv"
awk -v n="$sites" 'NR > 3 && NR % 4 == 0 { zips[count++] = $1 } END {
    print "zip,satellite,date"
    for (i = 0; i < n; i++) printf "%s,%.1fW,2026-06-01\n", zips[i % count], 61.5 + i % 68
}' "$here/../assets/us_zip_places.txt" >"$work/zip.csv"
awk -v n="$sites" 'BEGIN {
    split("Denver, CO|St. Louis, MO|washington dc|Honolulu|Lisbon, PT|Nairobi|" \
          "Sao Paulo, Brazil|Tokyo|Sydney, Australia|Springfield, IL", names, "|")
    print "place,satellite,date"
    for (i = 0; i < n; i++) printf "\"%s\",%.1fW,2026-06-01\n", names[i % 10 + 1], 61.5 + i % 68
}' >"$work/place.csv"
for kind in station zip place; do head -2 "$work/$kind.csv" >"$work/$kind-one.csv"; done
[ "${1:-}" != --write ] || exit 0

median() {  # the median of hyperfine's runs of COMMAND, in seconds
    hyperfine --runs "$2" --export-json "$work/run.json" "$1" >/dev/null 2>&1
    node -e 'const r = require(process.argv[1]).results[0]; console.log(r.median)' "$work/run.json"
}
printf '| sites given by | %s sites | one site | sites a second once the tables are open |\n' \
    "$sites"
echo "|---|---:|---:|---:|"
for kind in station zip place; do
    many="$(median "$dishaim aim --csv $work/$kind.csv >/dev/null" "$runs")"
    one="$(median "$dishaim aim --csv $work/$kind-one.csv >/dev/null" 20)"
    awk -v kind="$kind" -v many="$many" -v one="$one" -v n="$sites" 'BEGIN {
        printf "| %s | %.1f ms | %.2f ms | %d |\n",
            kind, 1000 * many, 1000 * one, (n - 1) / (many - one)
    }'
done
