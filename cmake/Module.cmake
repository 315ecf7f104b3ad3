# -Wrestrict: GCC 12 reports string concatenation at -O3 falsely (its bug 105329).
set(NJ_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> -Werror)
if(NJ_WEB)
  # clang 14's libc++ has its coroutines under std::experimental, hence their warning. The
  # desktop's GCC does not look for unused private fields; clang finding one must not fail a
  # change the desktop build passes.
  list(APPEND NJ_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-unused-private-field)
endif()

function(nj_apply_flags target)
  target_compile_options(${target} PRIVATE ${NJ_WARNINGS})
  if(NJ_SANITIZE)
    # float-cast-overflow is not part of "undefined": a float beyond the integer it is cast to
    # (a designer value of 1e30 reaching a frame count) must fail a test too.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

# nj_module(NAME [DEPS targets...] [DESKTOP files...])
# Compiles every .cpp of the calling folder once, into the object library nj_NAME_objects, and
# archives them as the static library nj_NAME that other modules link. Headers are included
# from the project root ("engine/core/Scene.h"). Compile settings of a module go on
# nj_NAME_objects. A service has a file per platform: Browser*.cpp are the web build's (NJ_WEB),
# the files named after DESKTOP the desktop's; every other file is both's.
function(nj_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;DESKTOP" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NJ_WEB)
    foreach(file ${ARG_DESKTOP})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/Browser[^/]*\\.cpp$")
  endif()
  nj_object_library(nj_${name} "${sources}" "${ARG_DEPS}")
endfunction()

function(nj_object_library target sources deps)
  add_library(${target}_objects OBJECT ${sources})
  target_include_directories(${target}_objects PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(${target}_objects SYSTEM PUBLIC ${GLM_INCLUDE_DIR})
  target_link_libraries(${target}_objects PUBLIC ${deps})
  target_compile_definitions(${target}_objects PUBLIC GLM_FORCE_RADIANS)
  nj_apply_flags(${target}_objects)
  add_library(${target} STATIC)
  target_link_libraries(${target} PUBLIC ${target}_objects)
endfunction()

# nj_tests(NAME DIR [MAIN target] [DEPS targets...])
# One GoogleTest executable per tested folder: every *_test.cpp under DIR. MAIN is the library
# that provides main() (GoogleTest's own unless given).
function(nj_tests name dir)
  cmake_parse_arguments(ARG "" "MAIN" "DEPS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} nj_testsupport GTest::gtest GTest::gmock ${ARG_MAIN})
  nj_apply_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NJ_SOURCE_DIR=${CMAKE_SOURCE_DIR};NJ_BINARY_DIR=${CMAKE_BINARY_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
