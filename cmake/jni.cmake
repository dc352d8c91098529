# JNI: the engine's JNI helper compiles against the JDK's jni.h, and the core
# is also built as a shared library (quizcore) that a Java VM can load: it
# holds every object of core, toolkit and engine, with the exported
# Java_..._MyCallbacks_callback* entry points and JNI_OnLoad, and the engine's
# phone layer with its natives (docs/phone-host.md).
# Included only when the top level found the JDK (QUIZ_HAS_JNI).

target_include_directories(engine PUBLIC ${JNI_INCLUDE_DIRS})

# The engine's phone layer (engine/phone): the GL surface, frame loop, input,
# lifecycle and sound of a phone, driven over JNI. It needs the GLES2 renderer.
# The packaged-assets reader is the NDK's; elsewhere a stand-in says there is none.
if(TARGET engine_gles2)
  file(GLOB ENGINE_PHONE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/phone/*.cpp)
  if(ANDROID)
    list(FILTER ENGINE_PHONE_SOURCES EXCLUDE REGEX "/NoPackagedAssetSource.cpp$")
  else()
    list(FILTER ENGINE_PHONE_SOURCES EXCLUDE REGEX "/PackagedAssetSource.cpp$")
  endif()
  add_library(engine_phone STATIC ${ENGINE_PHONE_SOURCES})
  target_link_libraries(engine_phone PUBLIC engine_gles2)
  if(ANDROID)
    target_link_libraries(engine_phone PUBLIC android)
  endif()
  set(QUIZCORE_PHONE_ARCHIVES $<TARGET_FILE:engine_phone> $<TARGET_FILE:engine_gles2>)
  set(QUIZCORE_PHONE_LIBS engine_phone)
endif()

# The library's own source is empty: all its code comes from the archives.
set(QUIZCORE_STUB ${CMAKE_BINARY_DIR}/quizcore_stub.cpp)
if(NOT EXISTS ${QUIZCORE_STUB})
  file(WRITE ${QUIZCORE_STUB} "// Generated: the quizcore library holds only archived objects.\n")
endif()
add_library(quizcore SHARED ${QUIZCORE_STUB})
# Whole archives, so every entry point is in the library even though nothing in
# it calls them; the plain "core" after them brings the archives' own
# dependencies (pugixml, SQLite, stb).
target_link_libraries(quizcore PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:core> $<TARGET_FILE:toolkit> ${QUIZCORE_PHONE_ARCHIVES} $<TARGET_FILE:engine>
  -Wl,--no-whole-archive
  core ${QUIZCORE_PHONE_LIBS})
target_include_directories(quizcore PUBLIC ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
# Everything the core needs must be inside the library or its dependencies.
target_link_options(quizcore PRIVATE -Wl,--no-undefined)

# A program may start a JVM itself (engine/jni/EmbeddedJvm): libjvm is opened at
# run time, this is where the build found it.
if(NOT ANDROID AND JAVA_JVM_LIBRARY)
  target_compile_definitions(engine PRIVATE QUIZ_JVM_LIBRARY="${JAVA_JVM_LIBRARY}")
endif()
target_link_libraries(engine PUBLIC ${CMAKE_DL_LIBS})
