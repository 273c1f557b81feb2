# Border-mode spreadsheet jobs through the real writers: no page kept, sheets written per page.
paginor_test(worker_scale_tests LABELS "scale;worker" LABELLED "tidy=^BorderSheetJobs"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/worker_scale_test.cpp
    DEPS paginor_worker paginor_testkit_worker_fakes)
