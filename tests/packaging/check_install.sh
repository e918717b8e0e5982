#!/usr/bin/env bash
# check_install.sh PACKAGES: the Debian packages in the folder given installed
# for real by apt-get, used, and purged; then zembranox 1.0.0 as it was (the
# batch tool, its pages and the guides in zembranox's own doc folder) upgraded
# to these. apt-get and dpkg run as root on a copy-on-write view of this
# system: a private mount namespace where an overlay of / is the root, whose
# writes land in this run's own folder, which goes at the end; the system
# itself is left as it was. Skipped (77) without root or an overlay.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# Inside the view, as root: the checks themselves.
if [[ ${1:-} == --in-view ]]; then
  cd /zembranox-check
  source ./expect.sh
  export DEBIAN_FRONTEND=noninteractive HOME=/zembranox-check/home TMPDIR=/zembranox-check/tmp
  mkdir -p home tmp
  version=$(dpkg-deb -f debs/zembranox_*.deb Version)
  ours="zembranox zembranox-batch python3-zembranox libzembranox-dev"
  # Nothing is fetched: apt-get is given no sources, and what the packages
  # depend on is on this system already.
  mkdir -p no-sources
  apt_get() {  # NAME ARGUMENTS...
    if apt-get -y -q --no-install-recommends -o Dpkg::Use-Pty=0 -o Dir::Etc::SourceList=/dev/null \
         -o Dir::Etc::SourceParts=/zembranox-check/no-sources "${@:2}" >apt.log 2>&1; then
      echo "ok: $1"
    else
      echo "FAILED: $1"
      tail -n 30 apt.log | sed 's/^/  /'
      failures=$((failures + 1))
    fi
  }
  # What a purge leaves: any file of the packages', any folder of their own.
  left_after_purge() {  # FILES...
    for path in "$@"; do
      if [[ -L $path || (-e $path && ! -d $path) ]]; then echo "$path"; fi
    done
    for path in /usr/include/zembranox /usr/lib/*/cmake/zembranox /usr/lib/python3/dist-packages/zembranox \
                /usr/share/doc/{zembranox,zembranox-batch,python3-zembranox,libzembranox-dev}; do
      if [[ -e $path || -L $path ]]; then echo "$path"; fi
    done
  }

  apt_get "apt-get installs the four packages" install /zembranox-check/debs/{zembranox,zembranox-batch,python3-zembranox,libzembranox-dev}_*.deb
  expect "zembranox-batch --version, installed" "zembranox-batch $version" "$(zembranox-batch --version 2>&1)"
  expect "/usr/share/doc/zembranox links to zembranox-batch's" "zembranox-batch" "$(readlink /usr/share/doc/zembranox)"
  expect "Debian's python3 imports the installed module, which pip's metadata knows" "$version $version" \
    "$(cd / && /usr/bin/python3 -c 'import importlib.metadata as m, zembranox; print(zembranox.__version__, m.version("zembranox"))' 2>&1)"
  ./build_examples.sh /usr /usr/share/doc/libzembranox-dev/examples examples || failures=$((failures + 1))
  files=$(dpkg-query -L $ours 2>&1 | LC_ALL=C sort -u) || true
  apt_get "apt-get purges them" purge $ours
  expect "nothing of theirs is left" "" "$(left_after_purge $files | xargs)"

  # zembranox 1.0.0 held the batch tool and its pages, which zembranox-batch
  # now ships, and had a folder where the link is now.
  apt_get "apt-get installs zembranox 1.0.0" install /zembranox-check/old/zembranox_1.0.0_*.deb
  apt_get "apt-get upgrades zembranox 1.0.0 to $version with zembranox-batch" \
    install /zembranox-check/debs/zembranox_*.deb /zembranox-check/debs/zembranox-batch_*.deb
  expect "both at the new release" "zembranox $version zembranox-batch $version" \
    "$(dpkg-query -W -f '${Package} ${Version} ' zembranox zembranox-batch 2>&1 | xargs)"
  expect "the batch tool is zembranox-batch's" "zembranox-batch: /usr/bin/zembranox-batch" \
    "$(dpkg-query -S /usr/bin/zembranox-batch 2>&1)"
  expect "the old doc folder is now the link, nothing kept beside it" \
    "/usr/share/doc/zembranox -> zembranox-batch; /usr/share/doc/zembranox-batch" \
    "$(cd /usr/share/doc && for d in zembranox zembranox-batch zembranox.dpkg-backup; do
         if [[ -L $d ]]; then echo "/usr/share/doc/$d -> $(readlink $d);"; elif [[ -e $d ]]; then echo "/usr/share/doc/$d"; fi
       done | xargs)"
  expect "the guides read through it" "yes" "$([[ -f /usr/share/doc/zembranox/docs/batch.md ]] && echo yes)"
  apt_get "apt-get purges them again" purge zembranox zembranox-batch
  [[ $failures -eq 0 ]] || { echo "$failures install checks failed" >&2; exit 1; }
  exit 0
fi

# In a private mount namespace: the overlay, the host's /dev, /proc and
# /sys in it, and the checks run with it as the root.
if [[ ${1:-} == --in-namespace ]]; then
  work=$2
  if ! mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/overlay-work" "$work/view"; then
    echo "skipped: no overlay of the system to install into"
    exit 77
  fi
  for dir in dev proc sys; do mount --rbind "/$dir" "$work/view/$dir"; done
  cp -r "$work/check" "$work/view/zembranox-check"
  exec chroot "$work/view" /zembranox-check/check_install.sh --in-view
fi

packages=$(cd "$1" && pwd)
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: installing the packages needs root"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zembranox-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{upper,overlay-work,view,check/debs,check/old,unpacked,old/DEBIAN}
if ! unshare --mount true 2>/dev/null; then
  echo "skipped: no mount namespace of its own for the view to install into"
  exit 77
fi
cp "$here"/{check_install.sh,expect.sh,build_examples.sh} "$work/check/"
for name in zembranox zembranox-batch python3-zembranox libzembranox-dev; do
  cp "$packages/${name}_"*.deb "$work/check/debs/"
done

# zembranox 1.0.0 in the shape it had: the programs, every page, and in its
# own doc folder the guides, the example it had, its copyright and changelog.
for name in zembranox zembranox-batch libzembranox-dev; do dpkg -x "$packages/${name}_"*.deb "$work/unpacked"; done
old=$work/old
mkdir -p "$old/usr/bin" "$old/usr/share/doc/zembranox/examples"
cp -a "$work/unpacked/usr/bin/"{zembranox,zembranox-batch} "$old/usr/bin/"
cp -a "$work/unpacked/usr/share/man" "$old/usr/share/"
cp -a "$work/unpacked/usr/share/doc/zembranox-batch/." "$old/usr/share/doc/zembranox/"
cp -a "$work/unpacked/usr/share/doc/libzembranox-dev/examples/analyse_one_loan.cpp" "$old/usr/share/doc/zembranox/examples/"
cat >"$old/DEBIAN/control" <<CONTROL
Package: zembranox
Version: 1.0.0
Architecture: $(dpkg --print-architecture)
Maintainer: $(dpkg-deb -f "$packages"/zembranox_*.deb Maintainer)
Description: implied prepayment of pools of level-payment mortgages
 The release before the batch tool had a package of its own.
CONTROL
dpkg-deb --root-owner-group -Zgzip --build "$old" "$work/check/old/zembranox_1.0.0_$(dpkg --print-architecture).deb" >/dev/null

unshare --mount --propagation private "$here/check_install.sh" --in-namespace "$work"
