# Draw-device capture, graphics records, JPEG writing and links.
set(GRAPHICS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})

paginor_test(graphics_capture_tests LABELS graphics LABELLED "visible=DashArraysAreReadAsLongAsOnThePage"
    "faults6=^GraphicsRecords.APageAskedToStop"
    "visible2=TranslucentFillsAreMarkedAsSuch"
    "words3=GlyphHiddenByTheClip|GlyphsAreReportedNotPaintedInTheCapturePass"
    "words4=AGlyphWhoseMiddleIsPastThePageEdge"
    SOURCES
        ${GRAPHICS_TEST_DIR}/capture/graphics_bench.cpp
        ${GRAPHICS_TEST_DIR}/capture/graphics_capture_test.cpp
        ${GRAPHICS_TEST_DIR}/capture/graphics_records_test.cpp
    DEPS paginor_engine)
target_include_directories(graphics_capture_tests PRIVATE ${GRAPHICS_TEST_DIR}/capture)

paginor_test(jpeg_writer_tests LABELS graphics
    SOURCES ${GRAPHICS_TEST_DIR}/images/jpeg_writer_test.cpp
    DEPS paginor_engine)

paginor_test(links_tests LABELS graphics LABELLED "realdocs3=^LinksUri"
    SOURCES
        ${GRAPHICS_TEST_DIR}/capture_pdf.cpp
        ${GRAPHICS_TEST_DIR}/links/links_test.cpp
    DEPS paginor_engine)
target_include_directories(links_tests PRIVATE ${GRAPHICS_TEST_DIR})
