# Copies SOURCE to TARGET only when TARGET does not exist, through a
# temporary file and a rename, so what a player already has is never touched.
# Usage: cmake -DSOURCE=<file> -DTARGET=<file> -P copy_if_absent.cmake
if(EXISTS "${TARGET}")
  return()
endif()
get_filename_component(target_dir "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${target_dir}")
file(READ "${SOURCE}" contents)
file(WRITE "${TARGET}.tmp" "${contents}")
file(RENAME "${TARGET}.tmp" "${TARGET}")
