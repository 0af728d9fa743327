#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the product need, when missing.
# Runs as root, or through sudo.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libgl-dev libfluidsynth-dev timgm6mb-soundfont
  libicu-dev libical-dev
  fonts-dejavu-core
  xvfb xauth
  qt6-translations-l10n
  desktop-file-utils appstream
  pulseaudio pulseaudio-utils
  radicale  # the CardDAV server the vCard export is uploaded to in tests
  dbus-daemon dbus-bin  # private buses for the tests that play a system service (logind's resume) or run a notification server
  systemd util-linux  # the daily timer: systemctl, systemd-analyze verify, a private systemd --user in tests (unshare)
  dunst  # the notification server Ralvik's notice is shown on in tests
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
