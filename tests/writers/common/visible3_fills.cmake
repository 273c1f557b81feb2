# A report printed by a browser whose header row of dark fills stands above a ruled light body,
# tables whose spanned cells start at the table's top with a paragraph right under them, and
# white filled icons on a slide's coloured background and in a purple circle
# (tests/data/visible3/make_fill_fixtures.py), with the ReportLab guide's spanned-cell
# table, converted to each format and laid out by LibreOffice: every page keeps its count, no
# character is hidden, left unreadable or off the fill it stands on, what the source painted
# later stays on top, and no word is printed over another word.
if(TARGET pgconvert)
  set(visible3_fill_sources)
  foreach(pdf visible3/header_report.pdf visible3/spanned_table.pdf visible3/white_icons.pdf
              realdocs/guide_tables.pdf)
    list(APPEND visible3_fill_sources ${PROJECT_SOURCE_DIR}/tests/data/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible3_fills_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${visible3_fill_sources} --format ${format} --fills
                --overprint)
    set_tests_properties(visible3_fills_${format} PROPERTIES
        LABELS "visible3;optimised" TIMEOUT 1800)
  endforeach()
endif()
