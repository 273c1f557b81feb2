# In-memory PDF files (standard library only), shared by the tests and the benchmarks.
include_guard(GLOBAL)
add_library(paginor_testpdf STATIC ${CMAKE_CURRENT_LIST_DIR}/pdf_assembly.cpp)
target_include_directories(paginor_testpdf PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
