# The web build's libraries: compiled for wasm from Debian's source packages by scripts/web-build
# into NJ_WEB_LIBS, and offered under the desktop's target names so every module links the same
# way. Linked by path: emscripten reads `-lSDL2_mixer` as one of its downloadable ports.
if(NOT NJ_WEB_LIBS OR NOT EXISTS ${NJ_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "NJ_WEB_LIBS must name the libraries scripts/web-build makes (got '${NJ_WEB_LIBS}')")
endif()
set(GLM_INCLUDE_DIR ${NJ_WEB_LIBS}/include)

function(nj_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives ${ARGN})
  list(TRANSFORM archives PREPEND ${NJ_WEB_LIBS}/lib/)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${NJ_WEB_LIBS}/include"
                                             INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

nj_web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 INTERFACE ${NJ_WEB_LIBS}/include/SDL2)
nj_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
nj_web_library(PkgConfig::BULLET libBulletDynamics.a libBulletCollision.a libLinearMath.a)
target_include_directories(PkgConfig::BULLET INTERFACE ${NJ_WEB_LIBS}/include/bullet)
nj_web_library(SQLite::SQLite3 libsqlite3.a)
nj_web_library(PkgConfig::TURBOJPEG libturbojpeg.a)
add_library(nj_web_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web/stb.c)
target_include_directories(nj_web_stb SYSTEM PRIVATE ${NJ_WEB_LIBS}/include)
nj_web_library(PkgConfig::STB)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_LINK_LIBRARIES nj_web_stb)
nj_web_library(nlohmann_json::nlohmann_json)
# WebGL 2 comes with emscripten; the browser's fetch stands in for libcurl; one thread.
nj_web_library(PkgConfig::EPOXY)
nj_web_library(CURL::libcurl)
nj_web_library(Threads::Threads)
