# Real pages through pgconvert in LibreOffice (tests/data/realdocs3/make_pptx_path_fixtures.sh):
# a guide's contents printed from HTML, a bullet and its text side by side on each row, and
# table of contents pages with dotted leaders show every word on their slides; a page of
# listings shaded by many thin rectangles costs few points per rule and a few shapes for the
# page in DOCX and RTF, and LibreOffice still shows every rule; the contents pages' leaders cost
# a few runs a line in DOCX and RTF.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_realdocs3 ${PROJECT_SOURCE_DIR}/tests/data/realdocs3)
  set(_slides_tests)
  foreach(_page guide_contents toc_pages)
    add_test(NAME realdocs3_${_page}_pptx_words
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_pptx_visible_words.py
                $<TARGET_FILE:pgconvert> ${_realdocs3}/${_page}.pdf)
    list(APPEND _slides_tests realdocs3_${_page}_pptx_words)
  endforeach()
  add_test(NAME realdocs3_rules_page_sizes
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/writers/docx/check_rule_sizes.py
              $<TARGET_FILE:pgconvert> ${_realdocs3}/rules_page.pdf
              ${_realdocs3}/rules_page_bare.pdf)
  # The same contents pages in DOCX and RTF: a dotted leader is one text, not two runs a dot.
  add_test(NAME realdocs3_toc_pages_leader_sizes
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/writers/docx/check_leader_sizes.py
              $<TARGET_FILE:pgconvert> ${_realdocs3}/toc_pages.pdf)
  set_tests_properties(${_slides_tests} realdocs3_rules_page_sizes
      realdocs3_toc_pages_leader_sizes PROPERTIES LABELS "realdocs3;optimised" TIMEOUT 900)
endif()
