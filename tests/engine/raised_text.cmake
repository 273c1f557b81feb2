# A paragraph set as TeX sets exponents, subscripts and footnote marks (make_raised_fixtures.py)
# through pgconvert, read by the outputs' real consumers: every script keeps its place above or
# below its line in each format, no mark leaves its sentence, and LibreOffice lays the office
# outputs out with their lines where the page has them.
if(TARGET pgconvert)
  paginor_conversion_tests(raised
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_raised_text.py
      LABEL words3 TIMEOUT 900 SEPARATOR " "
      CASES
      "scripts|words3/raised_text.pdf|--formats txt,epub,docx,rtf,pptx")
endif()
if(EXISTS /usr/bin/python3)
  # The fixture and its truth are what their script writes.
  set(_words3 ${PROJECT_SOURCE_DIR}/tests/data/words3)
  add_test(NAME raised_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_words3}/make_raised_fixtures.py raised_text.pdf raised_text.truth.json)
  set_tests_properties(raised_fixture_made_by_script PROPERTIES LABELS "words3;tidy")
endif()
