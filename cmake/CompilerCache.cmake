# Compiles through ccache when the machine has it (scripts/setup installs it) and no launcher was
# given, keyed so that a clone at any path reuses what another clone compiled: paths under the
# source tree are hashed (and given to the compiler, so __FILE__ too) relative to the build
# directory, and the debug information names that directory "." rather than where the tree is.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT CMAKE_C_COMPILER_LAUNCHER)
  find_program(NJ_CCACHE ccache NO_CMAKE_FIND_ROOT_PATH)
  if(NJ_CCACHE)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${NJ_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    add_compile_options(-fdebug-prefix-map=${CMAKE_BINARY_DIR}=.)
  endif()
endif()
