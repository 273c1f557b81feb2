# The RTF writer on pages built with the test kit and the fake measure.
paginor_test(rtf_writer_tests LABELS rtf
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/rtf_check.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_runs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_sections_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_tables_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_shapes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_ocr_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_writer_test.cpp
    DEPS paginor_writer_rtf paginor_util)
