# How far the word processors' files raise a script for LibreOffice to raise it as the page does.
paginor_test(written_raise_test LABELS "visible4;docx;rtf"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/written_raise_test.cpp
    DEPS paginor_writers_common)
