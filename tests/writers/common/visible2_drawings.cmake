# Pages on which LibreOffice's flow of text and the page's drawings part ways
# (tests/data/visible2/make_visible2_fixtures.py: text down to near the page's bottom over
# drawings, pages of mixed sizes and turns, text between rules, a diagram whose arrowheads are
# pictures among filled boxes, condensed code lines in grey boxes, Japanese paragraphs;
# make_impress_slides.py: slides on one of LibreOffice Impress's own templates;
# copy_dblatex_pages.sh: small tables and code boxes of the DBLaTeX manual), converted to each
# format and laid out by LibreOffice: every page keeps its count, no character is hidden or off
# the fill it stands on, and what the source painted later stays on top. The RTF's and DOCX's
# words stand where the PDF has them, nearly as near as the PPTX's, and their lines break where
# the PDF's do (here also on the diagram of tests/data/visible, and the FOP manual's and
# ReportLab guide's pages, whose lines mix fonts).
if(TARGET pgconvert)
  set(visible2_sources)
  foreach(pdf near_bottom.pdf mixed_sizes.pdf text_over_rules.pdf picture_diagram.pdf
              impress_slides.pdf wrapped_code.pdf dblatex_pages.pdf japanese_lines.pdf)
    list(APPEND visible2_sources ${PROJECT_SOURCE_DIR}/tests/data/visible2/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible2_drawings_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${visible2_sources} --format ${format} --fills)
    set_tests_properties(visible2_drawings_${format} PROPERTIES
        LABELS "visible2;optimised" TIMEOUT 1800)
  endforeach()
  add_test(NAME visible2_word_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert>
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/near_bottom.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/impress_slides.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/mixed_sizes.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/text_over_rules.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/picture_diagram.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/wrapped_code.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/dblatex_pages.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible2/japanese_lines.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/visible/cluster_diagram.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/realdocs3/fop_manual.pdf
              ${PROJECT_SOURCE_DIR}/tests/data/realdocs/guide_tables.pdf)
  set_tests_properties(visible2_word_offsets PROPERTIES
      LABELS "visible2;optimised" TIMEOUT 1800)
endif()
