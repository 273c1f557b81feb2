# Pages that ask for unbounded work (fixtures made by tests/data/bounded/make_fixtures.py):
# bounded per page, stoppable from another thread, ordinary pages far below the budget. Whole
# pages of every fixture through every path run in the optimised build (most of their time is
# spent where the sanitizers add nothing: the recording of their page's drawing is checked under
# them by BoundedRecording).
paginor_test(bounded_pages_tests LABELS bounded TIMEOUT 1800 COST 25
    LABELLED "tidy=^StoppedPages" "optimised=^Files/BoundedPages" "citime=^Files/BoundedPages"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bounded_pages_test.cpp
    DEPS paginor_conversion)
