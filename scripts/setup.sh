#!/usr/bin/env bash
# Prepares a Debian machine to build and test Kelo: the i386 architecture,
# the cross compiler, Wine, Xvfb and friends, and a static libjpeg built for
# the cross toolchain from Debian's source package. Safe to run again: it only
# does what is still missing and says what it does.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"
jpeg_prefix="$deps/libjpeg-i686"

say() { printf 'setup: %s\n' "$*"; }
die() { printf 'setup: %s\n' "$*" >&2; exit 1; }

packages=(
  g++-mingw-w64-i686 gcc-mingw-w64-i686 cmake ninja-build make
  wine wine32:i386 xvfb xauth x11-utils imagemagick nasm fonts-liberation
  # jpegtran, for the JPEG pictures with restart markers of the blind's tests
  libjpeg-turbo-progs
  googletest libgtest-dev libgmock-dev g++ dpkg-dev
  # libjpeg for the native picture tests; clang and its libFuzzer for make
  # fuzz, with g++-multilib's 32-bit C library and C++ library for its 32-bit
  # target; clang and lld for the second build of kelo.exe
  libjpeg-dev clang libclang-rt-dev lld g++-multilib
  # the two-monitor bench: Xorg's dummy driver, and Xinerama for 32-bit Wine
  xserver-xorg-core xserver-xorg-video-dummy libxinerama1:i386
  # the per-user installer: wixl builds it, msibuild adds to its tables,
  # msiinfo reads them back in its test
  wixl msitools
)

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    die "$1 needs root. Run 'sudo $0' once, or install by hand: $2"
  fi
  command -v apt-get >/dev/null || die "apt-get not found: this set-up needs Debian (or install by hand: $2)"
}

missing=()
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386; then
  need_root "Enabling the i386 architecture" "dpkg --add-architecture i386"
  say "enabling the i386 architecture (for wine32)"
  dpkg --add-architecture i386
  apt_updated=0
fi

for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done

apt_update() {
  if [ "${apt_updated:-0}" != 1 ]; then
    say "apt-get update"
    apt-get update -qq
    apt_updated=1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  need_root "Installing packages" "apt-get install ${missing[*]}"
  apt_update
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libjpeg for i686-w64-mingw32, static, from Debian's libjpeg-turbo source.
if [ ! -f "$jpeg_prefix/lib/libjpeg.a" ] || [ ! -f "$jpeg_prefix/include/jpeglib.h" ]; then
  mkdir -p "$deps/src"
  cd "$deps/src"
  tarball=$(ls libjpeg-turbo_*.orig.tar.gz 2>/dev/null | head -n 1 || true)
  if [ -z "$tarball" ]; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
      need_root "Adding a Debian source entry" "a deb-src line for Debian's main archive"
      base=/etc/apt/sources.list.d/debian.sources
      [ -f "$base" ] || die "no $base to copy a deb-src entry from; add one for libjpeg-turbo by hand"
      say "adding a deb-src entry beside $base"
      awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:/ {sub(/Types:[^\n]*/, "Types: deb-src"); print; exit}' "$base" \
        > /etc/apt/sources.list.d/kelo-deb-src.sources
      apt_updated=0
    fi
    say "downloading the libjpeg-turbo source package"
    # The package lists of an earlier set-up usually know the source already.
    if [ "${apt_updated:-0}" = 1 ] || ! apt-get source --download-only -qq libjpeg-turbo >/dev/null 2>&1; then
      apt_update
      apt-get source --download-only -qq libjpeg-turbo >/dev/null
    fi
    tarball=$(ls libjpeg-turbo_*.orig.tar.gz | head -n 1)
  fi
  rm -rf libjpeg-src libjpeg-build
  mkdir libjpeg-src
  tar -xzf "$tarball" -C libjpeg-src --strip-components=1
  say "building libjpeg for i686-w64-mingw32 (static)"
  simd=ON
  command -v nasm >/dev/null || simd=OFF
  cmake -S libjpeg-src -B libjpeg-build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" \
    -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=$simd \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >libjpeg-build.log 2>&1 \
    || { tail -n 30 libjpeg-build.log; die "configuring libjpeg failed"; }
  cmake --build libjpeg-build >>libjpeg-build.log 2>&1 || { tail -n 30 libjpeg-build.log; die "building libjpeg failed"; }
  cmake --install libjpeg-build >>libjpeg-build.log 2>&1 || die "installing libjpeg failed"
  say "libjpeg installed in $jpeg_prefix"
fi
