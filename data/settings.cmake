# The settings a new player starts with (window, intro, music, volume 80),
# placed next to the game only when no game.cfg is there: a player's own
# settings are never overwritten.
add_custom_target(default_settings ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/game.cfg -DTARGET=${RUNTIME_DIR}/game.cfg
          -P ${CMAKE_SOURCE_DIR}/tools/setup/copy_if_absent.cmake
  VERBATIM)
brindlemoor_data_target(default_settings)
