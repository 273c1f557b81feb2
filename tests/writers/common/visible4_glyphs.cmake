# A page in an embedded compact font whose encoding names glyphs by variants of their letters,
# as lining figures and small capitals are named (tests/data/visible4/make_variant_glyphs.py):
# a formula label whose lowered figure is such a glyph, set over an arrow, and a line of text.
# Laid out by LibreOffice, the RTF, the DOCX and the PPTX show every character of the page: a
# variant read as a space leaves the label "H O".
if(TARGET pgconvert)
  add_test(NAME visible4_variant_glyphs
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_page_characters.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/variant_glyphs.pdf)
  set_tests_properties(visible4_variant_glyphs
      PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_glyphs_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_variant_glyphs.py variant_glyphs.pdf)
  set_tests_properties(visible4_glyphs_fixture_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
