#!/usr/bin/env bash
# check_wheel.sh SOURCE VERSION: builds the wheel and installs it with the
# README's commands (Debian's pip, offline, into a virtual environment that
# sees Debian's own numpy and pandas), run in a copy of the tree; builds it
# again from a copy elsewhere, to be the same to the byte. All in a folder of
# this run's own, which goes at the end; setuptools writes beside the tree it
# builds, so the tree is copied first.
set -euo pipefail

source=$(cd "$1" && pwd)
version=$2
python=/usr/bin/python3

work=$(mktemp -d "${TMPDIR:-/tmp}/zembranox-wheel.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"
export HOME=$work/home TMPDIR=$work/tmp PYTHONDONTWRITEBYTECODE=1
export PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_CACHE_DIR=1
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
# The wheel dates its files by the release itself, not by the caller.
unset SOURCE_DATE_EPOCH
# The wheel needs neither the terminal's libraries nor the tests' nor the
# benchmarks': looking for one is a failure.
export CMAKE_ARGS="-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_Cups=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
# Where python3-zembranox is installed, pip takes the wheel of the same
# release as installed already, in any environment that sees Debian's
# packages: nothing to check then.
if "$python" -c 'import importlib.metadata as m; m.version("zembranox")' 2>/dev/null; then
  echo "skipped: python3-zembranox is installed, and pip takes the wheel as installed already"
  exit 77
fi
copy_tree() {  # FOLDER
  mkdir -p "$1"
  tar -C "$source" -c --exclude-vcs --exclude=./build --exclude='./build-*' --exclude='./*.egg-info' --exclude=./dist . |
    tar -x -C "$1"
}
run_logged() {  # LOG COMMAND...: the log shown only when the command fails
  "${@:2}" >"$1" 2>&1 || { cat "$1"; return 1; }
}

# The README's lines that build and install the wheel, as a user of Debian's
# Python runs them. With no other python3 on PATH, a line that installs
# outside a virtual environment fails, as Debian's pip refuses to, instead of
# writing outside this folder.
commands=$(sed -n '/check_wheel.sh runs these lines/,/^```$/p' "$source/README.md" | sed '1,2d;$d')
[[ -n $commands ]] || { echo "FAILED: the README has no lines for check_wheel.sh to run"; exit 1; }
copy_tree "$work/tree"
(cd "$work/tree" && PATH=/usr/bin:/bin run_logged ../readme.log bash -euo pipefail -c "$commands")
cd "$work"
tag=$("$python" -c 'import sys; print(f"cp{sys.version_info.major}{sys.version_info.minor}")')
wheel=$(ls tree/dist/zembranox-"$version"-"$tag"-*.whl)

copy_tree "$work/elsewhere/tree"
run_logged again.log "$python" -m pip wheel --no-build-isolation --no-deps --wheel-dir again elsewhere/tree
if ! cmp "$wheel" again/"${wheel##*/}"; then
  echo "FAILED: the wheel is not the same when built again elsewhere"
  exit 1
fi

# The module is the venv's, not a build tree's, and knows its release.
export MPLBACKEND=Agg
"$HOME"/.venvs/zembranox/bin/python - "$version" "$HOME/.venvs/zembranox" "$source/src/python/zembranox" <<'PY'
import importlib
import importlib.metadata
import pathlib
import re
import sys

import zembranox

version, venv, package_source = sys.argv[1:]
# Every module of the package's source is in the wheel.
for module in sorted(pathlib.Path(package_source).glob("*.py")):
    if module.stem != "__init__":
        importlib.import_module("zembranox." + module.stem)
failures = []
def expect(name, expected, actual):
    if expected != actual:
        failures.append(f"{name}: expected {expected!r}, got {actual!r}")

expect("module folder", True, zembranox.__file__.startswith(venv + "/"))
expect("__version__", version, zembranox.__version__)
expect("metadata version", version, importlib.metadata.version("zembranox"))
expect("metadata licence", "MIT", importlib.metadata.metadata("zembranox")["License"])
# pybind11 before 2.12 reads numpy 1.x's array layout. (setuptools writes
# "numpy (<2)", newer tools "numpy<2".)
expect("numpy it works with", ["numpy<2", "pandas"],
       [re.sub(r"[ ()]", "", r) for r in importlib.metadata.requires("zembranox") if "extra ==" not in r])
# The worked example's implied prepayment (docs/program.md, "The worked example").
expect("worked example", 13.3, zembranox.analyse(100000, 9.5, 300, 8.37, 105000)["implied_prepay"])
print("\n".join(failures) or f"ok: {zembranox.__file__}")
sys.exit(1 if failures else 0)
PY
