# The Debian package: `cpack -G DEB` in a build folder makes
# velk_<version>-<revision>_<architecture>.deb from what `cmake --install`
# installs, plus what Debian asks of every package: its copyright file and
# its changelog in /usr/share/doc/velk. Its library dependencies are
# computed by dpkg-shlibdeps from the program. scripts/check-package builds
# it, runs lintian on it and tries it out.

# example.org never receives mail, and says so; whoever publishes the
# package puts their own address here.
set(VELK_PACKAGE_MAINTAINER "velk maintainers <velk@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
# The packaging's own revision of this version: 1 for the first package of
# each new version.
set(VELK_PACKAGE_REVISION 1)
set(package_version "${PROJECT_VERSION}-${VELK_PACKAGE_REVISION}")

# A Debian changelog dates its entries as RFC 5322 does, weekday included:
# from the release date, counted in days since 1970-01-01 (a Thursday).
function(velk_changelog_date iso_date result)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso_date}")
  if(NOT matched)
    message(FATAL_ERROR "VELK_RELEASE_DATE is '${iso_date}', not YYYY-MM-DD")
  endif()
  set(year "${CMAKE_MATCH_1}")
  set(day_digits "${CMAKE_MATCH_3}")
  # Without their leading zeros, which math() need not read.
  string(REGEX REPLACE "^0" "" month "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "^0" "" day "${day_digits}")
  # Years begin in March here, so that the leap day comes last.
  set(march_year ${year})
  if(month LESS_EQUAL 2)
    math(EXPR march_year "${year} - 1")
  endif()
  math(EXPR day_of_year "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
  math(EXPR days "365 * ${march_year} + ${march_year} / 4 - ${march_year} / 100
                  + ${march_year} / 400 + ${day_of_year} - 719468")
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)
  math(EXPR weekday "${days} % 7")
  list(GET weekdays ${weekday} weekday_name)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${result} "${weekday_name}, ${day_digits} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
velk_changelog_date("${VELK_RELEASE_DATE}" changelog_date)

# The copyright file quotes LICENSE: its holders, and its text as a field of
# the machine-readable format (each line indented, an empty line as " .").
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${licence}")
set(copyright_holders "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")

set(debian_files ${CMAKE_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${debian_files}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian_files}/changelog.Debian @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
# -n leaves out the name and time, so the same changelog always packs the same.
execute_process(COMMAND ${GZIP_PROGRAM} -9nf ${debian_files}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)

# Only the package carries these; an install by hand has LICENSE instead.
install(FILES ${debian_files}/copyright ${debian_files}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The tags lintian need not raise on this package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velk
        COMPONENT debian EXCLUDE_FROM_ALL)

# strip leaves the compilers' version strings in .comment, which a stripped
# Debian program does not carry.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND [[${CMAKE_STRIP}]] --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velk\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velk")
set(CPACK_PACKAGE_VENDOR "velk")
set(CPACK_PACKAGE_CONTACT "${VELK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
# What an install by hand installs, without its LICENSE, the Debian files,
# and the tpcrt unit compiled where the Free Pascal it was compiled with
# looks for units (tpcrt/CMakeLists.txt).
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};velk;${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/"
    "${CMAKE_BINARY_DIR};velk;debian;/")
if(VELK_FPC_UNIT_COMPONENT)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};velk;${VELK_FPC_UNIT_COMPONENT};/")
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VELK_PACKAGE_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A compiled unit fits only the compiler version that compiled it, so the
# package needs that version of Free Pascal (Debian names its compiler
# package, and the ABI its units share, after the version). Without it the
# package carries the unit's source alone, and only suggests a compiler.
if(VELK_FPC_UNIT_COMPONENT)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fp-compiler-${VELK_FPC_VERSION}, fpc-abi-${VELK_FPC_VERSION}")
else()
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fp-compiler")
endif()
# The long description apt shows under the summary; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "velk reads a plain text file holding one or more 25x80 text screens (a
menu, a help page, a title screen) and writes a short Pascal program that
redraws them in one video attribute, waiting for Enter between screens.
The package includes the tpcrt screen unit, compiled for Free Pascal, and
example screens.")

include(CPack)
