# The proportional line spacing the Word and RTF writers write, as LibreOffice reads it back.
paginor_test(line_proportion_test LABELS "visible4;docx;rtf"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_proportion_test.cpp
    DEPS paginor_writers_common)
