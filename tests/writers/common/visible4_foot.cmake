# Pages whose last lines stand at the page's foot under lines a word processor may set taller
# than the page has them (tests/data/visible4/make_foot_fixtures.py): tick labels stepping
# along slanted axes of a small plot, each over a part of the one before it, and excerpts
# printed over each other, their lines closer than half their height; and a document whose
# middle page cannot be read (tests/data/capture/make_hand_fixtures.py). Laid out by
# LibreOffice, the RTF and the DOCX keep every page's count (no line runs onto a page of its
# own, the empty page is a page), hide no character and print no more words over others; the
# plot's words stand as near to the PDF's places as the PPTX's (the excerpts' lines cannot: a
# word processor sets them apart by half their height at least).
if(TARGET pgconvert)
  set(foot_sources ${PROJECT_SOURCE_DIR}/tests/data/visible4/slanted_labels.pdf
                   ${PROJECT_SOURCE_DIR}/tests/data/visible4/packed_lines.pdf
                   ${PROJECT_SOURCE_DIR}/tests/data/capture/broken_page.pdf)
  foreach(format docx rtf)
    add_test(NAME visible4_foot_pages_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${foot_sources} --format ${format} --fills --overprint)
  endforeach()
  add_test(NAME visible4_foot_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/slanted_labels.pdf
              --pptx-most 3)
  set_tests_properties(visible4_foot_pages_docx visible4_foot_pages_rtf visible4_foot_offsets
      PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
  # A class manual's page whose framed excerpt becomes a table over a footer that ends about
  # three points above the foot (tests/data/visible4/copy_boxed_page.sh): a border written
  # heavier than the page's line makes the table taller in LibreOffice, and the footer's last
  # line runs onto a page of its own.
  set(boxed_page ${PROJECT_SOURCE_DIR}/tests/data/visible4/boxed_page.pdf)
  foreach(format docx rtf)
    add_test(NAME visible4_boxed_page_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${boxed_page} --format ${format} --fills --overprint)
  endforeach()
  add_test(NAME visible4_boxed_page_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${boxed_page} --flow-most 1.5)
  set_tests_properties(visible4_boxed_page_docx visible4_boxed_page_rtf
      visible4_boxed_page_offsets PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_foot_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_foot_fixtures.py
              slanted_labels.pdf packed_lines.pdf)
  set_tests_properties(visible4_foot_fixtures_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
