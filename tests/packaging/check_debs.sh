#!/usr/bin/env bash
# Checks the Debian packages in the folder given (`make deb` leaves them in
# build-deb/) as a user meets them: unpacked with dpkg -x into a folder of
# this run's own, far from the checkout, and run from there; then lintian's
# review. Writes nothing outside that folder, which goes at the end.
set -euo pipefail

packages=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
# The package's modules as the source names them, each to be imported.
modules=$(cd "$source/src/python/zembranox" && ls *.py | sed 's/\.py$//' | grep -vx __init__ | xargs)
# The manual pages as the source names them, each to be shown.
pages=$(cd "$source/man" && ls *.1.scd | sed 's/\.1\.scd$//' | LC_ALL=C sort | xargs)
# The guides as the source holds them, each to be read where it is installed.
guides=$(cd "$source" && ls README.md docs/*.md | LC_ALL=C sort | xargs)
batch_pages=$(xargs -n1 <<<"$pages" | grep -vx zembranox | xargs)
# The development package's headers as the source holds them, and its
# examples.
headers=$(cd "$source/src" && ls engine/*/include/engine/*/*.hpp {rates,records,deal_files}/include/*/*.hpp |
            sed 's|^.*/include/||' | LC_ALL=C sort | xargs)
examples=$(cd "$source/examples" && ls *.cpp | LC_ALL=C sort | xargs)
archives=$(cd "$source/src" && grep -ho 'add_library(zembranox_[a-z_]* STATIC' engine/*/CMakeLists.txt \
             {rates,records,deal_files}/CMakeLists.txt | sed 's/^add_library(\(.*\) STATIC$/lib\1.a/')

deb() { ls "$packages/$1"_*.deb 2>/dev/null || echo "$packages/$1 (not built)"; }
program_deb=$(deb zembranox)
batch_deb=$(deb zembranox-batch)
python_deb=$(deb python3-zembranox)
python_dbgsym=$(deb python3-zembranox-dbgsym)
dev_deb=$(deb libzembranox-dev)

work=$(mktemp -d "${TMPDIR:-/tmp}/zembranox-debs.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/root" "$work/batch" "$work/home" "$work/tmp"
export HOME=$work/home TMPDIR=$work/tmp PYTHONDONTWRITEBYTECODE=1
export PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_CACHE_DIR=1 PIP_REQUIRE_VIRTUALENV=1
cd "$work"

source "$source/tests/packaging/expect.sh"
unpack() {  # DEB FOLDER
  if [[ -f $1 ]]; then dpkg -x "$1" "$2"; fi
}
# Each relative link of the Markdown files under the folder that leads nowhere.
broken_links() {  # FOLDER
  (cd "$1" && find . -name '*.md' | LC_ALL=C sort | while read -r file; do
    grep -o '](\([^)#]*\)' "$file" | sed 's/^](//' | grep -v '://' |
      while read -r target; do
        [[ -e $(dirname "$file")/$target ]] || echo "${file#./} -> $target"
      done
  done)
}

expect "the packages built" \
  "libzembranox-dev python3-zembranox python3-zembranox-dbgsym zembranox zembranox-batch zembranox-batch-dbgsym zembranox-dbgsym" \
  "$(cd "$packages" && ls *.deb | sed 's/_.*//' | LC_ALL=C sort | xargs)"

# The batch tool alone, as a server without a terminal has it.
unpack "$batch_deb" batch
version=$(dpkg-deb -f "$program_deb" Version)
expect "zembranox-batch --version from its own package" \
  "zembranox-batch $version" "$(batch/usr/bin/zembranox-batch --version 2>&1)"
# The worked example's figures (docs/program.md, "The worked example").
expect "a batch row" \
  "100000,9.5,300,8.37,105000,873.70,8.90,0.00,result,13.3,11," \
  "$(printf 'principal,rate,months,yield,price\n100000,9.5,300,8.37,105000\n' |
       batch/usr/bin/zembranox-batch 2>&1 | tail -n 1)"
expect "the batch tool needs neither the terminal's libraries nor Python" "" \
  "$(dpkg-deb -f "$batch_deb" Depends 2>/dev/null | grep -o 'libncurses[^ ,]*\|libtinfo[^ ,]*\|libcups[^ ,]*\|python3[^ ,]*' | xargs)"

for deb in "$program_deb" "$batch_deb" "$python_deb" "$dev_deb"; do unpack "$deb" root; done
expect "zembranox --version is the package's version" \
  "zembranox $version" "$(root/usr/bin/zembranox --version)"
expect "the program links what its package depends on, and the batch tool" \
  "libcups2 libncursesw6 zembranox-batch (= $version)" \
  "$(dpkg-deb -f "$program_deb" Depends | grep -o 'libcups2\|libncursesw6\|zembranox-batch ([^)]*)' | LC_ALL=C sort | xargs)"

site=root/usr/lib/python3/dist-packages
expect "the module and each of its parts import from the unpacked package" \
  "$work/$site/zembranox $version 13.3" \
  "$(PYTHONPATH=$work/$site MPLBACKEND=Agg /usr/bin/python3 -c '
import importlib, os, sys, zembranox
for name in sys.argv[1:]:
    importlib.import_module("zembranox." + name)
print(os.path.dirname(zembranox.__file__), zembranox.__version__,
      zembranox.analyse(100000, 9.5, 300, 8.37, 105000)["implied_prepay"])' $modules 2>&1)"
expect "the module's dependencies" "python3-numpy python3-pandas" \
  "$(dpkg-deb -f "$python_deb" Depends | grep -o 'python3-numpy\|python3-pandas' | xargs)"
expect "the module's recommendations" "python3-dask, python3-distributed, python3-matplotlib" \
  "$(dpkg-deb -f "$python_deb" Recommends)"

# What Python's packaging tools know of the module: its metadata, and pip in
# a virtual environment that sees the machine's own packages (here the unpacked
# ones, through PYTHONPATH).
/usr/bin/python3 -m venv --system-site-packages venv
expect "importlib.metadata knows the module's version" "$version" \
  "$(PYTHONPATH=$work/$site /usr/bin/python3 -c 'import importlib.metadata as m; print(m.version("zembranox"))' 2>&1)"
expect "pip in a virtual environment lists it" "zembranox $version" \
  "$(PYTHONPATH=$work/$site venv/bin/python -m pip list 2>&1 | grep '^zembranox ' | xargs)"
expect "pip in a virtual environment takes it as installed" "Requirement already satisfied: zembranox" \
  "$(PYTHONPATH=$work/$site venv/bin/python -m pip install zembranox 2>&1 | grep -o '^Requirement already satisfied: zembranox')"
expect "the dist-info's RECORD names each file of the package there" \
  "$(dpkg-deb -c "$python_deb" | awk '$1 !~ /^d/ {print $6}' | sed -n 's|^\./usr/lib/python3/dist-packages/||p' | LC_ALL=C sort | xargs)" \
  "$(cut -d, -f1 "$site"/zembranox-"$version".dist-info/RECORD 2>&1 | LC_ALL=C sort | xargs)"

# The module's debug symbols, left to dh_strip: the debug package holds the
# file its build ID names.
build_id=$(readelf -n "$site"/zembranox/_zembranox.*.so | sed -n 's/^ *Build ID: //p') || true
expect "python3-zembranox-dbgsym holds the module's symbols" \
  "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" \
  "$(dpkg-deb -c "$python_dbgsym" 2>&1 | grep -o "\./usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug")"

# Each page as `man` shows it, in the package of the command it is for,
# headed by that command, and without a warning from groff.
expect "zembranox holds its own page" "zembranox" \
  "$(dpkg-deb -c "$program_deb" | grep -o '[^/]*\.1\.gz$' | sed 's/\.1\.gz$//' | xargs)"
expect "zembranox-batch holds the page of each of its commands" "$batch_pages" \
  "$(dpkg-deb -c "$batch_deb" 2>&1 | grep -o '[^/]*\.1\.gz$' | sed 's/\.1\.gz$//' | LC_ALL=C sort | xargs)"
for page in $pages; do
  name_line=$(man --warnings -l "root/usr/share/man/man1/$page.1.gz" 2>man.err |
                sed -n '/^NAME/{n;s/^ *//;p;q}') || true
  expect "man -l $page.1 names it" "$page -" "${name_line%% - *} -"
  expect "man -l $page.1 has no warnings" "" "$(cat man.err)"
done

# The guides where the program's documentation is, as Markdown that links to
# the files beside it; the batch tool's package has them too.
docs=root/usr/share/doc/zembranox
expect "the guides are installed as they are written" "$guides" \
  "$(cd "$docs" && find . -name '*.md*' | sed 's|^\./||' | LC_ALL=C sort | xargs)"
expect "each link between the guides leads to a file" "" "$(broken_links "$docs")"
expect "zembranox-batch has the guides too" "$guides" \
  "$(cd batch/usr/share/doc/zembranox-batch 2>/dev/null && find . -name '*.md' | sed 's|^\./||' | LC_ALL=C sort | xargs)"

# The engine for C++: the static libraries, every public header, the CMake
# package and the pkg-config files, and the examples, which build against
# them by the lines at their tops.
libdir=root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect "libzembranox-dev holds every public header" "$headers" \
  "$(cd root/usr/include/zembranox 2>/dev/null && find . -name '*.hpp' | sed 's|^\./||' | LC_ALL=C sort | xargs)"
expect "libzembranox-dev holds the static libraries, the CMake package and the pkg-config files" \
  "$(printf '%s\n' $archives cmake/zembranox/{FindQuantLib,zembranoxConfig,zembranoxConfigVersion,zembranoxTargets,zembranoxTargets-none}.cmake \
       pkgconfig/zembranox-{engine,rates,records,deal-files}.pc | LC_ALL=C sort | xargs)" \
  "$(cd "$libdir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs)"
expect "libzembranox-dev's examples are the source's" "$examples" \
  "$(cd root/usr/share/doc/libzembranox-dev/examples 2>/dev/null && ls | LC_ALL=C sort | xargs)"
# The curves' headers include QuantLib's; the deal reader's JSON library is its own affair.
expect "libzembranox-dev depends on QuantLib's headers, not on the JSON library's" "libquantlib0-dev" \
  "$(dpkg-deb -f "$dev_deb" Depends 2>/dev/null | grep -o 'libquantlib0-dev\|nlohmann[^ ,]*' | xargs)"
"$source/tests/packaging/build_examples.sh" "$work/root/usr" "$work/root/usr/share/doc/libzembranox-dev/examples" \
  "$work/examples" || failures=$((failures + 1))

# The split from zembranox 1.0.0, which held the batch tool, its pages and
# the guides in its own doc folder: zembranox-batch takes them over, and
# zembranox's doc folder becomes the link (check_install.sh upgrades).
expect "zembranox-batch takes over from zembranox 1.0.0" "zembranox (<< 1.1.0) zembranox (<< 1.1.0)" \
  "$(dpkg-deb -f "$batch_deb" Breaks Replaces 2>&1 | sed 's/^[^:]*: //' | xargs)"
expect "zembranox turns its doc folder into the link on upgrade" \
  "dir_to_symlink /usr/share/doc/zembranox zembranox-batch 1.1.0~" \
  "$(dpkg-deb -I "$program_deb" preinst 2>&1 | sed -n 's/^dpkg-maintscript-helper \(dir_to_symlink .*\) -- .*/\1/p' | tr -d '\\')"

# The distribution the changelog names is the one the packages are built on
# and depend on.
zcat "$docs/changelog.gz" >changelog
expect "the changelog names the system the packages are built for" \
  "$(. /etc/os-release && echo "$VERSION_CODENAME")" "$(dpkg-parsechangelog -l changelog -S Distribution)"

if lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
     "$program_deb" "$batch_deb" "$python_deb" "$dev_deb" >lintian.log 2>&1; then
  echo "ok: lintian reports nothing, pedantic included"
else
  echo "FAILED: lintian"
  cat lintian.log
  failures=$((failures + 1))
fi

[[ $failures -eq 0 ]] || { echo "$failures package checks failed" >&2; exit 1; }
