#!/usr/bin/env bash
# Rebuilds the committed pointing tables from the public data: fetch the packages, then write
#   src/pointing/wmm2025_coefficients.cpp   the magnetic model's coefficients, as C++
#   src/pointing/region_names.cpp           the US states and the countries, as C++
#   src/pointing/letter_folding.cpp         the letters with diacritics and their plain letters
#   assets/us_zip_places.txt                one line per ZIP code: ZIP, latitude, longitude, place
#   assets/world_places.txt                 one line per place: name, country, state, position,
#                                           population
#   assets/us_zip_places.LICENSE.txt        the tables' licences and attributions
#   assets/world_places.LICENSE.txt
# under OUT_ROOT (default: the repository, so the committed files are written anew), and the
# report of every ZIP code whose position was decided between the sources into the data folder.
# Usage: tools/pointing_data/regenerate.sh [OUT_ROOT]
# The packages go into $DISHAIM_POINTING_DATA (default build/pointing_data), never committed. The
# station tables are written by the station_tables tool of a build: $DISHAIM_STATION_TABLES, else
# the one built here in build/release.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root}"
data="${DISHAIM_POINTING_DATA:-$root/build/pointing_data}"
tool="${DISHAIM_STATION_TABLES:-}"
if [ -z "$tool" ]; then
    (cd "$root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target station_tables >/dev/null)
    tool="$root/build/release/station_tables"
fi
"$root/tools/pointing_data/fetch_pointing_data.sh" "$data"
mkdir -p "$out/src/pointing" "$out/assets"
node "$root/tools/pointing_data/reduce_pointing_data.mjs" "$data" "$out"
"$tool" "$data/sources" "$out" "$data/zip_position_report.tsv"
