# Hostile page boxes through every render path, in bounded memory; one process per case, so
# each case's peak is its own.
paginor_test(hostile_pages_tests LABELS hostile
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/hostile_pages_test.cpp
    DEPS paginor_conversion)

# libFuzzer target over page conversion (PDF bytes in, pages out); clang only. The seeds are
# the test PDFs; tests/data/fuzz holds the PDF dictionary and the inputs that once failed.
if(PAGINOR_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(page_conversion_fuzzer ${CMAKE_CURRENT_LIST_DIR}/fuzz_page_conversion.cpp)
  target_compile_options(page_conversion_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(page_conversion_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(page_conversion_fuzzer PRIVATE paginor_conversion paginor_testkit)
  foreach(_layer paginor_conversion paginor_engine paginor_layout paginor_model paginor_util)
    target_compile_options(${_layer} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endif()
