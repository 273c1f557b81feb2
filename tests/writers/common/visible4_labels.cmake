# A page of text lines among which reaction lines hold a label set in a smaller size between two
# of their words, over an arrow drawn between them: one high over the line (0.8 em), clear of
# its letters though its box reaches theirs, one low under it, and a line whose word carries a
# true exponent touching its base (tests/data/visible4/make_arrow_labels.py). Laid out by
# LibreOffice, the RTF's, the DOCX's and the PPTX's labels stand where the page has them against
# their lines and the lines beside: a label taken into its line is written on its baseline.
if(TARGET pgconvert)
  set(arrow_labels ${PROJECT_SOURCE_DIR}/tests/data/visible4/arrow_labels.pdf)
  add_test(NAME visible4_arrow_labels
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_script_lines.py
              $<TARGET_FILE:pgconvert> ${arrow_labels}
              --pair 1:heating:hydrogen4 --pair 1:heating:zulu3
              --pair 1:igniting:oxide6 --pair 1:igniting:november5
              --pair 1:energy7:november5)
  set_tests_properties(visible4_arrow_labels
      PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_labels_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_arrow_labels.py arrow_labels.pdf)
  set_tests_properties(visible4_labels_fixture_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
