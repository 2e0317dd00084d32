#!/bin/sh
# Makes a throw-away home under the build directory, fills it with the sample
# packets and starts the reader there.
set -e
BUILD=${1:-build}
HOMEDIR="$BUILD/run-home"
rm -rf "$HOMEDIR"
mkdir -p "$HOMEDIR/orvnd/down"
if [ -d samples ]; then
  for f in samples/*; do
    [ -f "$f" ] || continue
    case "$f" in
      *.md) ;;
      *) cp "$f" "$HOMEDIR/orvnd/down/" ;;
    esac
  done
  # The sample message base and mailbox live in directories of their own.
  for d in hudson mail; do
    [ -d "samples/$d" ] && cp -R "samples/$d" "$HOMEDIR/"
  done
fi
if [ -f samples/orvnd.rc ]; then
  sed "s|@HOME@|$(cd "$HOMEDIR" && pwd)|g" samples/orvnd.rc > "$HOMEDIR/orvnd.rc"
  rm -f "$HOMEDIR/orvnd/down/orvnd.rc"
fi
ORVND="$(cd "$HOMEDIR" && pwd)"
export ORVND
exec "$BUILD/orvandel"
