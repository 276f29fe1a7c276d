#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; as root it needs no
# sudo, and with nothing missing it changes nothing and needs no network. The studio takes Qt 6
# Widgets and Test, its translations Qt's translation tools and Qt's own translations, and its
# picture tests a virtual X server and a font. The Qt Designer plugin
# takes Qt Designer itself and its development files, and its run of the `designer` program a
# tool that types and clicks on the virtual X server.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
          libmuparser-dev libedit-dev nlohmann-json3-dev libelf-dev
          clang-14 libclang-rt-14-dev clang-format-14 pkg-config locales
          qt6-base-dev qt6-l10n-tools qt6-translations-l10n xvfb xauth fonts-dejavu-core
          designer-qt6 qt6-tools-dev qt6-tools-dev-tools xdotool)

# Root runs the package tools itself; anyone else goes through sudo, which must then be there.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup.sh: '$*' needs root, and sudo is not installed" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# A locale with a decimal comma, so the tests can prove that number conversion ignores the
# process's C locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
