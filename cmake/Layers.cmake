# One library per top-level folder, linking only downward. The allowed includes of every layer are
# listed here once; a build step fails when a source reaches an upper layer or, outside platform/,
# includes a third-party engine header directly.
set(LAYER_DEPS_platform "")
set(LAYER_DEPS_base platform)
set(LAYER_DEPS_core audio base platform)
set(LAYER_DEPS_audio base platform)
set(LAYER_DEPS_content base platform)
set(LAYER_DEPS_gameplay core audio content base platform)
set(LAYER_DEPS_screens ads gameplay core audio content base platform)
set(LAYER_DEPS_ads gameplay core audio content base platform)
set(LAYER_DEPS_app screens ads gameplay core audio content base platform)
set(ALL_LAYERS platform base core audio content gameplay screens ads app)
# Characters and gears call each other directly, so their two folders make one layer and one library.
set(LAYER_FOLDERS_gameplay gameplay gears)
# The folders of every layer, for the checks and the tests.
function(layer_folders layer out)
  if(DEFINED LAYER_FOLDERS_${layer})
    set(${out} ${LAYER_FOLDERS_${layer}} PARENT_SCOPE)
  else()
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# game_layer(NAME [PRIVATE_LIBS libs...]): the library of layer NAME from every source under its folders.
function(game_layer name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  layer_folders(${name} folders)
  set(sources "")
  set(headers "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  set(forbidden "")
  foreach(other IN LISTS ALL_LAYERS)
    if(NOT other STREQUAL name AND NOT other IN_LIST LAYER_DEPS_${name})
      layer_folders(${other} other_folders)
      list(APPEND forbidden ${other_folders})
    endif()
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DFORBIDDEN=${forbidden}"
            -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
            "-DFILES=${sources};${headers}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${sources} ${headers} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of ${name}/"
    VERBATIM)
  add_custom_target(${name}_layer_check DEPENDS ${stamp})

  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    set(scope INTERFACE)
  endif()
  add_dependencies(${name} ${name}_layer_check)
  foreach(dep IN LISTS LAYER_DEPS_${name})
    target_link_libraries(${name} ${scope} ${dep})
  endforeach()
  if(ARG_PUBLIC_LIBS)
    target_link_libraries(${name} ${scope} ${ARG_PUBLIC_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS AND sources)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()
