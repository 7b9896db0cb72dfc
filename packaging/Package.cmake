# `cpack` in a build tree makes the Debian package (scripts/package.sh does it all).
# The package's library dependencies are read off the binaries by dpkg-shlibdeps;
# only what no binary links against is named here.
set(TSCSIM_PACKAGE_MAINTAINER "tscsim developers <tscsim@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tscsim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tscsim developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TSCSIM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window's Japanese texts are drawn in the IPA fonts; without them (and no
# other Japanese font) they would be empty boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
# The Python module is loaded by Debian's python3 and hands out NumPy arrays.
if(TSCSIM_BUILD_PYTHON)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", python3 (>= 3.11), python3 (<< 3.12), python3-numpy")
endif()
# Japanese buttons in the file dialog and the message boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thermally stimulated current simulator and peak fitter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "tscsim computes the thermally stimulated current (TSC) of a sample whose
traps empty with first-order kinetics while the temperature rises at a
constant rate. Eight parameters in, the curve out as a text listing and a
chart, every printed digit exactly rounded.
.
It also reads measured TSC or glow curves and fits first-, second- or
general-order peaks to them, giving the activation energy, escape frequency
and trap density of each peak with its standard error.
.
This package holds the window program tscsim (Japanese interface), its
command-line twin tscsim-cli and the Python module tscsim.")

include(CPack)
