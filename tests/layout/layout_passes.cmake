paginor_test(layout_passes_test LABELS layout
    LABELLED "visible2=OversizedLineOverAWiderLine|TallestAboveAndDeepestBelow"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rect_ops_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/line_merging_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/block_merging_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/paragraphs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/font_sizes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/column_sections_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/layout_pipelines_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text_decorations_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/graphics_grouping_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/beside_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/word_heights_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/run_gaps_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/formula_rows_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fraction_bars_test.cpp
    LABELLED "speed2=^WordHeight" "speed3=WordsTakeTheStableSortsOrder"
    "tables3=^RunGaps[.]" "visible4=^StackLines[.](TouchingLinesKeepThePagesBaselinePitch|ReflowedRunsStayEven)|^JoinSingleLineParagraphs[.]|^MergeOverlappingBlocks[.]LabelsOffTheLine|FormulaRows[.]|FractionBars[.]|RootBars[.]" "words4=^RunGaps[.]|^MergeLineWords[.]AnIndexUnder"
    DEPS paginor_layout)
