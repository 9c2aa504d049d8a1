find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CLI11 REQUIRED)
# HTTP(S) client of the engine; cpp-httplib for the local product server and test servers. Its
# compile flags must come from pkg-config: it is a compiled library whose layout depends on them.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(GC_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet: collision world only (no dynamics). Headers as SYSTEM so its warnings stay out of ours.
pkg_check_modules(BULLET REQUIRED bullet)
add_library(gc_bullet INTERFACE)
target_include_directories(gc_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_compile_options(gc_bullet INTERFACE ${BULLET_CFLAGS_OTHER})
target_link_libraries(gc_bullet INTERFACE BulletCollision LinearMath)

# Recast/Detour: navmesh bake and queries; DetourCrowd for its path corridor and its obstacle avoidance.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(gc_recast INTERFACE)
target_include_directories(gc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(gc_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# The window (frontend/ only): SDL2 with its text and audio companions, OpenGL.
# stb decodes pictures: asset textures in the window, downloaded creatives in the engine.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# libav: the engine's video player decodes house-ad videos (swscale turns frames into RGBA); the
# sample house-ad videos are encoded with it at build time.
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
find_package(glm REQUIRED)
