# Compiles through ccache when the machine has it (scripts/setup installs it) and no launcher was
# given. Paths under the source tree are hashed relative to the build directory and the working
# directory is left out of the hash, so a clone at any path reuses what another one compiled.
# The compiler gets the same relative paths, so __FILE__ and the debug information name files
# relative to the build directory.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT CMAKE_C_COMPILER_LAUNCHER)
  find_program(NJ_CCACHE ccache NO_CMAKE_FIND_ROOT_PATH)
  if(NJ_CCACHE)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${NJ_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endif()
