#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says, or when a line of
# the other code (scripts, JavaScript, Python, CMake) is longer than the same 100 columns, which
# the formatter does not see. Data, documents and the golden dumps are not code.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ "${#files[@]}" -eq 0 ] || clang-format --dry-run --Werror "${files[@]}"

git ls-files -z | python3 -c '
import sys

COLUMNS = 100
SUFFIXES = (".sh", ".py", ".mjs", ".cjs", ".js", ".cmake")
long_lines = 0
for name in sys.stdin.read().split("\0"):
    if not name:
        continue
    try:
        with open(name, encoding="utf-8") as file:
            text = file.read()
    except (UnicodeDecodeError, IsADirectoryError, FileNotFoundError):
        continue
    if not (name.endswith(SUFFIXES) or name.endswith("CMakeLists.txt") or text.startswith("#!")):
        continue
    for number, line in enumerate(text.split("\n"), 1):
        if len(line) > COLUMNS:
            print(f"{name}:{number}: {len(line)} columns, more than {COLUMNS}", file=sys.stderr)
            long_lines += 1
sys.exit(1 if long_lines else 0)
'
