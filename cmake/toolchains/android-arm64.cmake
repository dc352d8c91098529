# A phone build of libquizcore.so with the Android NDK (docs/phone-host.md):
#   export ANDROID_NDK_HOME=/path/to/ndk
#   cmake -S . -B build-android -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android-arm64.cmake \
#         -DQUIZ_ANDROID_PREFIX=/path/to/cross-built/libraries
#   cmake --build build-android --target quizcore
# The build stops after the library: the rest of the project is desktop-only.
set(ANDROID_ABI arm64-v8a CACHE STRING "")
set(ANDROID_PLATFORM 24 CACHE STRING "")
set(ANDROID_STL c++_shared CACHE STRING "")

if(NOT DEFINED ENV{ANDROID_NDK_HOME} AND NOT DEFINED ANDROID_NDK)
  message(FATAL_ERROR "set ANDROID_NDK_HOME to the NDK's folder")
endif()
if(NOT DEFINED ANDROID_NDK)
  set(ANDROID_NDK $ENV{ANDROID_NDK_HOME})
endif()
include(${ANDROID_NDK}/build/cmake/android.toolchain.cmake)

# pugixml, SQLite, libspng, utfcpp and stb cross-built with this same file into one prefix.
set(QUIZ_ANDROID_PREFIX "" CACHE PATH "where the cross-built libraries are installed")
if(QUIZ_ANDROID_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUIZ_ANDROID_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${QUIZ_ANDROID_PREFIX}/lib/pkgconfig:${QUIZ_ANDROID_PREFIX}/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
