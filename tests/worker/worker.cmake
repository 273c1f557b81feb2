paginor_test(worker_tests LABELS worker bounded
    LABELLED "faults3=^(JobRunTest.(OneStopRequest|PagesAndWritersAreHanded)|JobOutputMessages)"
             "faults4=^(WorkerThreadTest.AJobQueuedJustAfterACancelRuns|JobRunTest.(WhatAPageConversionThrows|AJobOfUnreadPagesNamesMemory))"
             "faults5=^WorkerThreadTest.(AJobQueuedJustAfterACancelRuns|ACancelLeavesManyPageFiles)"
             "speed3=^JobRunTest.ADocument(ItsOwnerOpened|OpenedForAnother)"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/worker_job_run_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/worker_thread_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/worker_editable_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/worker_job_builder_test.cpp
    DEPS paginor_worker paginor_testkit_worker_fakes)
# OCR jobs load the engine module from the test's folder before their (recorded) pages.
paginor_program_ocr_module(worker_tests)

# The seams between job run, conversion, writers and preview; also run under ThreadSanitizer.
paginor_test(seams_tests LABELS seams
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/seams_test.cpp
    DEPS paginor_worker paginor_testkit_worker_fakes)
