# Runs the manual's install step under the prefix /opt/x into a scratch
# DESTDIR, and checks the page it wrote: the version and the date in its
# title, the folders of that prefix, no placeholder left, no other folder
# (a /usr/share written by hand into the template would be wrong here), no
# trace of DESTDIR, which only stages the files, and otherwise the template
# as it stands; and the manifest entry that lets the page be uninstalled.
#
#   cmake -DINSTALL_SCRIPT=<build>/man/cmake_install.cmake -DGZIP=<gzip>
#         -DTEMPLATE=<man/velk.1> -DWORK=<scratch> -DVERSION=<version> -DDATE=<date>
#         -P install_check.cmake

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(stage "${WORK}/stage")
set(prefix "/opt/x")

# In this process, as `cmake --install` runs it, so that the manifest it
# adds to can be read.
set(ENV{DESTDIR} "${stage}")
set(CMAKE_INSTALL_PREFIX "${prefix}")
set(CMAKE_INSTALL_MANIFEST_FILES "")
include("${INSTALL_SCRIPT}")
# The manifest lists files as they are once installed, so that
# `xargs rm < install_manifest.txt` removes them.
if(NOT CMAKE_INSTALL_MANIFEST_FILES STREQUAL "${prefix}/share/man/man1/velk.1.gz")
  message(FATAL_ERROR "the install manifest lists [${CMAKE_INSTALL_MANIFEST_FILES}]")
endif()

file(GLOB_RECURSE installed RELATIVE "${stage}" "${stage}/*")
set(packed "${stage}${prefix}/share/man/man1/velk.1.gz")
if(NOT installed STREQUAL "opt/x/share/man/man1/velk.1.gz")
  message(FATAL_ERROR "the install wrote [${installed}], not only ${packed}")
endif()
execute_process(COMMAND "${GZIP}" -dc "${packed}"
                RESULT_VARIABLE status OUTPUT_VARIABLE page)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${packed} is not gzip data")
endif()

string(REGEX MATCH "\n\\.TH [^\n]*" title "\n${page}")
if(NOT title STREQUAL "\n.TH VELK 1 \"${DATE}\" \"velk ${VERSION}\" \"User Commands\"")
  message(FATAL_ERROR "the page's title line is:${title}")
endif()

foreach(path "/opt/x/share/velk/tpcrt.pas" "/opt/x/share/velk/examples/"
             "/opt/x/share/doc/velk/README.md" "-Fu/opt/x/share/velk ")
  string(FIND "${page}" "${path}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the page does not name ${path}")
  endif()
endforeach()

string(REGEX MATCH "@VELK_[A-Z_]+@" placeholder "${page}")
if(placeholder)
  message(FATAL_ERROR "the page still holds the placeholder ${placeholder}")
endif()

# Otherwise the page is the template word for word: the page's own @...@
# words (a board's @CLS@ and @USER@) are text, not placeholders.
file(READ "${TEMPLATE}" template)
string(REGEX MATCHALL "@[A-Z_]+@" own_words "${template}")
list(FILTER own_words EXCLUDE REGEX "^@VELK_")
if(NOT own_words)
  message(FATAL_ERROR "the template holds no @...@ word of its own; the check below checks nothing")
endif()
foreach(word IN LISTS own_words)
  string(FIND "${page}" "${word}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the page lost the word ${word} of the template")
  endif()
endforeach()
set(expected "${template}")
string(REPLACE "@VELK_DATA_DIR@" "/opt/x/share/velk" expected "${expected}")
string(REPLACE "@VELK_DOC_DIR@" "/opt/x/share/doc/velk" expected "${expected}")
string(REPLACE "@VELK_VERSION@" "${VERSION}" expected "${expected}")
string(REPLACE "@VELK_DATE@" "${DATE}" expected "${expected}")
if(NOT page STREQUAL expected)
  file(WRITE "${WORK}/expected.1" "${expected}")
  file(WRITE "${WORK}/installed.1" "${page}")
  message(FATAL_ERROR "the page is not the template with its folders, version and date filled "
                      "in: diff ${WORK}/expected.1 ${WORK}/installed.1")
endif()
foreach(stray "/usr/share" "/usr/local" "${stage}")
  string(FIND "${page}" "${stray}" found)
  if(NOT found EQUAL -1)
    string(SUBSTRING "${page}" ${found} 60 context)
    message(FATAL_ERROR "the page still holds '${stray}': ${context}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
