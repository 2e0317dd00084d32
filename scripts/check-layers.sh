#!/bin/sh
# Fails when a source file includes from a layer above its own. The layers,
# from the bottom: platform, core, config, status, drivers, mail, net,
# screen, letters and auxiliary, lists, app. A file may include from its own layer
# and from the layers below it. Also fails when code in core/ names
# MailDriver (a forward declaration too): the records of areas and letters
# name their driver by its number, never by a pointer up the layers.
#
#   sh scripts/check-layers.sh [ROOT]   # ROOT: the tree to check (default: this one)
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

rank() {
  case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    config) echo 2 ;;
    status) echo 3 ;;
    drivers) echo 4 ;;
    mail) echo 5 ;;
    net) echo 6 ;;
    screen) echo 7 ;;
    letters | auxiliary) echo 8 ;;
    lists) echo 9 ;;
    app) echo 10 ;;
    *) echo "" ;;
  esac
}

failed=0
checked=0
for dir in platform core config drivers status mail net screen lists letters auxiliary app; do
  [ -d "$dir" ] || continue
  own=$(rank "$dir")
  for file in $(find "$dir" -type f \( -name '*.h' -o -name '*.cc' \) | sort); do
    checked=$((checked + 1))
    # Every '#include "folder/..."' line with its number.
    for entry in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)/.*|\1|p' "$file" | sort -u); do
      target=$(rank "$entry")
      [ -n "$target" ] || continue
      if [ "$target" -gt "$own" ]; then
        grep -n "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$entry/" "$file" |
          while IFS= read -r line; do
            echo "$file:$line: $dir must not include from $entry (a layer above it)"
          done
        failed=1
      fi
    done
  done
done

named=0
if [ -d core ]; then
  for file in $(find core -type f \( -name '*.h' -o -name '*.cc' \) | sort); do
    if grep -qw MailDriver "$file"; then
      grep -nw MailDriver "$file" |
        while IFS= read -r line; do
          echo "$file:$line: core must not name MailDriver (a driver is named by its number)"
        done
      named=1
    fi
  done
fi

if [ "$named" -ne 0 ]; then
  echo "Code in core/ names the driver class MailDriver of the layer above it"
fi
if [ "$failed" -ne 0 ]; then
  echo "Includes point up the layers: platform <- core <- config <- status <- drivers <- mail <- net <- screen <- letters/auxiliary <- lists <- app"
  exit 1
fi
[ "$named" -eq 0 ] || exit 1
echo "Layers: $checked files include only from their own layer or below."
