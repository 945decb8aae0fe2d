# The six level lists (levels_*.txt) live loose next to the game, because the
# game writes the player's progress into them. A build places new lists
# there, keeping the player's marks and own lines; a level renamed since
# (recorded in levelpacks/renames.txt) keeps its mark under its new path and
# title. The installed game's launcher places them with the same script and table.

# The renames with the check numbers of the old and the present titles
# (RENAMED_LEVELS), written again whenever a level file or the renames file changes.
set(renames_file ${CMAKE_CURRENT_SOURCE_DIR}/levelpacks/renames.txt)
file(GLOB renames_present CONFIGURE_DEPENDS ${renames_file})
file(GLOB_RECURSE level_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/level/*.dat)
add_custom_command(OUTPUT ${RENAMED_LEVELS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/levelpacks
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:levelrenames> ${renames_file} ${CMAKE_SOURCE_DIR} ${RENAMED_LEVELS}
  DEPENDS levelrenames ${renames_present} ${level_files}
  VERBATIM)

add_custom_target(level_packs ALL
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/levelpacks/merge_level_list.sh --lists ${CMAKE_CURRENT_SOURCE_DIR}
          ${RUNTIME_DIR}/data ${RENAMED_LEVELS}
  DEPENDS ${RENAMED_LEVELS} VERBATIM)
brindlemoor_data_target(level_packs)
