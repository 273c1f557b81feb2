# The window as a user meets it: a marked table analysed as pgdump analyses it, the rotate
# pictures, the page total and failed opens told (drops answered before their notices: with the
# file list's drop tests).
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_window_mends_tests LABELS window3 TIMEOUT 360
    LABELLED "faults4=^SelectedAndAll/AnalysisOutOfMemory"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/area_analysis_window_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rotate_pictures_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_total_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/open_failure_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_window_mends_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
