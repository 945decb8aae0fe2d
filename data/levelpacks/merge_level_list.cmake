# Places a level list next to the game without losing the player's progress:
# a missing list is copied; an existing one is rewritten with the new order
# of levels, keeping the check number of every level whose path it already
# held. Written through a temporary file and a rename.
# Usage: cmake -DSOURCE=<list in the repository> -DTARGET=<list next to the game> -P merge_level_list.cmake
if(NOT EXISTS "${TARGET}")
  get_filename_component(target_dir "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${target_dir}")
  file(READ "${SOURCE}" fresh)
  file(WRITE "${TARGET}.tmp" "${fresh}")
  file(RENAME "${TARGET}.tmp" "${TARGET}")
  return()
endif()

set(level_line "^(-?[0-9]+)[ \t]+([^ \t]+)")

# The progress already made: check number by level path.
file(STRINGS "${TARGET}" old_lines)
foreach(line IN LISTS old_lines)
  if(line MATCHES "^END")
    break()
  endif()
  if(line MATCHES "${level_line}")
    string(MD5 key "${CMAKE_MATCH_2}")
    set("progress_${key}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(merged "")
file(STRINGS "${SOURCE}" new_lines)
foreach(line IN LISTS new_lines)
  if(line MATCHES "^END")
    break()
  endif()
  if(line MATCHES "${level_line}")
    set(check "${CMAKE_MATCH_1}")
    string(MD5 key "${CMAKE_MATCH_2}")
    if(DEFINED "progress_${key}")
      set(check "${progress_${key}}")
    endif()
    string(APPEND merged "${check} ${CMAKE_MATCH_2} 0\n")
  endif()
endforeach()
string(APPEND merged "END\n")

file(READ "${TARGET}" current)
if(NOT current STREQUAL merged)
  file(WRITE "${TARGET}.tmp" "${merged}")
  file(RENAME "${TARGET}.tmp" "${TARGET}")
endif()
