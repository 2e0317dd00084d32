#!/bin/sh
# Installs the Debian packages the reader needs to build, run and test
# (vsftpd, python3-pyftpdlib and openssl serve the transfer tests, curl is
# what the benchmark measures the fetching against); with the argument "deb"
# also those that building its Debian package needs (make deb). Does nothing
# when everything is already there; never prompts.
set -e

PACKAGES="cmake make g++ pkg-config libncurses-dev libgmime-3.0-dev libarchive-dev libdeflate-dev libgtest-dev \
libcurl4-openssl-dev vsftpd python3-pyftpdlib openssl curl \
libgmock-dev \
zip unzip arj lhasa jlha-utils default-jre-headless tmux locales \
clang libclang-rt-14-dev clang-format \
crashmail jamnntpd"
if [ "$1" = deb ]; then
  PACKAGES="$PACKAGES debhelper lintian dpkg-dev build-essential"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo -n"
else
  echo "Missing packages:$missing (run as root or install sudo)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing </dev/null
