# A display formula of two rows of built-up fractions between two lines of text, drawn in the
# typesetter's order so that the pen runs from each denominator up to the next numerator, in a
# face whose boxes overlap from row to row (tests/data/visible4/make_formula_fixtures.py): laid
# out by LibreOffice, every numerator, the formula's line and every denominator stand on the
# page's baselines at its places in the RTF and the DOCX, and on the slide.
if(TARGET pgconvert)
  set(formula_rows ${PROJECT_SOURCE_DIR}/tests/data/visible4/formula_rows.pdf)
  add_test(NAME visible4_formula_row_places
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
              $<TARGET_FILE:pgconvert> ${formula_rows} rtf docx --most 1.5)
  # The slide sets the face's text lines 2.2 pt low, its rows as well.
  add_test(NAME visible4_formula_row_slide_places
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
              $<TARGET_FILE:pgconvert> ${formula_rows} pptx --most 3)
  set_tests_properties(visible4_formula_row_places PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
  set_tests_properties(visible4_formula_row_slide_places PROPERTIES
      LABELS "visible4;pptx;optimised" TIMEOUT 1800)
  # The formulas of the fraction fixtures, their halves 0.55 and 0.68 of their size off the
  # formula's line (tests/data/visible4/make_visible4_fixtures.py).
  foreach(fixture fraction_lines wide_fraction_lines)
    add_test(NAME visible4_${fixture}_flow_places
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_places.py
                $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/${fixture}.pdf
                rtf docx --most 1.5)
    set_tests_properties(visible4_${fixture}_flow_places PROPERTIES
        LABELS "visible4;optimised" TIMEOUT 1800)
  endforeach()
endif()
# Built-up fractions in a display formula and in a line of text, between a line with an
# underlined word and one with a struck word, and a root of 5 (make_formula_fixtures.py): laid
# out by LibreOffice, each fraction keeps its bar between numerator and denominator, neither of
# them underlined nor struck, the two words keep their decorations, and the root keeps its bar
# over the 5, not struck; on the slide, which has no decorations, the bars are drawn.
if(TARGET pgconvert)
  set(fraction_bars ${PROJECT_SOURCE_DIR}/tests/data/visible4/fraction_bars.pdf)
  set(fraction_bar_pairs --fraction 17/64 --fraction a+b/23c --fraction 41/96 --fraction 3/8)
  add_test(NAME visible4_fraction_bars
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_fraction_bars.py
              $<TARGET_FILE:pgconvert> ${fraction_bars} rtf docx ${fraction_bar_pairs}
              --underlined underlined --struck struck --overlined √5)
  add_test(NAME visible4_fraction_bars_slide
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_fraction_bars.py
              $<TARGET_FILE:pgconvert> ${fraction_bars} pptx ${fraction_bar_pairs})
  set_tests_properties(visible4_fraction_bars PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
  set_tests_properties(visible4_fraction_bars_slide PROPERTIES
      LABELS "visible4;pptx;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_formula_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_formula_fixtures.py formula_rows.pdf
              fraction_bars.pdf)
  set_tests_properties(visible4_formula_fixtures_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
