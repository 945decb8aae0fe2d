# Fails when data/level/README.md differs from what `levelcheck --table`
# makes of the current levels (run tools/levels/leveltable to renew it).
execute_process(COMMAND ${CHECKER} --table --source ${SOURCE}
                OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "levelcheck --table failed")
endif()
file(READ ${SOURCE}/data/level/README.md written)
if(NOT table STREQUAL written)
  message(FATAL_ERROR "data/level/README.md is stale: run tools/levels/leveltable")
endif()
