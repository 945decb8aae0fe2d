# The player's manual and the home-page shortcut, loose in the doc folder
# next to the game, where the main menu opens them.
file(GLOB_RECURSE doc_sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/doc CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/doc/*)
set(doc_outputs)
foreach(f ${doc_sources})
  add_custom_command(OUTPUT ${RUNTIME_DIR}/doc/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/doc/${f} ${RUNTIME_DIR}/doc/${f}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/${f})
  list(APPEND doc_outputs ${RUNTIME_DIR}/doc/${f})
endforeach()
add_custom_target(docs ALL DEPENDS ${doc_outputs})
brindlemoor_data_target(docs)
