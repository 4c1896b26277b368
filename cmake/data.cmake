# The data folder beside the programs: the text sources of data/ are copied into the build,
# and generated pictures, sounds and fonts are added to it by the generators in tools/.
set(QUILLMOOR_DATA_DIR ${CMAKE_BINARY_DIR}/data)
file(GLOB_RECURSE DATA_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data
    ${CMAKE_SOURCE_DIR}/data/*)
set(DATA_OUTPUTS)
foreach(relative ${DATA_SOURCES})
    set(output ${QUILLMOOR_DATA_DIR}/${relative})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${relative} ${output}
        DEPENDS ${CMAKE_SOURCE_DIR}/data/${relative}
        COMMENT "data/${relative}")
    list(APPEND DATA_OUTPUTS ${output})
endforeach()
add_custom_target(quillmoor_data ALL DEPENDS ${DATA_OUTPUTS})
add_dependencies(quillmoor quillmoor_data)
