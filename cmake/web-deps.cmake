# The WebAssembly build's libraries, from the folder web/deps/build.sh fills
# (QUIZ_WEB_DEPS), under the names the native build gets from its packages.
set(QUIZ_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps" CACHE PATH "Libraries built with emscripten by web/deps/build.sh")
if(NOT EXISTS "${QUIZ_WEB_DEPS}/ready")
  message(FATAL_ERROR "No WebAssembly libraries in ${QUIZ_WEB_DEPS}: run web/deps/build.sh ${QUIZ_WEB_DEPS} (./quiz web does)")
endif()

function(quiz_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${QUIZ_WEB_DEPS}/lib/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${QUIZ_WEB_DEPS}/include;${ARGN}")
endfunction()
quiz_web_library(SQLite::SQLite3 libsqlite3.a)
quiz_web_library(PkgConfig::PUGIXML libpugixml.a)
quiz_web_library(JPEG::JPEG libjpeg.a)
quiz_web_library(quiz_web_zlib libz.a)
quiz_web_library(PkgConfig::SPNG libspng.a)
set_property(TARGET PkgConfig::SPNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES quiz_web_zlib)
quiz_web_library(quiz_web_stb libstb.a "${QUIZ_WEB_DEPS}/include/stb")
add_library(stb INTERFACE)
target_link_libraries(stb INTERFACE quiz_web_stb)
# No threads on the web: textures are decoded in the frame loop (web/WebProgram.cpp).
add_library(Threads::Threads INTERFACE IMPORTED)
# WebGL through emscripten's OpenGL ES 2 emulation.
add_library(quiz_glesv2 INTERFACE)
target_link_options(quiz_glesv2 INTERFACE -lGL)
