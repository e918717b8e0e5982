#!/usr/bin/env bash
# build_examples.sh PREFIX EXAMPLES WORK: builds each example in the folder
# EXAMPLES against the development package installed under PREFIX (/usr, or
# where a test unpacked it), as a user does: a copy of the file in a folder
# of its own under WORK, beside a CMakeLists.txt of the lines at the
# example's top, and again by the pkg-config line there. Each program runs;
# both builds of it print the same. Prints ok: or FAILED: for each; exits 1
# on any failure.
set -uo pipefail
shopt -s nullglob

prefix=$1
examples=$2
work=$3
failures=0
fail() { echo "FAILED: $1"; [[ -f ${2:-} ]] && sed 's/^/  /' "$2"; failures=$((failures + 1)); }

# The package's pkg-config files, read as if installed under PREFIX.
pc_dir=$(dirname "$(find "$prefix/lib" -path '*/pkgconfig/zembranox-engine.pc' 2>/dev/null | head -n 1)")
mkdir -p "$work/bin"
cat >"$work/bin/pkg-config" <<PC
#!/bin/sh
PKG_CONFIG_PATH=$pc_dir\${PKG_CONFIG_PATH:+:\$PKG_CONFIG_PATH} exec /usr/bin/pkg-config --define-variable=prefix=$prefix "\$@"
PC
chmod +x "$work/bin/pkg-config"

count=0
for source in "$examples"/*.cpp; do
  name=$(basename "$source" .cpp)
  folder=$work/$name
  mkdir -p "$folder/by-pkg-config"
  cp "$source" "$folder/"
  sed -n 's|^//   \([a-z_]*(.*)\)$|\1|p' "$source" >"$folder/CMakeLists.txt"
  compile=$(sed -n 's|^//   \(g++ .*\)$|\1|p' "$source")
  count=$((count + 1))
  if [[ $(grep -c . "$folder/CMakeLists.txt") -ne 5 || -z $compile ]]; then
    fail "$name.cpp gives a CMakeLists.txt of five lines and a pkg-config line" "$folder/CMakeLists.txt"
    continue
  fi
  # The package asks nothing of nlohmann-json: looking for it is a failure.
  if ! { cmake -S "$folder" -B "$folder/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
           -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON && cmake --build "$folder/build"; } >"$folder/cmake.log" 2>&1; then
    fail "$name builds by its CMakeLists.txt" "$folder/cmake.log"
    continue
  fi
  if ! (cd "$folder/by-pkg-config" && cp "$source" . && PATH=$work/bin:$PATH bash -euo pipefail -c "$compile") \
         >"$folder/pkg-config.log" 2>&1; then
    fail "$name builds by pkg-config: $compile" "$folder/pkg-config.log"
    continue
  fi
  if ! "$folder/build/$name" >"$folder/cmake.out" 2>&1; then
    fail "$name built by CMake runs" "$folder/cmake.out"
  elif ! "$folder/by-pkg-config/$name" 2>&1 | cmp -s - "$folder/cmake.out"; then
    fail "$name built by pkg-config prints what the CMake build prints" "$folder/cmake.out"
  else
    echo "ok: $name builds by CMake and by pkg-config and runs: $(tail -n 1 "$folder/cmake.out")"
  fi
done
[[ $count -gt 0 ]] || fail "examples in $examples"
[[ $failures -eq 0 ]]
