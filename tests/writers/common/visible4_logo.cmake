# A slide whose title runs into a logo of overlapping letters set lower and larger, so the title's
# line overlaps the subtitle under it and stands in a text box of its own
# (tests/data/visible4/make_logo_title.py): laid out by LibreOffice, the RTF's and the DOCX's
# title keeps every word on its line at its place; the box's line is no longer narrowed as one,
# which wrapped the logo to a second line in RTF and pushed the words after the first left.
if(TARGET pgconvert)
  add_test(NAME visible4_logo_title_places
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/logo_title.pdf
              rtf docx --most 3)
  set_tests_properties(visible4_logo_title_places PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_logo_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_logo_title.py logo_title.pdf)
  set_tests_properties(visible4_logo_fixture_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
