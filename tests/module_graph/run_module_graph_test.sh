#!/usr/bin/env bash
# The module graph check on small trees made here: one that keeps every rule passes, and each
# kind of wrong include fails with a line that names the include and the rule.
#
#   tests/module_graph/run_module_graph_test.sh
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$top/scripts/check-module-graph.py"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"

# A tree that keeps every rule: a front-end over the program over the console, pointing beside it.
lawful_tree() {
    local src="$1"
    rm -rf "$src"
    mkdir -p "$src"/{console,state,location,satellite,lookangles,app,pointing}
    mkdir -p "$src"/platform/{run,command_line,headless,web}
    printf '#pragma once\n' >"$src/console/console.h"
    printf '#include "console/console.h"\n' >"$src/console/console.cpp"
    printf '#pragma once\n' >"$src/state/program_state.h"
    printf '#include "state/program_state.h"\n#include "console/console.h"\n' \
        >"$src/location/map_navigation.h"
    printf '#include "state/program_state.h"\n' >"$src/satellite/satellite_entry.h"
    printf '#include "state/program_state.h"\n' >"$src/lookangles/look_angles.h"
    printf '#include "location/map_navigation.h"\n#include "lookangles/look_angles.h"\n' \
        >"$src/app/session.h"
    printf '#pragma once\n' >"$src/pointing/station.h"
    printf '#include "station.h"\n' >"$src/pointing/station.cpp"
    printf '#pragma once\n' >"$src/platform/command_line/command_line.h"
    printf '#include "app/session.h"\n#include "pointing/station.h"\n' \
        >"$src/platform/run/front_end_run.h"
    printf '#include "platform/command_line/command_line.h"\n' >>"$src/platform/run/front_end_run.h"
    printf '#include "platform/run/front_end_run.h"\n' >"$src/platform/headless/headless.h"
    printf '#include "platform/run/front_end_run.h"\n' >"$src/platform/web/page.h"
    printf '#include "platform/headless/headless.h"\n#include "app/session.h"\n' \
        >"$src/platform/main.cpp"
}

# expect_fail NAME MESSAGE FILE INCLUDE [FILE INCLUDE ...]: the lawful tree with each INCLUDE
# added to its FILE (under src/) fails the check with a line naming the first FILE and MESSAGE.
expect_fail() {
    local name="$1" message="$2" first="$3" src="$work/$1/src"
    shift 2
    lawful_tree "$src"
    while [ "$#" -ge 2 ]; do
        printf '#include "%s"\n' "$2" >>"$src/$1"
        shift 2
    done
    if python3 "$check" --src "$src" >"$work/$name.out" 2>"$work/$name.err"; then
        fail "$name: passed"
    elif ! grep -qF "$first" "$work/$name.err" || ! grep -qF "$message" "$work/$name.err"; then
        fail "$name: said $(cat "$work/$name.err"), not '$first ... $message'"
    else
        echo "ok: $name fails"
    fi
}

lawful_tree "$work/lawful/src"
if python3 "$check" --src "$work/lawful/src" >"$work/lawful.out" 2>&1; then
    grep -q '^  platform/run *-> platform/command_line (1), app (1), pointing (1)$' \
        "$work/lawful.out" &&
        echo "ok: the lawful tree passes and its graph is printed" ||
        fail "the lawful tree's graph: $(cat "$work/lawful.out")"
else
    fail "the lawful tree: $(cat "$work/lawful.out")"
fi

expect_fail console_up "an include that goes up" console/console.cpp state/program_state.h
expect_fail step_up "an include that goes up" location/map_navigation.h app/session.h
expect_fail core_front_end "the core includes a front-end" \
    app/session.h platform/run/front_end_run.h
expect_fail core_pointing "the core includes pointing" lookangles/look_angles.h pointing/station.h
expect_fail pointing_program "pointing stands beside the program" \
    pointing/station.h state/program_state.h
expect_fail pointing_front_end "pointing includes a front-end" \
    pointing/station.h platform/web/page.h
expect_fail front_end_sideways "another front-end" platform/web/page.h platform/headless/headless.h
expect_fail shared_room_front_end "another front-end" \
    platform/run/front_end_run.h platform/headless/headless.h
# Two steps side by side may include each other one way, never both ways.
expect_fail steps_cycle "a cycle between the modules lookangles, satellite" \
    satellite/satellite_entry.h lookangles/look_angles.h \
    lookangles/look_angles.h satellite/satellite_entry.h
expect_fail unknown_folder "is in no module" app/session.h tools/artwork.h

[ "$failures" = 0 ] || { echo "$failures module graph checks failed"; exit 1; }
echo "module graph checks passed"
