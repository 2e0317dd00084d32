#!/bin/sh
# Makes a throw-away home under the build directory, fills it with the
# samples (scripts/make-home.sh) and starts the reader there.
set -e
BUILD=${1:-build}
HOMEDIR="$BUILD/run-home"
sh "$(dirname "$0")/make-home.sh" "$HOMEDIR" samples
ORVND="$(cd "$HOMEDIR" && pwd)"
export ORVND
exec "$BUILD/orvandel"
