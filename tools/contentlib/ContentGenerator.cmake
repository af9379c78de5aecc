# add_content_generator(NAME SCRIPT): runs a Python content generator at build time into the resource
# folder. It reruns when any Python file of its folder or of contentlib changes.
set(CONTENTLIB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CONTENT_PYTHON /usr/bin/python3)

function(add_content_generator name script)
  file(GLOB_RECURSE generator_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.py
       ${CONTENTLIB_DIR}/*.py)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${CONTENTLIB_DIR} PYTHONDONTWRITEBYTECODE=1
            ${CONTENT_PYTHON} ${script} --out ${GAME_RESOURCE_DIR} --stamp ${stamp}
    DEPENDS ${generator_sources}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating ${name} content"
    VERBATIM)
  add_custom_target(${name}_content DEPENDS ${stamp})
  add_dependencies(game_resources ${name}_content)
endfunction()
