paginor_test(platform_measure_tests LABELS worker;realdocs;scale
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/qt_test_app.cpp
        ${CMAKE_CURRENT_LIST_DIR}/measure_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/line_height_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/kept_font_metrics_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/extent_table_test.cpp
    LABELLED "speed2=^MeasureLineHeight" "speed3=^KeptFontMetrics|TallestFont|^ExtentTable|^LineMetricsKept" "visible2=EastAsianTextIsMeasured" "visible4=SizeBetweenWholePoints"
    DEPS paginor_platform)

paginor_test(platform_settings_tests LABELS app
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/recording_ui_test.cpp
    DEPS paginor_platform paginor_testkit_ui paginor_testkit_qtapp)
