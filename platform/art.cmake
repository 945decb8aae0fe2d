# Bitmaps and fonts, included by the platform folder's list.
target_sources(brindlemoor_platform PRIVATE
  ${CMAKE_SOURCE_DIR}/platform/bitmap.cpp
  ${CMAKE_SOURCE_DIR}/platform/font.cpp)
