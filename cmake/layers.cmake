# Makes the headers of folder `source` reachable by `target` (with `scope`, PUBLIC for what links
# it too) as "<prefix>/<file>.h" and no other way, through a folder of its own in the build tree.
function(reglin_headers target prefix source scope)
  set(root "${CMAKE_BINARY_DIR}/layers/${prefix}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${prefix}")
    file(CREATE_LINK "${source}" "${root}/${prefix}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# Each layer is a library whose headers are reachable only as "<layer>/<file>.h". A target
# therefore sees the headers of the layers it links and no others: including a header of a layer
# above fails to compile.
function(reglin_layer name)
  reglin_headers(${name} ${name} "${CMAKE_SOURCE_DIR}/${name}" PUBLIC)
endfunction()
