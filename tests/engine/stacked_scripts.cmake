# A page of stacked indices, fractions, charges and lines holding a glyph larger than their text
# (make_stacked_fixtures.py), and a Writer page of office scripts, text that is no script and a
# drop capital (make_writer_fixture.py), through pgconvert, read back by the outputs' real consumers: each
# script whole and raised or lowered as the page sets it, a stack read one part after the
# other from the top, no full-size word raised.
if(TARGET pgconvert)
  paginor_conversion_tests(stacked
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_stacked_scripts.py
      LABEL words4 TIMEOUT 900 SEPARATOR " "
      CASES
      "scripts|words4/stacked_scripts.pdf|--formats txt,epub,docx,rtf,pptx"
      "office_page|words4/writer_scripts.pdf|--formats txt,epub,docx,rtf,pptx")
endif()
if(EXISTS /usr/bin/python3)
  # The fixture and its truth are what their script writes.
  set(_words4 ${PROJECT_SOURCE_DIR}/tests/data/words4)
  add_test(NAME stacked_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_words4}/make_stacked_fixtures.py stacked_scripts.pdf stacked_scripts.truth.json)
  set_tests_properties(stacked_fixture_made_by_script PROPERTIES LABELS "words4;tidy")
endif()
