# Words a page draws in pieces a little apart stay whole, and a cell's text set right after
# the cell before stays apart; ogoneks and double acutes drawn as glyphs of their own join
# their letters: through pgconvert in every text format, read back by each format's real
# consumer (make_piece_fixtures.py).
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_check ${PROJECT_SOURCE_DIR}/tests/engine/text/check_drawn_letters.py)
  paginor_conversion_tests(pieces
      CHECK ${_check}
      LABEL words4 TIMEOUT 900 SEPARATOR " "
      CASES
      "run_pieces|words4/run_pieces.pdf|--formats txt,epub,docx,rtf,pptx"
      "cell_edge|words4/cell_edge.pdf|--formats txt,epub,docx,rtf,pptx"
      "ogoneks|words4/ogoneks.pdf|--formats txt,epub,docx,rtf,pptx"
      # A drop capital reads as the first letter of its word ("Once", "THIS" with a rest in
      # capitals), or as a word of its own where the page drew a blank after it ("A big"); a
      # slide's paragraph opens with it too.
      "drop_capital|layout/drop_capital.pdf|--formats txt,epub,docx,rtf,pptx"
      # Accented capitals ("É" "té", an E with an acute drawn over it) begin their word as
      # plain ones do, and "À" with a blank after it stays a word of its own.
      "initials|words4/initials.pdf|--formats txt,epub,docx,rtf,pptx"
      # Axis labels drawn as a staircase in one run stay apart: no number is glued to another.
      "axis_labels|words4/axis_labels.pdf|--formats txt,epub,docx,rtf,pptx")
  # In the C locale too: the program's locale is not the text's.
  set_tests_properties(pieces_initials PROPERTIES ENVIRONMENT "LC_ALL=C")
  # A paragraph of accents drawn as glyphs of their own, its lines justified with a wide blank
  # and broken at hyphens, stays one paragraph with each line's words in their order.
  paginor_conversion_tests(pieces
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_paragraph_phrases.py
      LABEL words4 TIMEOUT 900 SEPARATOR " "
      CASES "accent_paragraph|words4/accent_paragraph.pdf|--formats txt,epub,docx,rtf,pptx"
      # Each line of contents, a number after leaders at the margin, stays a line of its own.
      "contents_lines|words4/contents_lines.pdf|--formats txt,epub,docx,rtf,pptx"
      # A built-up fraction's numerator and denominator, of the text's size, each keep their
      # words in order: their lines are not read as one.
      "fraction_formula|words4/fraction_formula.pdf|--formats txt,epub,docx,rtf,pptx")
  set(_words4 ${PROJECT_SOURCE_DIR}/tests/data/words4)
  add_test(NAME pieces_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_words4}/make_piece_fixtures.py run_pieces.pdf run_pieces.truth.json
              cell_edge.pdf cell_edge.truth.json ogoneks.pdf ogoneks.truth.json
              accent_paragraph.pdf accent_paragraph.truth.json contents_lines.pdf
              contents_lines.truth.json initials.pdf initials.truth.json axis_labels.pdf
              axis_labels.truth.json)
  set_tests_properties(pieces_fixtures_made_by_script PROPERTIES LABELS "words4;tidy")
  add_test(NAME pieces_fraction_fixture_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_words4}/make_fraction_fixture.py fraction_formula.pdf
              fraction_formula.truth.json)
  set_tests_properties(pieces_fraction_fixture_made_by_script PROPERTIES LABELS "words4;tidy")
endif()

# Drop capitals seated in their paragraphs (the fixture's, the accented ones, and the Writer
# page's two set in a column of their own) keep their place when LibreOffice sets the Word and
# RTF files: their words stand as near the page's places as the slide's, whose lines they open.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  add_test(NAME pieces_drop_capital_word_offsets
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/writers/common/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/layout/drop_capital.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/words4/writer_scripts.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/words4/initials.pdf --pptx-most 3)
  set_tests_properties(pieces_drop_capital_word_offsets PROPERTIES
      LABELS "words4;optimised" TIMEOUT 900)
endif()

# A drop capital that begins its word and one that is a word of its own (the fixture's "A big",
# the accented page's "À la"): laid out by LibreOffice, every line of the Word and RTF files
# starts where the page's does, the first one beside the letter too, and wraps where it does.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  foreach(_case "drop_capital|layout/drop_capital.pdf" "initials|words4/initials.pdf")
    string(REPLACE "|" ";" _parts "${_case}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _pdf)
    add_test(NAME pieces_${_name}_line_starts
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/writers/common/check_line_starts.py
                $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/${_pdf} docx rtf)
    set_tests_properties(pieces_${_name}_line_starts PROPERTIES
        LABELS "words4;optimised" TIMEOUT 900)
  endforeach()
endif()
