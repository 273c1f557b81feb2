# A failed row of the file list: its reason shown whole, never drawn or pointed at as a link.
paginor_test(failed_row_tests LABELS faults2 TIMEOUT 360
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/failed_row_test.cpp
    DEPS paginor_controls paginor_testkit_qtapp)
