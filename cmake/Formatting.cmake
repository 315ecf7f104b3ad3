# The formatting check: clang-format --dry-run -Werror (the style is .clang-format) as one CTest,
# skipped when clang-format is not installed. Aligned case tables are fenced with
# "// clang-format off" / "// clang-format on".
#
# Until the one tree-wide reformat (scripts/format), the check covers the files listed here,
# which are already in the style; once the tree is reformatted, NJ_FORMAT_CHECK_ALL ON makes it
# cover every source file of engine/, game/, src/, tests/, bench/, tools/ and fuzz/.
option(NJ_FORMAT_CHECK_ALL "Check the formatting of every source file" OFF)

set(NJ_FORMATTED_FILES
  engine/anim/AnimTypes.cpp engine/anim/AnimTypes.h
  engine/audio/AudioTypes.cpp engine/audio/AudioTypes.h
  engine/core/ActionBinding.cpp engine/core/ActionBinding.h
  engine/core/TypeRegistry.cpp engine/core/TypeRegistry.h
  engine/physics/PhysicsTypes.cpp engine/physics/PhysicsTypes.h
  engine/render/MeshColliderSource.cpp engine/render/MeshColliderSource.h
  engine/render/RenderTypes.cpp engine/render/RenderTypes.h
  engine/scene/IdScopes.cpp engine/scene/IdScopes.h
  engine/scene/ObjectBuilder.cpp engine/scene/ObjectBuilder.h
  engine/scene/SceneReader.cpp engine/scene/SceneReader.h
  engine/ui/SpriteLibrary.cpp engine/ui/SpriteLibrary.h
  engine/ui/UiTypes.cpp engine/ui/UiTypes.h
  engine/vehicle/VehicleTypes.cpp engine/vehicle/VehicleTypes.h
  game/AllTypes.cpp game/AllTypes.h
  game/GameTypes.cpp game/GameTypes.h
  game/play/CarDamage.cpp game/play/CarDamage.h
  game/play/Deform.cpp game/play/Deform.h
  game/shell/GameSprites.cpp game/shell/GameSprites.h
  tests/ProgramTestMain.cpp
  tests/engine/scene/scene_reader_test.cpp
  tests/engine/ui/sprite_library_test.cpp
  tests/game/play/car_damage_test.cpp
  tests/game/play/deform_test.cpp
  tests/game/shell/game_sprites_test.cpp
  tests/support/SceneFixture.cpp tests/support/SceneFixture.h)

find_program(NJ_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(NJ_CLANG_FORMAT)
  if(NJ_FORMAT_CHECK_ALL)
    file(GLOB_RECURSE nj_format_files RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
      ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
      ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.h
      ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  else()
    set(nj_format_files ${NJ_FORMATTED_FILES})
  endif()
  add_test(NAME Formatting COMMAND ${NJ_CLANG_FORMAT} --dry-run -Werror ${nj_format_files}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
else()
  message(STATUS "clang-format not found: the formatting check is skipped")
endif()
