# The Debian package and a .tar.gz of the installed tree (scripts/package.sh runs cpack): both hold what
# cmake/Install.cmake installs, with the copyright file and the changelog a Debian package must carry.
set(PELMORA_PACKAGE_MAINTAINER "Pelmora developers <pelmora@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

# The copyright file in Debian's format: the game's own terms, then the fonts' from the notice they ship with
# (its fields from "Copyright:" on).
file(READ ${CMAKE_SOURCE_DIR}/data/fonts/LICENSE-DejaVu.txt _font_notice)
string(FIND "${_font_notice}" "Copyright:" _from)
string(SUBSTRING "${_font_notice}" ${_from} -1 PELMORA_FONT_COPYRIGHT)
string(STRIP "${PELMORA_FONT_COPYRIGHT}" PELMORA_FONT_COPYRIGHT)
set(_doc ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/copyright.in ${_doc}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/changelog.in ${_doc}/changelog @ONLY)
set(_doc_files ${_doc}/copyright ${_doc}/changelog)
if(PELMORA_GZIP)
  # A native package's changelog, compressed at the highest level without a time stamp.
  execute_process(COMMAND ${PELMORA_GZIP} -9 -n -c ${_doc}/changelog OUTPUT_FILE ${_doc}/changelog.gz)
  set(_doc_files ${_doc}/copyright ${_doc}/changelog.gz)
endif()
install(FILES ${_doc_files} DESTINATION ${CMAKE_INSTALL_DOCDIR})

find_program(PELMORA_DPKG dpkg)
if(PELMORA_DPKG)
  execute_process(COMMAND ${PELMORA_DPKG} --print-architecture OUTPUT_VARIABLE _arch
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(_arch ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "The Pelmora developers")
set(CPACK_PACKAGE_CONTACT "${PELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game: steer a girl through gates that change her age")
# Lines of the package's long description (Debian wants them under 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A girl runs along a road and the player steers her sideways with the mouse."
  "Arithmetic gates add to her age or take from it, doors turn her into a"
  "princess, a warrior, a witch and more, and men along the way pay dollars."
  "A multiplier road at the end of each level turns her age into coins, which"
  "buy upgrades and win clothing packs. Progress is saved between sessions.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window library is opened at run time: libepoxy then opens the system's GL, which draws through Mesa.
# The fonts are the system's (cmake/package/DebianLayout.cmake).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package/DebianLayout.cmake)
set(CPACK_PACKAGE_FILE_NAME pelmora_${PROJECT_VERSION}_${_arch})
include(CPack)
