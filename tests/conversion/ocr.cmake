# OCR pages through page conversion and the job run, on the scanned fixtures.
paginor_test(ocr_conversion_tests LABELS "ocr;ocr_load"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ocr_conversion_test.cpp
        ${PROJECT_SOURCE_DIR}/tests/engine/ocr/ocr_truth.cpp
    DEPS paginor_worker paginor_testkit_worker_fakes)
target_include_directories(ocr_conversion_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/engine)
paginor_program_tessdata(ocr_conversion_tests)
