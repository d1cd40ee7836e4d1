# The WebAssembly build (Emscripten). Included only when the Emscripten toolchain is in use, so
# native configurations never read this file.

# nlohmann-json and stb are header-only: give the Emscripten sysroot just its headers, not all of
# /usr/include, whose system headers would clash with Emscripten's own.
set(GV_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${GV_WEB_INCLUDE})
if(NOT EXISTS ${GV_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${GV_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
# stb (images, fonts) likewise: header-only, staged beside it.
if(NOT EXISTS ${GV_WEB_INCLUDE}/stb)
  file(CREATE_LINK /usr/include/stb ${GV_WEB_INCLUDE}/stb SYMBOLIC)
endif()
set(GV_STB_INCLUDE_DIR ${GV_WEB_INCLUDE}/stb CACHE PATH "stb headers for the web build" FORCE)
set(nlohmann_json_DIR ${CMAKE_SOURCE_DIR}/cmake/web CACHE PATH "nlohmann-json headers for the web build" FORCE)

# C++ exceptions as native WebAssembly exceptions: content readers catch malformed values.
target_compile_options(gv_options INTERFACE -fwasm-exceptions)
target_link_options(gv_options INTERFACE -fwasm-exceptions)

# The web build has no window library, no tests and no benchmarks.
set(GV_BUILD_WINDOW OFF CACHE BOOL "" FORCE)
set(GV_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GV_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Debian's Emscripten runs its JavaScript optimiser at link time under the system Node, which
# finds acorn only through NODE_PATH; set it here so a plain `cmake --build build/web` works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Sized for a phone's download: -Oz for code and for the link (which also minifies the JavaScript
# and runs Binaryen's optimiser). Closure stays off: it saves little here and renames the page's
# hooks.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz" CACHE STRING "" FORCE)
