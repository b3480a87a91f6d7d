# The game's layers, bottom to top. Each is a static library whose link line names only the layer
# below it (and so, through it, every lower one). A layer's headers are reached through a view of
# its own folder in the build tree, and a library sees only the views of itself and the layers it
# links: an include of a higher layer's header is not on the include path and fails to compile.
set(KESTRUM_LAYERS engine persistence application services meta game lobby app)

# The include path that shows `folder` (and only it) as "<folder>/...".
function(kestrum_layer_view folder out_dir)
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${view}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  set(${out_dir} ${view} PARENT_SCOPE)
endfunction()

# kestrum_layer(<target> <folder> [BELOW <lower layer target>] [SOURCES ...] [EXCLUDE_REGEX <regex>])
# Builds <folder>/**/*.cpp (or SOURCES) as a static library on top of BELOW.
function(kestrum_layer target folder)
  cmake_parse_arguments(LAYER "" "BELOW;EXCLUDE_REGEX" "SOURCES" ${ARGN})
  if(LAYER_SOURCES)
    set(sources ${LAYER_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  endif()
  if(LAYER_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE_REGEX}")
  endif()
  # A layer with no code yet still exists, so the layers above link the same way.
  add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  kestrum_layer_view(${folder} view)
  target_include_directories(${target} PUBLIC ${view})
  if(LAYER_BELOW)
    target_link_libraries(${target} PUBLIC ${LAYER_BELOW})
  endif()
  kestrum_warnings(${target})
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/EnginePch.h)
endfunction()
