# The main window's skinned frame and controls through the window: layout by size, the size
# grip, maximise and restore, the window's shape, the radio pair, the preview's skinned bars,
# and a screenshot with pixel probes kept with the test output.
paginor_test(app_skin_window_tests LABELS controls TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/skin_window_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_skin_window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
