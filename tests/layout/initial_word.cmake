# A big initial reads as the first letter of the word set beside it, or as a word of its own.
paginor_test(initial_word_test LABELS layout
    LABELLED "words4=^InitialStartsWord[.]"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/initial_word_test.cpp
    DEPS paginor_layout)
