# OCR pages through page conversion and the job run, on the scanned fixtures.
paginor_test(ocr_conversion_tests LABELS ocr
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ocr_conversion_test.cpp
        ${PROJECT_SOURCE_DIR}/tests/engine/ocr/ocr_truth.cpp
        ${PROJECT_SOURCE_DIR}/tests/worker/worker_fakes.cpp
    DEPS paginor_worker
    # One engine thread per test: its threads spin against each other when tests run side by
    # side, which makes a page several times slower.
    ENVIRONMENT OMP_THREAD_LIMIT=1)
target_include_directories(ocr_conversion_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/engine)
paginor_program_tessdata(ocr_conversion_tests)
