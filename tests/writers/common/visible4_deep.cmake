# Labels one a line between headings, in a face whose box reaches far deeper under its baseline
# than a fifth of the line, apart by gaps cut into blank lines of differing heights
# (tests/data/visible4/make_deep_fixtures.py): laid out by LibreOffice, every label of the RTF
# and the DOCX stands on the page's baseline, not where four fifths of its box would set it.
if(TARGET pgconvert)
  add_test(NAME visible4_deep_label_baselines
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_line_baselines.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/deep_labels.pdf
              rtf docx --most 1)
  set_tests_properties(visible4_deep_label_baselines PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_deep_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_deep_fixtures.py deep_labels.pdf)
  set_tests_properties(visible4_deep_fixtures_made_by_script PROPERTIES
      LABELS "visible4;tidy")
endif()
