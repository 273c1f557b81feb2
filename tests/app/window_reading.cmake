# The window while a dropped file is read through slowly (it answers, shows the file, and
# closes at once), and under a file-size limit's signal.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_slow_import_tests LABELS "app;faults5" TIMEOUT 600
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/slow_import_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_slow_import_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

paginor_test(app_window_limits_tests LABELS "app;faults5" TIMEOUT 540
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_start.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window_limits_test.cpp
    DEPS paginor_util)
add_dependencies(app_window_limits_tests paginor-window)
