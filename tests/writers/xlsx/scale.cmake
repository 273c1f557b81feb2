# Spilled shared strings and border-mode CSV pages written as they come.
paginor_test(xlsx_scale_tests LABELS "scale;xlsx"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_scale_test.cpp
    DEPS paginor_writer_xlsx)
