# Fills the manual's template with the version, the release date and the
# folders velk is installed in. The folders are known for certain only when
# it is installed (`cmake --install --prefix` may move it), so the install
# renders the page again for the prefix it really uses.
#
# Both functions read VELK_VERSION, VELK_DATE, VELK_DATADIR and VELK_DOCDIR
# (each folder absolute, or relative to the prefix, as GNUInstallDirs gives
# them).

# Absolute, under the prefix unless it is absolute already.
function(velk_folder_under prefix folder result)
  if(IS_ABSOLUTE "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
  else()
    set(${result} "${prefix}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

# The words the template fills in. Only these: the page's own @...@ words,
# a board's @CLS@ and @USER@, stay as they stand, which configure_file would
# have emptied.
set(VELK_MANUAL_PLACEHOLDERS VELK_VERSION VELK_DATE VELK_DATA_DIR VELK_DOC_DIR)

# The page for an install under <prefix>, as <output>, readable by all
# whatever the umask of whoever installs it.
function(velk_render_manual template output prefix)
  velk_folder_under("${prefix}" "${VELK_DATADIR}" datadir)
  velk_folder_under("${prefix}" "${VELK_DOCDIR}" VELK_DOC_DIR)
  set(VELK_DATA_DIR "${datadir}/velk")
  file(READ "${template}" page)
  foreach(placeholder IN LISTS VELK_MANUAL_PLACEHOLDERS)
    string(REPLACE "@${placeholder}@" "${${placeholder}}" page "${page}")
  endforeach()
  # Written only when it changes, so that nothing that reads it is redone.
  file(WRITE "${output}.new" "${page}")
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
  file(CHMOD "${output}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# From an install script: renders the page for the install's prefix straight
# into <man1dir> there (under DESTDIR, if set), compressed, and lists it in
# the install manifest. Rendered in place rather than in the build folder,
# which `sudo cmake --install` would leave with files its owner cannot
# replace.
function(velk_install_manual template man1dir gzip)
  velk_folder_under("${CMAKE_INSTALL_PREFIX}" "${man1dir}" folder)
  set(page "$ENV{DESTDIR}${folder}/velk.1")
  message(STATUS "Installing: ${page}.gz")
  velk_render_manual("${template}" "${page}" "${CMAKE_INSTALL_PREFIX}")
  # -n leaves out the name and time, so the same page always packs the same.
  execute_process(COMMAND "${gzip}" -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  # Listed as the install's own rules list their files: without DESTDIR.
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${folder}/velk.1.gz" PARENT_SCOPE)
endfunction()
