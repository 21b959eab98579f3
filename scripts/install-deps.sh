#!/usr/bin/env bash
# Installs the Debian packages that dishaim needs: `install-deps.sh run` what building and running
# it needs, `install-deps.sh` (or `all`) everything the tests need as well.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
list="$here/debian-packages.txt"
[ "${1:-all}" = run ] && list="$here/debian-packages-run.txt"
mapfile -t packages < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
# Node.js and npm (the map data, the browser test) may come from elsewhere than Debian, bundled in
# one package that conflicts with Debian's npm: take Debian's only where there is no npm at all.
if [ "${1:-all}" != run ] && ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing the Debian packages ${missing[*]}" >&2
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
