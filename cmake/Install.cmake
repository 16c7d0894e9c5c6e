# The installed layout (cmake --install): the game in bin/, its window library in lib/pelmora/ (found
# through the binary's run path), data/ and the cooked models in share/pelmora/, a desktop entry, the
# drawn icons and the manual page. The installed game finds its data from its own location, so the tree
# can be installed under any prefix or unpacked anywhere.
include(GNUInstallDirs)
set(PELMORA_INSTALL_LIBDIR lib/pelmora)
set(PELMORA_INSTALL_SHAREDIR ${CMAKE_INSTALL_DATADIR}/pelmora)

# The paths from bin/ to the library and shared folders; the game resolves them against its own folder.
cmake_path(RELATIVE_PATH PELMORA_INSTALL_SHAREDIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
           OUTPUT_VARIABLE _share_from_bin)
cmake_path(RELATIVE_PATH PELMORA_INSTALL_LIBDIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
           OUTPUT_VARIABLE _lib_from_bin)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/storage/Paths.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS PELMORA_INSTALLED_SHARE="${_share_from_bin}")
# The build-tree binary carries the same run path (it finds the library beside itself first): a path
# set only at install would need the build to leave room for it in an empty run path of its own.
set_target_properties(pelmora PROPERTIES INSTALL_RPATH "$ORIGIN/${_lib_from_bin}" BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS pelmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pelmora_window LIBRARY DESTINATION ${PELMORA_INSTALL_LIBDIR})
# The notes for the data's makers stay in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${PELMORA_INSTALL_SHAREDIR}/data PATTERN README.md EXCLUDE)
if(TARGET pelmora_cooked_models)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/model-cache/ DESTINATION ${PELMORA_INSTALL_SHAREDIR}/model-cache
          PATTERN .cooked EXCLUDE)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/pelmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET pelmora_icons)
  install(DIRECTORY ${PELMORA_ICONS_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The manual page, written from the built game's --help (the one text of the options); compressed where
# gzip is found, as Debian wants it.
if(NOT CMAKE_CROSSCOMPILING)
  find_program(PELMORA_GZIP gzip)
  set(_man ${CMAKE_BINARY_DIR}/man/pelmora.6)
  set(_man_installed ${_man})
  if(PELMORA_GZIP)
    set(_man_installed ${_man}.gz)
  endif()
  add_custom_command(
    OUTPUT ${_man} ${_man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pelmora> -DOUT=${_man} -DGZIP=${PELMORA_GZIP}
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS pelmora ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page from pelmora --help")
  add_custom_target(pelmora_man_page ALL DEPENDS ${_man})
  install(FILES ${_man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
