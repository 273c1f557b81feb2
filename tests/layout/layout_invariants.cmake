set(_layout_random
    ${CMAKE_CURRENT_LIST_DIR}/random_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_invariants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_fuzz_driver.cpp)

paginor_test(layout_invariants_test LABELS layout flow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout_invariants_test.cpp ${_layout_random}
    DEPS paginor_layout)

# libFuzzer target over the layout pipelines; clang only.
option(PAGINOR_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
if(PAGINOR_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(paginor_layout PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(layout_pipelines_fuzzer
      ${CMAKE_CURRENT_LIST_DIR}/fuzz_layout_pipelines.cpp ${_layout_random})
  target_compile_options(layout_pipelines_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(layout_pipelines_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(layout_pipelines_fuzzer PRIVATE paginor_layout paginor_testkit)
elseif(PAGINOR_BUILD_FUZZERS)
  message(STATUS "PAGINOR_BUILD_FUZZERS needs clang; the layout fuzzer is not built")
endif()
