# OCR: filling the page model from recognised words, the language-data rule, and recognition
# of the scanned fixtures (English, French, German) with the program folder's tessdata/.
paginor_test(ocr_fill_tests LABELS ocr
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_page_fill_test.cpp
    DEPS paginor_ocr)

paginor_test(ocr_recognition_tests LABELS ocr
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_data_path_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_recognition_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_truth.cpp
    DEPS paginor_engine
    # One engine thread per test: its threads spin against each other when tests run side by
    # side, which makes a page several times slower.
    ENVIRONMENT OMP_THREAD_LIMIT=1)
target_include_directories(ocr_recognition_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
paginor_program_tessdata(ocr_recognition_tests)
