# What the shell tests share, sourced after they have set `top`: a scratch directory `work`,
# removed at exit, and `fail`, which prints a failed check and counts it in `failures`.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
