#!/bin/sh
# The Debian package as a user gets it: built from debian/ and checked with
# lintian (make deb), unpacked into a temporary root with dpkg -x, and its
# programs started from there, orvandel --version (which leaves the home
# alone) and orvdump demo, with the files the package must hold. Skipped
# with a message where dpkg-buildpackage is missing.
set -e
cd "$(dirname "$0")/.."
if ! command -v dpkg-buildpackage >/dev/null 2>&1; then
  echo "Debian package: skipped, dpkg-buildpackage is missing (package dpkg-dev)."
  exit 0
fi
DEB_BUILD=${DEB_BUILD:-build-deb}
make deb DEB_BUILD="$DEB_BUILD" </dev/null
VERSION=$(dpkg-parsechangelog -S Version)
ARCH=$(dpkg-architecture -qDEB_HOST_ARCH)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
ROOT="$TMP/root"
dpkg -x "$DEB_BUILD/orvandel_${VERSION}_${ARCH}.deb" "$ROOT"
mkdir "$TMP/home" "$TMP/tmp"

fail() {
  echo "Debian package: $*" >&2
  exit 1
}
run() {
  env -i PATH=/usr/bin:/bin HOME="$TMP/home" ORVND="$TMP/home" TMPDIR="$TMP/tmp" LANG=C.UTF-8 "$@" \
    </dev/null
}

for f in usr/bin/orvandel usr/bin/orvdump usr/share/man/man1/orvandel.1.gz \
  usr/share/man/man1/orvdump.1.gz usr/share/doc/orvandel/README.md.gz \
  usr/share/doc/orvandel/copyright usr/share/doc/orvandel/samples/HARBOUR.QWK \
  usr/share/doc/orvandel/samples/hudson/MSGHDR.BBS; do
  [ -f "$ROOT/$f" ] || fail "$f is missing"
done

said=$(run "$ROOT/usr/bin/orvandel" --version) || fail "orvandel --version failed"
[ "$said" = "Orvandel Offline Mail Reader $VERSION" ] ||
  fail "orvandel --version said \"$said\", the package is $VERSION"
[ -z "$(ls -A "$TMP/home")" ] || fail "orvandel --version wrote into the home"

run "$ROOT/usr/bin/orvdump" demo >"$TMP/demo" 2>"$TMP/demo.err" ||
  fail "orvdump demo failed: $(cat "$TMP/demo.err")"
grep -q "^SERVICE	Demo" "$TMP/demo" || fail "orvdump demo printed no Demo service"
grep -q "^LETTER	" "$TMP/demo" || fail "orvdump demo printed no letters"

echo "Debian package: orvandel_${VERSION}_${ARCH}.deb is lintian clean; its orvandel and orvdump run."
