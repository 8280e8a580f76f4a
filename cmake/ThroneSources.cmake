# The game's sources, listed in one place for the desktop build (CMakeLists.txt) and the Android
# one (android/app/jni/CMakeLists.txt). Set THRONE_ROOT to the repository's root first.
#   THRONE_LIBRARY_SOURCES  the engine (platform/) and the game (Assets/)
#   THRONE_APP_SOURCES      app/: options, autoplay, the run of the game (without the entry)
#   THRONE_MAIN_SOURCE      app/main.cpp: main(), which SDL's header makes SDL_main on Android
file(GLOB_RECURSE THRONE_LIBRARY_SOURCES CONFIGURE_DEPENDS ${THRONE_ROOT}/platform/*.cpp ${THRONE_ROOT}/Assets/*.cpp)
file(GLOB THRONE_APP_SOURCES CONFIGURE_DEPENDS ${THRONE_ROOT}/app/*.cpp)
set(THRONE_MAIN_SOURCE ${THRONE_ROOT}/app/main.cpp)
list(REMOVE_ITEM THRONE_APP_SOURCES ${THRONE_MAIN_SOURCE})
