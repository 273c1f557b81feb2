# Tables from ruling lines: detection, grids, cell text, borders and fills, consumed rules,
# and the preview's table editing.
paginor_test(table_tests LABELS tables LABELLED "visible=LineCrossingABorder"
    "visible2=AMarkInsideKeepsTheFillItStandsOn|AGridAPlottedCurveCrossesIsAChart"
    "visible3=TheShadeStandsOnlyForBoxesOfItsColourInTheTable"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/table_test_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_ruling_lines_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_grid_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_cell_borders_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_cell_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_consumed_rulings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_detection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_editing_test.cpp
    DEPS paginor_layout)
