# The Debian package: `cpack -G DEB` in a build folder makes
# velk_<version>_<architecture>.deb from what `cmake --install` installs.
# Its library dependencies are computed by dpkg-shlibdeps from the program.

set(VELK_PACKAGE_MAINTAINER "velk maintainers <velk@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velk")
set(CPACK_PACKAGE_VENDOR "velk")
set(CPACK_PACKAGE_CONTACT "${VELK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs velk writes are compiled with Free Pascal, which velk itself
# does not need.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fp-compiler")
# The long description apt shows under the summary; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "velk reads a plain text file holding one or more 25x80 text screens (a
menu, a help page, a title screen) and writes a short Pascal program that
redraws them in one video attribute, waiting for Enter between screens.
The package includes the tpcrt screen unit for Free Pascal and example
screens.")

include(CPack)
