# A column of one short word a line set solid beside a page's text, its last line a mark half a
# step under the line before (tests/data/visible4/make_column_fixtures.py): laid out by
# LibreOffice, the RTF's and the DOCX's lines keep the column's step, not the mean of its steps,
# which raised each line more than the one above it.
if(TARGET pgconvert)
  add_test(NAME visible4_marked_column
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert>
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/marked_column.pdf --flow-most 3.0)
  set_tests_properties(visible4_marked_column PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_column_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_column_fixtures.py marked_column.pdf)
  set_tests_properties(visible4_column_fixtures_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
