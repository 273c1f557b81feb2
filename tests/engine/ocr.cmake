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
    DEPS paginor_engine)
target_include_directories(ocr_recognition_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
paginor_program_tessdata(ocr_recognition_tests)

# The engine's parallel work stays on the reading thread under a user's own OpenMP settings.
# The test asks the runtime for teams itself, which needs GCC's OpenMP: the runtime the engine
# uses.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  paginor_test(ocr_thread_tests LABELS "ocr;ocr_load"
      SOURCES
          ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_threads_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ocr/ocr_truth.cpp
      DEPS paginor_engine
      ENVIRONMENT "OMP_NUM_THREADS=8;OMP_THREAD_LIMIT=8")
  # The same runtime the engine module loads: the engine's one-thread setting reaches it.
  target_compile_options(ocr_thread_tests PRIVATE -fopenmp)
  target_link_options(ocr_thread_tests PRIVATE -fopenmp)
  target_include_directories(ocr_thread_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  paginor_program_tessdata(ocr_thread_tests)
endif()
