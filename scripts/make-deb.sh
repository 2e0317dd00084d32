#!/bin/sh
# Builds the Debian package from the files of the work tree (those git
# tracks, and new ones it does not ignore) in a copy below OUT, so that the
# package and the files dpkg-buildpackage writes beside it land there, then
# checks it with lintian. Usage: make-deb.sh OUT [JOBS]
set -e
OUT=${1:?usage: make-deb.sh OUT [JOBS]}
JOBS=${2:-2}
cd "$(dirname "$0")/.."
VERSION=$(dpkg-parsechangelog -S Version)
SRC="$OUT/orvandel-$VERSION"
# OUT is removed first: only one that this script made.
if [ -e "$OUT" ] && [ ! -f "$OUT/.made-by-make-deb" ]; then
  echo "$OUT exists and was not made by make-deb.sh; give another directory." >&2
  exit 2
fi
rm -rf "$OUT"
mkdir -p "$SRC"
touch "$OUT/.made-by-make-deb"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$SRC"
else
  tar --exclude='./build' --exclude='./build-*' -cf - . | tar -xf - -C "$SRC"
fi
(cd "$SRC" && dpkg-buildpackage -us -uc -b -J"$JOBS")
ARCH=$(dpkg-architecture -qDEB_HOST_ARCH)
DEB="$OUT/orvandel_${VERSION}_${ARCH}.deb"
test -f "$DEB"
# Errors and warnings fail the build; each override is explained where it is
# made (debian/orvandel.lintian-overrides).
ROOT=""
if [ "$(id -u)" -eq 0 ]; then ROOT="--allow-root"; fi
lintian $ROOT --fail-on error,warning "$DEB"
echo "Built $DEB"
