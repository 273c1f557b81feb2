# A page of paragraphs and a list set at one pitch in a face whose boxes are taller than the
# pitch (so that neighbouring lines touch), some lines holding footnote marks or exponents and
# set wider where the mark reaches over the pitch, the list's items a little apart
# (tests/data/visible4/make_pitch_fixtures.py): laid out by LibreOffice, every line of the RTF,
# the DOCX and the PPTX stands on the page's baseline, its pitch kept line by line.
if(TARGET pgconvert)
  add_test(NAME visible4_marked_line_baselines
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_line_baselines.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/marked_lines.pdf
              rtf docx pptx --most 1.2)
  set_tests_properties(visible4_marked_line_baselines PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_pitch_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_pitch_fixtures.py marked_lines.pdf)
  set_tests_properties(visible4_pitch_fixtures_made_by_script PROPERTIES
      LABELS "visible4;tidy")
endif()
