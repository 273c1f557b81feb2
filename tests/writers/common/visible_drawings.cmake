# Pages whose text lies on drawings and whose drawings lie on each other (make_visible_fixtures.sh:
# a listing on a shaded box over pages, notes and code blocks with buttons, a slide of coloured
# panels, a table tinted under its text and pictures, a diagram's arrows over filled clusters),
# and the test PDFs that draw fills under their text, converted to each format with shapes and
# laid out by LibreOffice in one run a format: every page keeps its count, no character the
# source shows is hidden or left on a background of its own colour, text keeps the fills it
# stands on, and what the source painted later stays on top.
if(TARGET pgconvert)
  set(visible_sources)
  foreach(pdf visible/listing_pages.pdf visible/notes_code.pdf visible/panels_slide.pdf
              visible/filled_table.pdf visible/cluster_diagram.pdf realdocs/guide_tables.pdf
              realdocs3/fop_manual.pdf realdocs3/weasyprint_page.pdf realdocs3/guide_contents.pdf
              realdocs3/rules_page.pdf tables/table_merged_shaded.pdf layout/decorations.pdf)
    list(APPEND visible_sources ${PROJECT_SOURCE_DIR}/tests/data/${pdf})
  endforeach()
  foreach(format docx rtf doc pptx)
    add_test(NAME visible_drawings_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${visible_sources} --format ${format} --fills)
    set_tests_properties(visible_drawings_${format} PROPERTIES
        LABELS "visible;optimised" TIMEOUT 1800)
  endforeach()
endif()
