# The long passes of layout stop for a cancel and leave the page whole.
paginor_test(layout_stop_tests LABELS bounded2
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/table_test_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/layout_stop_test.cpp
    DEPS paginor_layout)
