# The formatting check: clang-format --dry-run -Werror (the style is .clang-format) over every
# source file of engine/, game/, src/, tests/, bench/, tools/ and fuzz/, as one CTest; skipped
# when clang-format is not installed. Aligned case tables are fenced with "// clang-format off" /
# "// clang-format on"; scripts/format fences new ones and formats the tree.
find_program(NJ_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(NJ_CLANG_FORMAT)
  file(GLOB_RECURSE nj_format_files RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
    ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.h
    ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  add_test(NAME Formatting COMMAND ${NJ_CLANG_FORMAT} --dry-run -Werror ${nj_format_files}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
else()
  message(STATUS "clang-format not found: the formatting check is skipped")
endif()
