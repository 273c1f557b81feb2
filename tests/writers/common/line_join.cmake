# Words broken at a line's end: the word they make whole, and which hyphens a document drops.
paginor_test(line_join_test LABELS "epub;docx;visible" LABELLED "words2=GoesOnlyBetweenTwoLetters" "speed3=WordMetAgain"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_join_test.cpp
    DEPS paginor_writers_common)
