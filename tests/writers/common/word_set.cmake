# The set of a document's words that tells which hyphens of broken words go.
paginor_test(word_set_test LABELS "speed3;epub;docx"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/word_set_test.cpp
    DEPS paginor_writers_common)
