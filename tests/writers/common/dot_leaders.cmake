# Dotted leaders of contents pages as one text in DOCX and RTF, their spacing kept.
paginor_test(dot_leaders_test LABELS "docx;rtf;realdocs3"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dot_leaders_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../rtf/rtf_check.cpp
    DEPS paginor_writer_docx paginor_writer_rtf paginor_writers_common paginor_util)
