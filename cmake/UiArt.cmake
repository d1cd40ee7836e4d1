# The interface's art: every SVG drawing under data/ui/icons and data/ui/panels is rendered with
# rsvg-convert at scales 1, 2 and 3 and packed into one sprite sheet per scale, written to the
# built content folder as ui/sprites.json, ui/sprites@2x.json and ui/sprites@3x.json (each with
# its PNG). Nine-slice borders come from data/ui/panels/borders.json. Changing a drawing renders
# that drawing again and repacks its sheets.
find_program(GV_RSVG_CONVERT rsvg-convert)
if(NOT GV_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it renders the interface's drawings (Debian package librsvg2-bin; "
                      "scripts/install-deps installs it)")
endif()

set(GV_UI_ART_SOURCE ${GV_DATA_DIR}/ui)
set(GV_UI_ART_RENDERED ${CMAKE_BINARY_DIR}/ui-art)
set(GV_UI_BORDERS ${GV_UI_ART_SOURCE}/panels/borders.json)
file(GLOB GV_UI_DRAWINGS CONFIGURE_DEPENDS ${GV_UI_ART_SOURCE}/icons/*.svg ${GV_UI_ART_SOURCE}/panels/*.svg)

set(GV_UI_SHEETS)
foreach(scale 1 2 3)
  set(folder ${GV_UI_ART_RENDERED}/${scale}x)
  set(pictures)
  foreach(drawing IN LISTS GV_UI_DRAWINGS)
    get_filename_component(name ${drawing} NAME_WE)
    set(picture ${folder}/${name}.png)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${GV_RSVG_CONVERT} --zoom ${scale} --output ${picture} ${drawing}
      DEPENDS ${drawing}
      VERBATIM)
    list(APPEND pictures ${picture})
  endforeach()

  if(scale EQUAL 1)
    set(index ${GV_BUILT_DATA_DIR}/ui/sprites.json)
  else()
    set(index ${GV_BUILT_DATA_DIR}/ui/sprites@${scale}x.json)
  endif()
  string(REPLACE ".json" ".png" sheet ${index})
  # The web page's sheets are packed again with zlib's strongest setting: they are downloaded.
  set(repack)
  if(EMSCRIPTEN)
    set(repack COMMAND ${GV_NODE} ${GV_ROOT}/tools/sprites/deflate-png.mjs ${sheet})
  endif()
  add_custom_command(OUTPUT ${index} ${sheet}
    COMMAND grindvale-pack-sprites --scale ${scale} --borders ${GV_UI_BORDERS} --out ${index} ${pictures}
    ${repack}
    DEPENDS grindvale-pack-sprites ${pictures} ${GV_UI_BORDERS} ${GV_ROOT}/tools/sprites/deflate-png.mjs
    COMMENT "Packing the interface's sprites at scale ${scale}"
    VERBATIM)
  list(APPEND GV_UI_SHEETS ${index} ${sheet})
endforeach()

add_custom_target(gv_ui_art ALL DEPENDS ${GV_UI_SHEETS})
set(GV_UI_SHEETS ${GV_UI_SHEETS} PARENT_SCOPE)
