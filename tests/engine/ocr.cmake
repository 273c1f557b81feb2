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

paginor_test(ocr_conversion_tests LABELS ocr
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_conversion_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_truth.cpp
        ${CMAKE_CURRENT_LIST_DIR}/worker/worker_fakes.cpp
    DEPS paginor_worker
    ENVIRONMENT OMP_THREAD_LIMIT=1)
target_include_directories(ocr_conversion_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
paginor_program_tessdata(ocr_conversion_tests)

# The tools on a scanned page: pgdump's page model for plain text and Word, pgconvert's outputs
# (skipped while this build has no writer for the format), and a job whose language has no
# data.
if(TARGET pgdump AND TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_ocr_check ${PROJECT_SOURCE_DIR}/tests/data/ocr/check_ocr_words.py)
  foreach(_run "pgdump;eng;txt" "pgdump;eng;docx" "pgdump;deu;txt" "pgconvert;eng;txt"
               "pgconvert;eng;docx" "missing;fra;txt")
    list(GET _run 0 _mode)
    list(GET _run 1 _lang)
    list(GET _run 2 _format)
    set(_tool pgconvert)
    if(_mode STREQUAL "pgdump")
      set(_tool pgdump)
    endif()
    add_test(NAME ocr_${_mode}_${_lang}_${_format}
             COMMAND /usr/bin/python3 ${_ocr_check} ${_mode} $<TARGET_FILE:${_tool}> ${_lang}
                     ${_format})
    set_tests_properties(ocr_${_mode}_${_lang}_${_format} PROPERTIES
        LABELS ocr TIMEOUT 120 SKIP_RETURN_CODE 77 ENVIRONMENT OMP_THREAD_LIMIT=1)
  endforeach()
endif()
