# A Linux ARM64 build with Debian's cross compiler and Debian's arm64 (multiarch)
# -dev packages in /usr/lib/aarch64-linux-gnu; programs built here run under
# user-mode QEMU. `./quiz arm64` installs what this needs and runs it:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/linux-arm64.cmake
#   cmake --build build-arm64 --target quizcore engine_tests toolkit_tests core_tests
#   (cd build-arm64 && ctest -L '^(engine|toolkit|core)_tests$')
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The arm64 libraries sit beside the host's: never take a host one.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# jni.h and jni_md.h of the host's JDK are the same for arm64; no VM is linked.
set(QUIZ_JNI_HEADERS_ONLY ON CACHE BOOL "")

# Tests (and their discovery at build time) run under qemu-aarch64-static with
# the multiarch glibc: QEMU_LD_PREFIX=/ finds /lib/ld-linux-aarch64.so.1 and
# /usr/lib/aarch64-linux-gnu. Never point it (or -L) at the cross toolchain's
# /usr/aarch64-linux-gnu: a second glibc there hangs every program that starts
# a thread.
find_program(QUIZ_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env QEMU_LD_PREFIX=/ ${QUIZ_QEMU_AARCH64})
