# The browser build with Emscripten: the libraries scripts/build-web.sh put in build/web-deps,
# one thread, WebGL2, and the page's files written to build/web.
set(SKYGUARD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/build-web.sh installed the browser build's libraries")
set(SKYGUARD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
if(NOT EXISTS "${SKYGUARD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${SKYGUARD_WEB_DEPS}: run scripts/build-web.sh")
endif()

# What the toolchain's library lacks, under the standard names (web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# Clang's own warnings that the native (GCC) build does not check; the coroutine one is about
# the compat header above.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-overloaded-virtual
  -Wno-mismatched-tags)
# C++ exceptions are part of the game's error handling (json, filesystem).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(skyguard_web_deps INTERFACE)
target_include_directories(skyguard_web_deps SYSTEM INTERFACE
  "${SKYGUARD_WEB_DEPS}/include" "${SKYGUARD_WEB_DEPS}/include/SDL2")
foreach(lib SDL2_mixer SDL2_ttf freetype SDL2 BulletDynamics BulletCollision LinearMath sqlite3)
  target_link_libraries(skyguard_web_deps INTERFACE "${SKYGUARD_WEB_DEPS}/lib/lib${lib}.a")
endforeach()
set(BULLET_INCLUDE_DIRS "${SKYGUARD_WEB_DEPS}/include/bullet")
set(SKYGUARD_PLATFORM_LIBS skyguard_web_deps)
# In the page's file system the content and the fonts sit where the link line puts them.
set(SKYGUARD_CONTENT_PATH "/content")

function(skyguard_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SKYGUARD_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    # SDL 2.32 names JS helpers that this Emscripten does not pull in by itself; kept in a
    # response file, since a '$' does not survive CMake's and the shell's quoting intact.
    "@${CMAKE_SOURCE_DIR}/cmake/web-link-functions.rsp"
    # SHELL: keeps each option with its value (CMake drops repeated options otherwise).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${SKYGUARD_WEB_OUT}/index.html")
endfunction()
