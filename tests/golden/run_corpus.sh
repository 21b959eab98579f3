#!/usr/bin/env bash
# The golden screens: every key script in tests/golden/scripts run headless, its text and PNG
# dumps and its exit status compared byte for byte with the recorded ones in
# tests/golden/expected. A script NAME.keys may come with NAME.pictures, one damage done to a
# copy of the pictures before the run: "missing FILE", "byte254 FILE" (the first byte made 254)
# or "cut FILE N" (the file cut after N data bytes).
#
#   tests/golden/run_corpus.sh path/to/dishaim            compare; exits 1 on any difference
#   tests/golden/run_corpus.sh path/to/dishaim --record   write the expected files anew
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
dishaim="${1:?usage: $0 path/to/dishaim [--record]}"
record=0
[ "${2:-}" = --record ] && record=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
expected="$here/expected"
mkdir -p "$expected"

# A copy of the pictures with one damage done to it.
damaged_pictures() {
    local dir="$1" kind="$2" file="$3" amount="${4:-}"
    rm -rf "$dir" && mkdir -p "$dir" && cp "$top"/assets/*.OVL "$dir"/
    case "$kind" in
        missing) rm "$dir/$file" ;;
        byte254) printf '\376' | dd of="$dir/$file" bs=1 count=1 conv=notrunc status=none ;;
        cut) truncate -s "$((7 + amount))" "$dir/$file" ;;
        *) echo "unknown damage $kind" >&2; exit 2 ;;
    esac
}

failures=0
count=0
for keys in "$here"/scripts/*.keys; do
    name="$(basename "$keys" .keys)"
    pictures="$top/assets"
    if [ -f "$here/scripts/$name.pictures" ]; then
        pictures="$work/pictures-$name"
        # shellcheck disable=SC2046
        damaged_pictures "$pictures" $(cat "$here/scripts/$name.pictures")
    fi
    out="$work/$name"
    status=0
    "$dishaim" --headless --pictures "$pictures" --keys-file "$keys" \
        --dump-text "$out.txt" --dump-png "$out.png" >/dev/null 2>"$out.err" || status=$?
    echo "$status" >"$out.status"
    count=$((count + 1))
    if [ "$record" = 1 ]; then
        cp "$out.txt" "$out.png" "$out.status" "$expected/"
        continue
    fi
    for kind in status txt png; do
        if ! cmp -s "$out.$kind" "$expected/$name.$kind"; then
            echo "FAIL: $name: the $kind differs from tests/golden/expected/$name.$kind"
            [ "$kind" = png ] || diff "$expected/$name.$kind" "$out.$kind" | head -20 || true
            failures=$((failures + 1))
        fi
    done
done
if [ "$record" = 1 ]; then
    echo "recorded $count golden runs in $expected"
    exit 0
fi
if [ "$failures" -gt 0 ]; then
    echo "$failures differences in $count golden runs"
    exit 1
fi
echo "all $count golden runs match"
