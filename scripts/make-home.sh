#!/bin/sh
# Fills a new home directory with the samples of samples/, laid out as a user
# of the reader would have them after a few sessions:
#   orvnd/down/   the sample packets (HARBOUR.QWK, NORTHWND.MO1)
#   orvnd/up/     the reply packet an earlier run wrote (HARBOUR.rep)
#   orvnd/inf/    its record for the reply packet manager (HARBOUR.inf)
#   orvnd/address.bk  a few addresses
#   hudson/, mail/    the message base and the mailbox
#   orvnd.rc      samples/orvnd.rc with @HOME@ replaced by the home's path
# Usage: make-home.sh HOME [SAMPLES]   (the home is made afresh)
set -e
HOMEDIR=$1
SAMPLES=${2:-$(dirname "$0")/../samples}
[ -n "$HOMEDIR" ] || { echo "usage: make-home.sh HOME [SAMPLES]" >&2; exit 2; }
rm -rf "$HOMEDIR"
mkdir -p "$HOMEDIR/orvnd/down" "$HOMEDIR/orvnd/up" "$HOMEDIR/orvnd/inf"
HOMEDIR=$(cd "$HOMEDIR" && pwd)
for f in "$SAMPLES"/*; do
  [ -f "$f" ] || continue
  case "$f" in
    *.md|*/orvnd.rc) ;;
    *.bk) cp "$f" "$HOMEDIR/orvnd/" ;;
    *) cp "$f" "$HOMEDIR/orvnd/down/" ;;
  esac
done
for d in up inf; do
  [ -d "$SAMPLES/$d" ] && cp "$SAMPLES/$d"/* "$HOMEDIR/orvnd/$d/"
done
# The sample message base and mailbox live in directories of their own.
for d in hudson mail; do
  [ -d "$SAMPLES/$d" ] && cp -R "$SAMPLES/$d" "$HOMEDIR/"
done
if [ -f "$SAMPLES/orvnd.rc" ]; then
  sed "s|@HOME@|$HOMEDIR|g" "$SAMPLES/orvnd.rc" > "$HOMEDIR/orvnd.rc"
fi
