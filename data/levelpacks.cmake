# The six level lists live loose next to the game, because the game writes
# the player's progress into them. A build places new lists there but keeps
# the progress of every level that is still in its list (the installed
# game's launcher places them with the same script).
set(level_lists levels_easy.txt levels_medium.txt levels_hard.txt
                levels_pack1.txt levels_pack2.txt levels_pack3.txt)
set(merge_commands)
foreach(list ${level_lists})
  list(APPEND merge_commands COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/levelpacks/merge_level_list.sh
       ${CMAKE_CURRENT_SOURCE_DIR}/${list} ${RUNTIME_DIR}/data/${list})
endforeach()
add_custom_target(level_packs ALL ${merge_commands} VERBATIM)
brindlemoor_data_target(level_packs)
