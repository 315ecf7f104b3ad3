# nj_module(NAME [DEPS targets...])
# Builds every .cpp of the calling folder into the static library nj_NAME. Headers are included
# from the project root ("engine/core/Scene.h", "game/play/GameManager.h").
set(NJ_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

function(nj_apply_flags target)
  target_compile_options(${target} PRIVATE ${NJ_WARNINGS})
  if(NJ_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(nj_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(nj_${name} STATIC ${sources})
  target_include_directories(nj_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(nj_${name} SYSTEM PUBLIC ${GLM_INCLUDE_DIR})
  target_link_libraries(nj_${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(nj_${name} PUBLIC GLM_FORCE_RADIANS)
  nj_apply_flags(nj_${name})
endfunction()

# nj_tests(NAME DIR [DEPS targets...])
# One GoogleTest executable per tested folder: every *_test.cpp under DIR.
function(nj_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} nj_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  nj_apply_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NJ_SOURCE_DIR=${CMAKE_SOURCE_DIR};NJ_BINARY_DIR=${CMAKE_BINARY_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
