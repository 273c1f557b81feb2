# The preview's page column, bitmaps and byte-capped store.
add_library(paginor_preview_testpdf STATIC ${CMAKE_CURRENT_LIST_DIR}/preview_pdf.cpp)
target_include_directories(paginor_preview_testpdf PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(paginor_preview_testpdf PUBLIC paginor_testpdf)

paginor_test(preview_core_tests LABELS preview TIMEOUT 360
    LABELLED "citime=^PageBitmap[.]SolidCopiesClipLikeBitmapCopies$"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/page_bitmap_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bitmap_store_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_bitmap_cache_test.cpp
    DEPS paginor_preview_core paginor_preview_testpdf)

# The render thread; CI runs these under ThreadSanitizer too.
paginor_test(preview_thread_tests LABELS preview threads TIMEOUT 360
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_render_thread_test.cpp
    DEPS paginor_preview_core paginor_preview_testpdf)

# The table-detection thread; CI runs these under ThreadSanitizer too.
paginor_test(detect_runner_tests LABELS areas threads TIMEOUT 180
    LABELLED "faults4=^DetectTableRunner.APageThatFails"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/detect_table_runner_test.cpp
    DEPS paginor_preview_core)
