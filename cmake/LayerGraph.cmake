# The layers as the build defines them (pw_layer), written to LAYERS.md in the build folder: a table of
# each layer's folders and the layers it uses, and a Mermaid graph of the same. The README carries a copy
# that the test Layering.ReadmeShowsTheLayers compares; `cmake --build BUILD --target layer-graph` renews it.
get_property(pw_graph_layers GLOBAL PROPERTY PW_LAYERS)
set(pw_graph_table "| Layer | Folders | Uses |\n| --- | --- | --- |\n")
set(pw_graph_edges "")
foreach(layer IN LISTS pw_graph_layers)
  string(REGEX REPLACE "^pw_" "" name ${layer})
  get_target_property(dirs ${layer} INCLUDE_DIRECTORIES)
  get_target_property(uses ${layer} LINK_LIBRARIES)
  set(folders)
  foreach(dir IN LISTS dirs)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND folders "`${dir}`")
  endforeach()
  list(TRANSFORM uses REPLACE "^pw_" "")
  list(JOIN folders ", " folder_text)
  list(JOIN uses ", " uses_text)
  string(APPEND pw_graph_table "| ${name} | ${folder_text} | ${uses_text} |\n")
  foreach(used IN LISTS uses)
    string(APPEND pw_graph_edges "  ${name} --> ${used}\n")
  endforeach()
endforeach()
set(pw_graph_text "${pw_graph_table}\n```mermaid\ngraph BT\n${pw_graph_edges}  platform[\"platform: Inc, Shared\"] --> Host\n```\n")
file(WRITE ${PROJECT_BINARY_DIR}/LAYERS.md.new "${pw_graph_text}")
configure_file(${PROJECT_BINARY_DIR}/LAYERS.md.new ${PROJECT_BINARY_DIR}/LAYERS.md COPYONLY)
file(REMOVE ${PROJECT_BINARY_DIR}/LAYERS.md.new)

add_custom_target(layer-graph
  COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DLAYERS=${PROJECT_BINARY_DIR}/LAYERS.md -DUPDATE=ON
          -P ${PROJECT_SOURCE_DIR}/cmake/ReadmeLayers.cmake
  COMMENT "Writing the layers of the build into README.md")
