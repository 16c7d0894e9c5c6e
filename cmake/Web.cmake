# The browser build (emcmake cmake -DPELMORA_WEB=ON, as scripts/build-web.sh does). The libraries come
# from the prefix scripts/setup-web.sh builds from Debian's sources; they are declared here under the
# names the desktop build finds them by, so the rest of the build is the same. The game binary links the
# window backend in (a browser has no dlopen) and becomes pelmora.js + pelmora.wasm + pelmora.data.
set(PELMORA_WEB_PREFIX "$ENV{HOME}/.cache/pelmora-web/prefix" CACHE PATH
    "The WebAssembly libraries built by scripts/setup-web.sh")
set(_web ${PELMORA_WEB_PREFIX})
# Extra link options, last on the line, for a checking variant (-sASSERTIONS=2 -sSAFE_HEAP=1...).
set(PELMORA_WEB_LINK_OPTIONS "" CACHE STRING "Extra emcc link options of the browser build")
if(NOT EXISTS ${_web}/lib/libSDL2.a)
  message(FATAL_ERROR "No WebAssembly libraries in ${_web}: run scripts/setup-web.sh first")
endif()
set(PELMORA_BUILD_TESTS OFF)
set(PELMORA_BUILD_BENCH OFF)

# Exceptions are off by default in emcc; the loaders catch them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The GL backend on WebGL2; the window backend built in rather than opened.
add_compile_definitions(PELMORA_GLES PELMORA_WINDOW_STATIC)

function(pelmora_web_target name includes libraries)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()
pelmora_web_target(PkgConfig::SDL2 "${_web}/include/SDL2;${_web}/include"
  "${_web}/lib/libSDL2_ttf.a;${_web}/lib/libSDL2_image.a;${_web}/lib/libfreetype.a;${_web}/lib/libSDL2.a")
pelmora_web_target(PkgConfig::EPOXY "" "")  # GL comes with the browser
pelmora_web_target(PkgConfig::BULLET "${_web}/include/bullet"
  "${_web}/lib/libBulletDynamics.a;${_web}/lib/libBulletCollision.a;${_web}/lib/libLinearMath.a")
pelmora_web_target(Threads::Threads "" "")
# The header-only libraries from one folder of links to their own include folders (never all of
# /usr/include, whose C library headers are not the browser's).
foreach(name nlohmann_json::nlohmann_json glm::glm CLI11::CLI11 spdlog::spdlog_header_only
             fmt::fmt-header-only TinyGLTF::TinyGLTF)
  pelmora_web_target(${name} "${_web}/headers" "")
endforeach()
set(PELMORA_SQLITE_ARCHIVE ${_web}/lib/libsqlite3.a CACHE FILEPATH "")
set(SQLite3_INCLUDE_DIRS ${_web}/include)

# The package lookups of the main list find what is declared above.
set(_web_find ${CMAKE_BINARY_DIR}/web-find)
foreach(package PkgConfig Threads SQLite3 nlohmann_json spdlog glm TinyGLTF)
  file(WRITE ${_web_find}/Find${package}.cmake "set(${package}_FOUND TRUE)\n")
endforeach()
file(APPEND ${_web_find}/FindPkgConfig.cmake "macro(pkg_check_modules)\nendmacro()\n")
file(WRITE ${_web_find}/CLI11Config.cmake "")
list(PREPEND CMAKE_MODULE_PATH ${_web_find})
set(CLI11_DIR ${_web_find} CACHE PATH "" FORCE)
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Once every target exists: the game binary as the page's program; the tools stay out of the build.
function(pelmora_web_program)
  set(_page ${CMAKE_SOURCE_DIR}/web)
  separate_arguments(_extra UNIX_COMMAND "${PELMORA_WEB_LINK_OPTIONS}")
  # The fonts cut to the characters the game writes (Latin, punctuation, currency, arrows, maths signs,
  # shapes) and without their hinting (FreeType hints them itself): the whole fonts were a fifth of the
  # download.
  find_program(PELMORA_PYFTSUBSET pyftsubset REQUIRED)
  set(_font_dir ${CMAKE_BINARY_DIR}/web-fonts)
  set(_fonts "")
  file(GLOB _font_sources ${CMAKE_SOURCE_DIR}/data/fonts/*.ttf)
  foreach(font IN LISTS _font_sources)
    get_filename_component(_name ${font} NAME)
    add_custom_command(OUTPUT ${_font_dir}/${_name} DEPENDS ${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_font_dir}
      COMMAND ${PELMORA_PYFTSUBSET} ${font} --output-file=${_font_dir}/${_name} --layout-features=* --no-hinting
              --unicodes=U+0020-017F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2200-22FF,U+25A0-25FF
      VERBATIM)
    list(APPEND _fonts ${_font_dir}/${_name})
  endforeach()
  add_custom_target(pelmora_web_fonts DEPENDS ${_fonts})
  add_dependencies(pelmora pelmora_web_fonts)
  set_property(TARGET pelmora PROPERTY SOURCES ${_page}/WebMain.cpp)
  # EM_ASM blocks name their arguments $0, $1...
  set_property(SOURCE ${_page}/WebMain.cpp APPEND PROPERTY COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
  set_property(TARGET pelmora PROPERTY LINK_LIBRARIES pelmora_sdl pelmora_core)
  set_target_properties(pelmora PROPERTIES SUFFIX ".js" ENABLE_EXPORTS OFF LINK_OPTIONS "")
  # Every object of the core, as on the desktop: some register themselves (templates, components)
  # and nothing else refers to them.
  target_link_options(pelmora PRIVATE LINKER:--whole-archive $<TARGET_FILE:pelmora_core> LINKER:--no-whole-archive)
  target_link_options(pelmora PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_PelmoraWebStateJson,_PelmoraWebSetHidden"
    "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString"
    # What SDL's sound calls from its JavaScript (emscripten's own SDL port would bring them in).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_page}/library-functions.json
    --pre-js ${_page}/pre.js "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--exclude-file '${CMAKE_SOURCE_DIR}/data/fonts/*.ttf'" "SHELL:--preload-file ${_font_dir}@/data/fonts"
    ${_extra})
  set_property(TARGET pelmora APPEND PROPERTY LINK_DEPENDS ${_page}/pre.js ${_page}/index.html ${_fonts})
  add_custom_command(TARGET pelmora POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_page}/index.html ${CMAKE_BINARY_DIR}/index.html)
  get_property(_tool_dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(dir IN LISTS _tool_dirs)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    if(_targets)
      set_target_properties(${_targets} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  set_target_properties(pelmora_window PROPERTIES EXCLUDE_FROM_ALL ON)
  set_target_properties(pelmora PROPERTIES EXCLUDE_FROM_ALL OFF)
endfunction()
cmake_language(DEFER CALL pelmora_web_program)
