# The page raster kept from page to page by a converter.
paginor_test(raster_reuse_tests LABELS scale
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raster_reuse_test.cpp
    DEPS paginor_conversion)
target_include_directories(raster_reuse_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The capture raster painted only for pages whose pictures are cut from it.
paginor_test(capture_paint_tests LABELS "graphics;speed2"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture_paint_test.cpp
    DEPS paginor_conversion)
target_include_directories(capture_paint_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
