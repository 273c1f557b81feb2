# A page whose footer holds a journal's line and an address on one baseline and a page number in
# a larger size centred between them on a baseline a line's step lower, its box reaching into
# theirs (tests/data/visible4/make_footer_lines.py): laid out by LibreOffice, the RTF's and the
# DOCX's page number stays a line of its own on its baseline, not joined to the line at its
# sides and written on that line's baseline, and every other word keeps its place.
if(TARGET pgconvert)
  add_test(NAME visible4_footer_lines_places
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/footer_lines.pdf
              rtf docx --most 1.5)
  set_tests_properties(visible4_footer_lines_places PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_footer_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_footer_lines.py footer_lines.pdf)
  set_tests_properties(visible4_footer_fixture_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
