# Tables from the arrangement of the text: bands and rows, structure rulings, the individual-
# data grid, the detection drivers with these builders, and the table passes over random pages.
paginor_test(structure_tests LABELS structure
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/table_test_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_test_util.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_bands_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_rulings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/individual_grid_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_detection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_invariants_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/random_page.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_invariants.cpp
    DEPS paginor_layout)
