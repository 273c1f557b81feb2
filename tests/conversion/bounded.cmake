# Pages that ask for unbounded work (fixtures made by tests/data/bounded/make_fixtures.py):
# bounded per page, stoppable from another thread, ordinary pages far below the budget.
paginor_test(bounded_pages_tests LABELS bounded TIMEOUT 1800 LABELLED "tidy=^StoppedPages" COST 25
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bounded_pages_test.cpp
    DEPS paginor_conversion)
