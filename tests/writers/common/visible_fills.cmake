# Tables whose header rows are white text on one dark fill and whose cells share a tinted box, a
# chart with translucent grid, legend and marker, a page of character tables one close under the
# other, and plot markers, rings and turned frames (make_fill_fixtures.py, copy_guide_page.sh),
# converted to each format with shapes and laid out by LibreOffice in one run a format: no
# character is hidden, left on a background of its own colour or off the fill it stands on, text
# under a translucent fill stays, and every closed outline stays closed.
if(TARGET pgconvert)
  set(fill_sources)
  foreach(pdf visible/header_table.pdf visible/translucent_legend.pdf
              visible/guide_encodings.pdf visible/closed_markers.pdf realdocs/guide_tables.pdf)
    list(APPEND fill_sources ${PROJECT_SOURCE_DIR}/tests/data/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible_fills_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${fill_sources} --format ${format} --fills
                --outlines closed_markers.pdf)
    set_tests_properties(visible_fills_${format}
        PROPERTIES LABELS "visible2;optimised" TIMEOUT 1800)
  endforeach()
endif()
