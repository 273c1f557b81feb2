# Page conversion end to end: the passes each output format runs, on LibreOffice fixtures.
paginor_test(layout_convert_tests LABELS layout LABELLED "words4=DropCapitalOpensItsLineOnSlides|DropCapitalReachesTheTextBesideIt"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout_convert_test.cpp
    DEPS paginor_conversion)
target_include_directories(layout_convert_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

paginor_test(page_passes_tests LABELS layout
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_passes_test.cpp
    DEPS paginor_conversion)

# Page conversion and the page builds on capture and graphics fixtures.
paginor_test(capture_convert_tests LABELS capture LABELLED "words3=ClippedTextIsCut"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture_convert_test.cpp
    DEPS paginor_conversion)
target_include_directories(capture_convert_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

paginor_test(graphics_pages_tests LABELS graphics
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pages_test.cpp
    DEPS paginor_conversion)

paginor_test(graphics_convert_tests LABELS graphics
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics_convert_test.cpp
    DEPS paginor_conversion)

# The ruled-table fixtures through pgdump, as Word, PowerPoint and Excel (tables by borders)
# jobs: rows, columns, spans, cell texts, shaded fills, and no rule left among the drawings.
if(TARGET pgdump AND EXISTS /usr/bin/python3)
  foreach(_job "docx" "pptx" "xlsx;--table-method;1")
    list(GET _job 0 _format)
    add_test(NAME tables_pgdump_${_format}
             COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/data/tables/compare_tables.py
                     $<TARGET_FILE:pgdump> --format ${_job})
    set_tests_properties(tables_pgdump_${_format} PROPERTIES LABELS "tables;optimised" TIMEOUT 360)
  endforeach()
endif()
