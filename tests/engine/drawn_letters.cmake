# Letters the reader sees whole: accents drawn as glyphs of their own over or under a letter
# are that letter's precomposed character, and a glyph a clip cuts through is kept whole.
# A run in another font or size than the run before it parts no word by its small gap.
paginor_test(drawn_letters_tests LABELS capture;words3
    LABELLED "words4=^AccentLetters[.]|^DrawnAccents[.]LeaveNoGapInTheSpanIds|^DrawnAccents[.]ASpanAnAccentOpens"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/drawn_accents_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/clipped_words_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/run_faces_test.cpp
    DEPS paginor_engine)
target_include_directories(drawn_letters_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The same through pgconvert in every text format, read back by each format's real consumer
# (make_letter_fixtures.py).
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  paginor_conversion_tests(letters
      CHECK ${CMAKE_CURRENT_LIST_DIR}/text/check_drawn_letters.py
      LABEL words3 TIMEOUT 900 SEPARATOR " "
      CASES
      "drawn_accents|visible/drawn_accents.pdf|--formats txt,epub,docx,rtf,pptx"
      "clipped_cell|visible/clipped_cell.pdf|--formats txt,epub,docx,rtf,pptx")
  set(_visible ${PROJECT_SOURCE_DIR}/tests/data/visible)
  add_test(NAME letters_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_visible}/make_letter_fixtures.py drawn_accents.pdf drawn_accents.truth.json
              clipped_cell.pdf clipped_cell.truth.json)
  set_tests_properties(letters_fixtures_made_by_script PROPERTIES LABELS "words3;tidy")
endif()
