# Paths of one paint joined into one shape for DOCX and RTF, never past a drawing of another
# colour that covers them.
paginor_test(path_batches_test LABELS "docx;rtf;realdocs3"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/path_batches_test.cpp
    DEPS paginor_writers_common)
