# Page capture and text: display list, text device, glyph names, fonts and text collection.
paginor_test(capture_tests LABELS capture;scale;realtext
    LABELLED "faults4=^CaptureOutOfMemory" "visible=MetricTwinsTakeTheRowOfTheirWindowsFamily"
             "faults5=^DecodeBudget" "visible2=DuplicateAndCoveredText"
             "faults6=^PaintBudget|^DecodeBudget.*Inline"
             "faults7=^PaintCost|^DecodeBudget.(APictureCountsOnce|PicturesCountWhat|AnAddressSpaceLimit)"
             "words3=ScriptsStayInTheirLineWithTheirRaise|ContinuesLineAcrossAScript"
             "words4=AStaircaseOfLabels|StackedHalvesOfAFraction|MirroredType3GlyphsHaveNoBaseline" "visible4=^Type3Em[.]"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/decode_budget_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/paint_budget_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/paint_cost_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/capture_state_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/capture_display_list_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/glyph_boxes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/engine_transform_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_device_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/type3_em_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_glyph_names_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_font_mapping_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_collection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/prepared_fonts_test.cpp
    LABELLED "speed2=^PreparedFonts" "speed3=WordsFontsAndOrder|^GlyphBoxes|^EngineTransform"
    DEPS paginor_engine)
target_include_directories(capture_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# pgdump prints the words of a LibreOffice fixture.
if(TARGET pgdump)
  add_test(NAME capture_pgdump_words
           COMMAND pgdump ${PROJECT_SOURCE_DIR}/tests/data/capture/office_styles.pdf --format txt)
  set_tests_properties(capture_pgdump_words PROPERTIES LABELS capture
      PASS_REGULAR_EXPRESSION "\"text\":\"jumps\",\"font\":\\{[^}]*\"bold\":true")
endif()

# Pages recorded and read while the engine's allocations fail, at every point of the page.
paginor_test(recording_memory_tests LABELS capture;faults4
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture/recording_memory_test.cpp
    DEPS paginor_engine)

# Pages recorded, captured and read while the C++ allocations fail at every point: the binary
# replaces operator new, so it holds these tests alone.
paginor_test(cpp_allocation_tests LABELS capture;faults5
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
            ${CMAKE_CURRENT_LIST_DIR}/capture/cpp_allocation_test.cpp
    DEPS paginor_engine)
target_include_directories(cpp_allocation_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
