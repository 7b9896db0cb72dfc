#!/usr/bin/env bash
# Installs what is missing, builds tscsim as Debian builds its packages, and
# makes the Debian package: build-package/package/tscsim_<version>_<arch>.deb.
# lintian's findings on it are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Debian's own compiler and linker flags for packages (optimisation, stack
# protector, fortified libc calls, read-only relocations, immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

scripts/build.sh build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_STRIP="$PWD/packaging/debian-strip.sh" \
    -DTSCSIM_BUILD_GUI=ON -DTSCSIM_BUILD_TESTS=OFF -DTSCSIM_BUILD_BENCH=OFF
rm -rf build-package/package
(cd build-package && cpack >/dev/null)
deb=$(ls build-package/package/*.deb)

echo "== lintian $deb"
lintian --info "$deb" || true
echo "Package: $deb"
