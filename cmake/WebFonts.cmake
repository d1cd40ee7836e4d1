# The web build's fonts: the game's faces cut down to the characters its texts can show
# (tools/fonts/subset-web-fonts.py), so the page never downloads a whole Hangul font. The result is
# packed at the paths the game reads its fonts from natively. Any change to a text under data/
# cuts them again.
#
# Runs under Debian's own python3: that is the interpreter python3-fonttools installs fontTools for.
find_program(GV_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT GV_DEBIAN_PYTHON)
  message(FATAL_ERROR "/usr/bin/python3 not found: it cuts the web build's fonts (Debian packages python3 and "
                      "python3-fonttools; scripts/install-deps installs them)")
endif()

# In fallback order, as FontAtlas::DefaultFontPaths reads them.
set(GV_FONT_FACES
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/nanum/NanumSquareB.ttf)
set(GV_WEB_FONTS_DIR ${CMAKE_BINARY_DIR}/web-fonts)
set(GV_SUBSET_SCRIPT ${GV_ROOT}/tools/fonts/subset-web-fonts.py)
file(GLOB_RECURSE GV_TEXT_FILES CONFIGURE_DEPENDS ${GV_DATA_DIR}/*.json)

set(GV_WEB_FONTS)
set(GV_WEB_FONT_PRELOADS)
foreach(face IN LISTS GV_FONT_FACES)
  get_filename_component(name ${face} NAME)
  list(APPEND GV_WEB_FONTS ${GV_WEB_FONTS_DIR}/${name})
  list(APPEND GV_WEB_FONT_PRELOADS "SHELL:--preload-file ${GV_WEB_FONTS_DIR}/${name}@${face}")
endforeach()
add_custom_command(OUTPUT ${GV_WEB_FONTS}
  COMMAND ${GV_DEBIAN_PYTHON} ${GV_SUBSET_SCRIPT} ${GV_DATA_DIR} ${GV_WEB_FONTS_DIR} ${GV_FONT_FACES}
  DEPENDS ${GV_SUBSET_SCRIPT} ${GV_FONT_FACES} ${GV_TEXT_FILES}
  COMMENT "Cutting the fonts down to the characters of the game's texts"
  VERBATIM)
add_custom_target(gv_web_fonts DEPENDS ${GV_WEB_FONTS})
