# Pages whose lines a word processor must set where the page has them
# (tests/data/visible4/make_visible4_fixtures.py, make_grid_printout.py, copy_dblatex_pages.sh
# and make_docs_page.sh): lines that run past the page's right edge, a letter cut in half there
# (a page of lines down to a footer logo, and two pages of a DocBook manual whose lines hold
# words in two fonts set tight), an A0 poster of two-column sections filled to its foot, a Calc
# printout whose header cell the next cell cuts through a letter, a formula line with stacked
# scripts between lines of text, a plot whose slanted axis sets its labels a stair apart, and
# documentation pages whose code blocks carry small dark buttons with white labels at their
# right ends (one drawn, one printed by a web engine over two pages). Converted to each format and laid out by LibreOffice: every page keeps its count, no
# character is hidden or left on a background of its colour, no word is printed over another,
# the RTF's and DOCX's words stand nearly as near to the PDF's places as the PPTX's, and the
# PPTX's near them (a cell that wraps its cut word moves every row under it).
if(TARGET pgconvert)
  set(visible4_sources)
  foreach(pdf edge_line.pdf edge_pages.pdf grid_printout.pdf stacked_scripts.pdf
              poster_columns.pdf copy_buttons.pdf docs_page.pdf stair_labels.pdf)
    list(APPEND visible4_sources ${PROJECT_SOURCE_DIR}/tests/data/visible4/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible4_lines_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${visible4_sources} --format ${format} --fills --overprint)
    set_tests_properties(visible4_lines_${format} PROPERTIES
        LABELS "visible4;optimised" TIMEOUT 1800)
  endforeach()
  add_test(NAME visible4_word_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${visible4_sources} --pptx-most 3)
  set_tests_properties(visible4_word_offsets PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
  # Calc printouts of ruled grids: the Word formats set every cell's line on the PDF's baseline
  # (a page's drawings must not stand in a paragraph that pushes its flow down).
  add_test(NAME visible4_cell_baselines
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/grid_printout.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/columns/clipped_cells.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/columns/plain_rows.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/sheets/grid_sheet.pdf --flow-most 0.7)
  set_tests_properties(visible4_cell_baselines PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
  # Remarks wrapped onto two lines set solid keep their pitch (LibreOffice sets Carlito a little
  # lower than Calc prints it in both Word formats: 0.6-0.8 pt).
  add_test(NAME visible4_wrapped_cells
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/visible4/wrapped_cells.pdf
              --flow-most 1.0)
  set_tests_properties(visible4_wrapped_cells PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
# A display formula of built-up fractions between lines of text (tests/data/visible4/
# make_visible4_fixtures.py): the slide sets each numerator, bar line and denominator where the
# page has it, laid out by LibreOffice no word is printed over another and the words stand near
# the page's places.
if(TARGET pgconvert)
  set(fraction_lines ${PROJECT_SOURCE_DIR}/tests/data/visible4/fraction_lines.pdf)
  add_test(NAME visible4_fraction_lines_pptx
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
              $<TARGET_FILE:pgconvert> ${fraction_lines} --format pptx --fills --overprint)
  add_test(NAME visible4_fraction_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${fraction_lines} --pptx-most 1.5)
  set_tests_properties(visible4_fraction_lines_pptx visible4_fraction_offsets
      PROPERTIES LABELS "visible4;pptx;optimised" TIMEOUT 1800)
  # The same formula, its numerators and denominators 0.68 of their size off its line: a
  # fraction's numerator and denominator keep their heights against the line of text above,
  # and are not read as one number.
  set(wide_fractions ${PROJECT_SOURCE_DIR}/tests/data/visible4/wide_fraction_lines.pdf)
  add_test(NAME visible4_wide_fraction_lines_pptx
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
              $<TARGET_FILE:pgconvert> ${wide_fractions} --format pptx --fills --overprint)
  add_test(NAME visible4_wide_fraction_heights
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_script_lines.py
              $<TARGET_FILE:pgconvert> ${wide_fractions} --format pptx
              --pair 1:2@169.6@167:charlie4 --pair 1:1@207.9@153:charlie4)
  set_tests_properties(visible4_wide_fraction_lines_pptx visible4_wide_fraction_heights
      PROPERTIES LABELS "visible4;pptx;optimised" TIMEOUT 1800)
endif()
if(EXISTS /usr/bin/python3)
  # The fixtures are what their script writes (the Calc printout, which LibreOffice does not
  # print byte for byte alike twice, is not compared).
  add_test(NAME visible4_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_visible4_fixtures.py
              edge_line.pdf poster_columns.pdf stacked_scripts.pdf copy_buttons.pdf
              stair_labels.pdf fraction_lines.pdf wide_fraction_lines.pdf)
  set_tests_properties(visible4_fixtures_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
