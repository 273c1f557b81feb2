# Lines set at sizes between whole points, each holding as many words as its room takes
# (tests/data/visible4/make_fractional_lines.py): measured at the nearest whole size, a 10.5 pt
# line came out 5 % wide, so its words were condensed or one wrapped to a line of its own. Laid
# out by LibreOffice, every word of the RTF and the DOCX stays on its line at its place.
if(TARGET pgconvert)
  add_test(NAME visible4_fractional_line_places
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/fractional_lines.pdf
              rtf docx --most 3)
  set_tests_properties(visible4_fractional_line_places PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_fractional_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_fractional_lines.py
              fractional_lines.pdf)
  set_tests_properties(visible4_fractional_fixture_made_by_script PROPERTIES
      LABELS "visible4;tidy")
endif()
