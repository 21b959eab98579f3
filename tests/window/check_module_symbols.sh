#!/usr/bin/env bash
# The window module is a view, not a second copy of the program: its dynamic symbol table shows
# its one entry and nothing else, its own symbols hold none of the program (the main sequence,
# the line editor, the look angles, the session, the run loop, today's figures), and the program
# itself does not link SDL, which only the module brings in.
#
#   tests/window/check_module_symbols.sh path/to/dishaim-window.so path/to/dishaim
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
module="${1:?usage: $0 path/to/dishaim-window.so path/to/dishaim}"
program="${2:?usage: $0 path/to/dishaim-window.so path/to/dishaim}"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"

nm -D --defined-only "$module" | awk '{print $NF}' | sort >"$work/exported"
if [ "$(cat "$work/exported")" = dishaimWindowCalls ]; then
    echo "ok: the module exports only its entry"
else
    fail "the module exports $(wc -l <"$work/exported") symbols:" \
         "$(head -5 "$work/exported" | xargs) ..."
fi

nm -C "$module" >"$work/symbols"
for name in runMainSequence editLine computeLookAngles 'dishaim::Session::' runOnFrontEnd \
            pointingFigures; do
    if grep -qF "$name" "$work/symbols"; then
        fail "the module holds $name: $(grep -F "$name" "$work/symbols" | head -1)"
    else
        echo "ok: the module holds no $name"
    fi
done

if readelf -d "$program" | grep -q 'NEEDED.*libSDL2'; then
    fail "the program links SDL itself"
else
    echo "ok: the program does not link SDL"
fi

[ "$failures" = 0 ] || { echo "$failures window module checks failed"; exit 1; }
echo "window module checks passed"
