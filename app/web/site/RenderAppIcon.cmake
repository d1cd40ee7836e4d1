# Draws the installed app's icon from the interface's own skater and board drawings on the
# loading screen's sky, at every size the manifest lists.
# Usage: cmake -DTEMPLATE=app-icon.svg.in -DSKATER=skater.svg -DBOARD=board.svg -DRSVG=rsvg-convert
#              -DWORK=folder -DOUT=site -DSIZES=192,512 -P RenderAppIcon.cmake
# writes WORK/app-icon.svg and OUT/icon-SIZE.png.

# A drawing's content without its own <svg> element, to be placed inside the icon's.
function(read_drawing file out)
  file(READ ${file} text)
  string(REGEX REPLACE "^.*<svg[^>]*>" "" text "${text}")
  string(REGEX REPLACE "</svg>.*$" "" text "${text}")
  if(text STREQUAL "")
    message(FATAL_ERROR "${file}: no drawing inside its <svg> element")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_drawing(${SKATER} GV_ICON_SKATER)
read_drawing(${BOARD} GV_ICON_BOARD)
file(MAKE_DIRECTORY ${WORK})
configure_file(${TEMPLATE} ${WORK}/app-icon.svg @ONLY)

string(REPLACE "," ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
  execute_process(
    COMMAND ${RSVG} --width ${size} --height ${size} --output ${OUT}/icon-${size}.png ${WORK}/app-icon.svg
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "rendering the ${size} px app icon failed (${result})")
  endif()
endforeach()
