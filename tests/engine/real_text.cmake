# Words of real text through pgconvert, read by the outputs' real consumers: pieces of one word
# in other fonts or colours stay one word, and text drawn twice to fake bold comes out once.
# Each fixture's plain text is checked against poppler's words of the source, and the plain
# text, Word, RTF and PowerPoint words against the fixture's truth.
if(TARGET pgconvert)
  set(_realtext ${PROJECT_SOURCE_DIR}/tests/data/realtext)
  paginor_conversion_tests(realtext
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_word_blanks.py
      LABELS realtext citime TIMEOUT 900 SEPARATOR " "
      CASES
      "split_words_source|realtext/split_words.pdf|--formats txt"
      "split_words_truth|realtext/split_words.pdf|--truth ${_realtext}/split_words.words.txt --formats txt,docx,rtf,pptx"
      "drawn_twice_source|realtext/drawn_twice.pdf|--reading --formats txt"
      "drawn_twice_truth|realtext/drawn_twice.pdf|--truth ${_realtext}/drawn_twice.words.txt --formats txt,docx,rtf,pptx")
endif()

# Words drawn again without faking bold (a clip or invisible draw, the very same place, a shadow
# in another colour) come out once and upright in DOCX and RTF; copies a little off in the same
# colour make their word bold.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  foreach(_format docx rtf)
    add_test(NAME copy_bold_${_format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/text/check_copy_bold.py
                $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/realtext/drawn_copies.pdf
                ${PROJECT_SOURCE_DIR}/tests/data/realtext/drawn_copies.bold.txt --format ${_format})
    set_tests_properties(copy_bold_${_format} PROPERTIES
        LABELS "faults3;realtext;optimised" TIMEOUT 600)
  endforeach()
endif()

# A page of Arabic paragraphs and a page of Japanese text with Latin words in its lines stay one
# page each when LibreOffice lays out the DOCX, DOC and RTF; so do the pages of a real Arabic
# font sheet and of a real Japanese manual (copy_debian_pages.sh) whose narrowed lines wrapped,
# a real type sample page whose right-hand column of widely spaced lines made LibreOffice's
# column section taller than the page, and a line and a ruled table that reach below the page.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_pages_tests)
  foreach(_page arabic_page japanese_page arabic_sheet arabic_columns japanese_manual foot_line
      foot_table)
    foreach(_format docx doc rtf)
      add_test(NAME realtext_${_page}_${_format}
          COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/writers/docx/check_word_pages.py
                  $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/realtext/${_page}.pdf
                  --format ${_format})
      list(APPEND _pages_tests realtext_${_page}_${_format})
    endforeach()
  endforeach()
  set_tests_properties(${_pages_tests} PROPERTIES LABELS "realtext;optimised" TIMEOUT 900)
endif()
