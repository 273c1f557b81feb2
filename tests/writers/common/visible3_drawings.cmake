# Pages whose paint order and line pitch a word processor must keep, each as its maker writes it
# (tests/data/visible3/make_visible3_fixtures.py: a matplotlib chart whose translucent legend box
# lies under its labels, a Chromium print of 35 code lines over a grey box with a white label on
# a button at its foot, a Calc printout of 48 rows, a mixed-size PDF whose matplotlib chart page
# has a source line at its foot and a legend box under its labels (also after a page with a box
# under its text), a one-page chart whose source line stands at its foot, Writer's resume
# template in two columns whose first opens lower, pictures painted over filled shapes, also on
# a page full to its foot, a form filled in Writer whose check boxes stand before their labels,
# exported with its fields and flattened), converted to each format and laid out by
# LibreOffice: every page keeps its count, no word is printed over another, no character is
# hidden or left on a background of its own colour, what the source painted later stays on top (a picture over a
# shape painted before it too), and the RTF's and DOCX's lines keep the page's pitch, their words
# nearly as near to where the PDF has them as the PPTX's.
if(TARGET pgconvert)
  set(visible3_sources)
  foreach(pdf legend_chart.pdf code_block.pdf plain_rows.pdf chart_page.pdf chart_after_shade.pdf
              chart_source.pdf writer_resume.pdf picture_over_fill.pdf picture_at_foot.pdf
              filled_form.pdf flat_form.pdf)
    list(APPEND visible3_sources ${PROJECT_SOURCE_DIR}/tests/data/visible3/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible3_overprinted_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_overprinted_words.py
                $<TARGET_FILE:pgconvert> ${visible3_sources} --format ${format})
    set_tests_properties(visible3_overprinted_${format} PROPERTIES
        LABELS "visible3;optimised" TIMEOUT 1800)
  endforeach()
  # The flattened form's boxes are black squares under white ones a point smaller: their thin
  # frames, which any rendering covers a little more of, are left out of the fills' measure.
  set(visible3_drawn_sources ${visible3_sources})
  list(REMOVE_ITEM visible3_drawn_sources ${PROJECT_SOURCE_DIR}/tests/data/visible3/flat_form.pdf)
  foreach(format docx rtf doc pptx)
    add_test(NAME visible3_drawings_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${visible3_drawn_sources} --format ${format} --fills)
    set_tests_properties(visible3_drawings_${format} PROPERTIES
        LABELS "visible3;optimised" TIMEOUT 1800)
  endforeach()
  add_test(NAME visible3_word_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${visible3_sources})
  set_tests_properties(visible3_word_offsets PROPERTIES LABELS "visible3;optimised" TIMEOUT 1800)
endif()
