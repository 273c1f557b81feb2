# The page tree loaded once per document.
paginor_test(page_tree_tests LABELS scale
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/document/page_tree_test.cpp
    DEPS paginor_engine)
