# Text in Type 3 fonts of boxes mapped to letters (tests/data/visible4/make_type3_fixtures.py):
# page 1's font measures its glyphs in pixels and sets them at a size of a tenth of a point,
# page 2's measures ems. Laid out by LibreOffice, every page of the DOCX, the RTF and the PPTX
# shows page 2's words whole, in their order, each within a few points of its place, at about
# its size.
if(TARGET pgconvert)
  add_test(NAME visible4_type3_words_in_place
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_type3_words.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/type3_text.pdf
              docx rtf pptx --truth 2)
  set_tests_properties(visible4_type3_words_in_place PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 900)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_type3_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_type3_fixtures.py type3_text.pdf type3_controls.pdf)
  set_tests_properties(visible4_type3_fixtures_made_by_script PROPERTIES
      LABELS "visible4;tidy")
endif()
# Text in a Type 3 font whose letters q, x, z and j map to control characters: laid out by
# LibreOffice, the slides print no word over another, and keep every character.
if(TARGET pgconvert)
  add_test(NAME visible4_type3_controls_kept_apart
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_type3_controls.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/type3_controls.pdf
              pptx)
  set_tests_properties(visible4_type3_controls_kept_apart PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 900)
endif()
