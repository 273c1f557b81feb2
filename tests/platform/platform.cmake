paginor_test(platform_measure_tests LABELS worker
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/qt_test_app.cpp
        ${CMAKE_CURRENT_LIST_DIR}/measure_text_test.cpp
    DEPS paginor_platform)
