# Real pages printed by WeasyPrint and a manual of Apache FOP (make_text_fixtures.sh) through
# pgconvert, read by the outputs' real consumers: a capital whose next letter the font's
# kerning pulls back under it stays one word with it; a word broken at a line's end by its
# hyphen runs on into the next line in plain text and EPUB; script and inline-data link
# targets are written nowhere, and targets of other schemes stay as they are.
if(TARGET pgconvert)
  paginor_conversion_tests(realdocs3
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_text_joins.py
      LABELS realdocs3 citime TIMEOUT 900 SEPARATOR " "
      CASES
      "kerned_capitals|realdocs3/weasyprint_page.pdf|--check capitals --formats txt,docx,rtf,pptx,epub"
      "line_end_hyphens|realdocs3/fop_manual.pdf|--check hyphens --formats txt,epub"
      "page_links|realdocs3/weasyprint_page.pdf|--check links --formats docx,rtf,epub"
      "link_schemes|realdocs3/link_schemes.pdf|--check links --formats docx,rtf,epub")
endif()

# Lines of prose end where the source's do when LibreOffice lays out the DOCX and RTF.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  paginor_conversion_tests(realdocs3_line_widths
      CHECK ${PROJECT_SOURCE_DIR}/tests/writers/docx/check_line_widths.py
      LABEL realdocs3 TIMEOUT 900 SEPARATOR " "
      CASES
      "flow_docx|flow/flow_paragraphs.pdf|--format docx"
      "flow_rtf|flow/flow_paragraphs.pdf|--format rtf"
      "justified_docx|realdocs/justified.pdf|--format docx"
      "manual_docx|realdocs/manual_pages.pdf|--format docx")
endif()

# Words broken at a line's end in plain text and EPUB: without the hyphen where the document
# also holds the word whole (on a later page too), with it where it never does, and after a
# digit; capitals kerned under the next letter on list lines weighed twice, in every format.
if(TARGET pgconvert)
  paginor_conversion_tests(visible_joins
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_text_joins.py
      LABELS visible citime TIMEOUT 900 SEPARATOR " "
      CASES
      "broken_words|visible/broken_words.pdf|--check joins --formats txt,epub"
      "kerned_list|visible/kerned_list.pdf|--check capitals --formats txt,docx,rtf,epub")
endif()

# Words and numbers as the page shows them (make_word_fixtures.py): a hyphen at a line's end
# next to a digit stays, whatever the document or the page headers hold; a space glyph that
# leaves no room inside a word parts nothing; an upside-down line reads in its own direction.
if(TARGET pgconvert)
  paginor_conversion_tests(words
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_text_joins.py
      LABEL words2 TIMEOUT 900 SEPARATOR " "
      CASES
      "line_end_numbers_txt|visible/line_end_numbers.pdf|--check phrases --formats txt --show-page-number"
      "line_end_numbers_epub|visible/line_end_numbers.pdf|--check phrases --formats epub"
      "narrow_spaces|visible/narrow_spaces.pdf|--check phrases --formats txt,docx"
      "turned_line|visible/turned_line.pdf|--check phrases --formats txt,docx")
  foreach(_case line_end_numbers_txt line_end_numbers_epub narrow_spaces turned_line)
    set_property(TEST words_${_case} APPEND PROPERTY LABELS optimised)
  endforeach()
endif()
