# Run by cpack on the installed tree before it is packed: the Debian package's own layout, the .tar.gz
# keeping the plain one. A game's binary goes in /usr/games, as Debian has it (the same depth as bin/, so
# the paths the binary finds its library and data by hold), and the fonts of the data folder become links
# to the same files of fonts-dejavu-core, a dependency, as Debian keeps each font once on a system.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(_usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(RENAME ${_usr}/bin ${_usr}/games)
set(_fonts ${_usr}/share/pelmora/data/fonts)
file(GLOB _shipped RELATIVE ${_fonts} ${_fonts}/*.ttf)
foreach(font IN LISTS _shipped)
  if(NOT EXISTS /usr/share/fonts/truetype/dejavu/${font})
    message(FATAL_ERROR "${font} is not a font of fonts-dejavu-core: the package would link to nothing")
  endif()
  file(REMOVE ${_fonts}/${font})
  file(CREATE_LINK ../../../fonts/truetype/dejavu/${font} ${_fonts}/${font} SYMBOLIC)
endforeach()
# The notice belongs to the font files, which are now the system's.
file(REMOVE ${_fonts}/LICENSE-DejaVu.txt)
