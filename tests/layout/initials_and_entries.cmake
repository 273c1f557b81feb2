# A big initial read as the first letter of the word set beside it or as a word of its own, and
# contents entries whose page numbers the page set far from them.
paginor_test(initial_word_test LABELS layout
    LABELLED "words4=^InitialStartsWord[.]"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/initial_word_test.cpp
    DEPS paginor_layout)

# A slide's drop capital opens the line it begins, which stands as a paragraph of its own.
paginor_test(slide_initials_test LABELS layout words4
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/slide_initials_test.cpp
    DEPS paginor_layout)

# A far page number joins its entry.
paginor_test(entry_numbers_test LABELS layout
    LABELLED "words4=^JoinEntryNumbers[.]"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/entry_numbers_test.cpp
    DEPS paginor_layout)
