#!/usr/bin/env bash
# The call sites check: the source tree passes, and copies of it with a site named by a second
# call, a site named by none, or a site parameter given a default each fail with a line that
# names the fault.
#
#   tests/call_sites/run_call_sites_check_test.sh
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$top/tests/call_sites/check_call_sites.py"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"

python3 "$check" >"$work/tree.out" 2>&1 && echo "ok: the source tree passes" ||
    fail "the source tree: $(cat "$work/tree.out")"

# expect_fail NAME MESSAGE EDIT: a copy of src/ changed by the shell command EDIT (run inside it)
# fails the check with a line holding MESSAGE.
expect_fail() {
    local name="$1" message="$2" edit="$3" src="$work/$1/src"
    mkdir -p "$work/$name"
    cp -r "$top/src" "$src"
    (cd "$src" && eval "$edit")
    if python3 "$check" --src "$src" >"$work/$name.out" 2>"$work/$name.err"; then
        fail "$name: passed"
    elif ! grep -qF "$message" "$work/$name.err"; then
        fail "$name: said $(cat "$work/$name.err"), not '$message'"
    else
        echo "ok: $name fails"
    fi
}

expect_fail named_twice "the site mapKeyCode is named by more than one call: location/" \
    "printf 'int again = lastKeyCode(\"x\", call_sites::mapKeyCode);\n' >>location/blow_up_view.cpp"
expect_fail named_twice_in_one_file "the site mapKeyCode is named by more than one call" \
    "printf 'int again = lastKeyCode(\"x\", call_sites::mapKeyCode);\n' \
        >>location/map_navigation.cpp"
expect_fail named_by_none "the site roundingScale is named by no call" \
    "sed -i 's/call_sites::roundingScale/call_sites::slantRangeRoot/' lookangles/look_angles.cpp"
defaulted='s/int charCode(std::string_view text, const CallSite& site)/'
defaulted+='int charCode(std::string_view text, const CallSite\& site = kSomeSite)/'
expect_fail defaulted "console/text_functions.h:" "sed -i '$defaulted' console/text_functions.h"

[ "$failures" = 0 ] || { echo "$failures call site checks failed"; exit 1; }
echo "call site checks passed"
