#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when
# all of them are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libncurses-dev libcups2-dev libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libquantlib0-dev
  tmux ncurses-term locales cups-daemon cups-client
  cups-filters poppler-utils zlib1g-dev
  clang libclang-rt-14-dev
  python3-dev pybind11-dev python3-numpy python3-pandas python3-dask python3-distributed
  python3-matplotlib python3-pytest iproute2
  build-essential dpkg-dev debhelper dh-python lintian scdoc man-db
  python3-pip python3-venv python3-setuptools python3-wheel python3-pybind11
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "Cannot install packages: run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
