# Unmapped glyph names through the text device.
paginor_test(engine_conformance_test LABELS "capture;conformance"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_unmapped_glyphs_test.cpp
    DEPS paginor_engine)
target_include_directories(engine_conformance_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
