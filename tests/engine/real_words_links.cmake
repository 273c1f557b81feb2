# Words and links of real PDFs: tight word gaps, narrow blanks and link rectangles tighter than
# their words, in the engine and through pgconvert in the outputs' real consumers.
paginor_test(real_words_links_tests LABELS realdocs capture
    LABELLED "words2=LeaveNoRoom|UpsideDown"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/word_blanks_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/links/link_cover_test.cpp
    DEPS paginor_engine)
target_include_directories(real_words_links_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_realdocs ${PROJECT_SOURCE_DIR}/tests/data/realdocs)
  set(_writers ${PROJECT_SOURCE_DIR}/tests/writers)
  add_test(NAME realdocs_justified_words
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/text/check_word_blanks.py
              $<TARGET_FILE:pgconvert> ${_realdocs}/justified.pdf --formats txt,csv,xlsx,pptx,epub)
  add_test(NAME realdocs_narrow_space_words
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/text/check_word_blanks.py
              $<TARGET_FILE:pgconvert> ${_realdocs}/narrow_space.pdf
              --truth ${_realdocs}/narrow_space.words.txt
              --formats txt,csv,xlsx,docx,pptx,epub,rtf)
  add_test(NAME realdocs_justified_docx
      COMMAND /usr/bin/python3 ${_writers}/docx/check_docx_conversion.py
              $<TARGET_FILE:pgconvert> ${_realdocs}/justified.pdf)
  add_test(NAME realdocs_tight_links_docx
      COMMAND /usr/bin/python3 ${_writers}/docx/check_docx_conversion.py
              $<TARGET_FILE:pgconvert> ${_realdocs}/tight_links.pdf
              --web http://www.example.org/ --page-links)
  add_test(NAME realdocs_tight_links_epub
      COMMAND /usr/bin/python3 ${_writers}/epub/check_epub_conversion.py
              $<TARGET_FILE:pgconvert> ${_realdocs}/tight_links.pdf
              --web http://www.example.org/ --page-link 1:2)
  # The fixtures and the words' truth are what their script writes.
  add_test(NAME realdocs_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_realdocs}/make_fixtures.py justified.pdf narrow_space.pdf tight_links.pdf
              narrow_space.words.txt)
  set_tests_properties(realdocs_fixtures_made_by_script PROPERTIES LABELS "realdocs;tidy")
  # Two tightly justified pages of a real manual stay two pages in LibreOffice's layout.
  set(_manual_tests)
  foreach(_format docx doc rtf)
    add_test(NAME realdocs_manual_pages_${_format}
        COMMAND /usr/bin/python3 ${_writers}/docx/check_word_pages.py $<TARGET_FILE:pgconvert>
                ${_realdocs}/manual_pages.pdf --format ${_format})
    list(APPEND _manual_tests realdocs_manual_pages_${_format})
  endforeach()
  set_tests_properties(realdocs_justified_words realdocs_narrow_space_words
      realdocs_justified_docx realdocs_tight_links_docx realdocs_tight_links_epub
      ${_manual_tests}
      PROPERTIES LABELS "realdocs;optimised" TIMEOUT 900)
  # Their office outputs are laid out in one LibreOffice run.
  set_property(TEST realdocs_justified_words realdocs_narrow_space_words APPEND PROPERTY
      LABELS citime)
endif()
