# A page of double-spaced paragraphs around a scatter plot whose marks are letters in 7.5 points
# set closer than a word processor sets lines (tests/data/visible4/make_scatter_fixtures.py):
# laid out by LibreOffice, the RTF's and the DOCX's axis numbers and the lines under the plot
# stand within 3 points of the page's baselines, where marks measured as 8-point lines took 9
# points too much room back from the lines under them, and a DOCX line of marks holding a tab
# after its paragraph's first stood a whole line lower.
if(TARGET pgconvert)
  add_test(NAME visible4_scatter_mark_baselines
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_line_baselines.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/scatter_marks.pdf
              rtf docx --most 3)
  set_tests_properties(visible4_scatter_mark_baselines PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_scatter_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_scatter_fixtures.py scatter_marks.pdf)
  set_tests_properties(visible4_scatter_fixtures_made_by_script PROPERTIES
      LABELS "visible4;tidy")
endif()
