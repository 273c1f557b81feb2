paginor_test(app_window_tests LABELS app TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/app_settings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/calyxo_dlg_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp paginor_testkit_slow_job)

paginor_test(app_process_tests LABELS "app;ocr_load" TIMEOUT 1800
    LABELLED "tidy=RunsHeadless|SigintEndsItToo|SigintIgnoredByTheStarter"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_start.cpp
        ${CMAKE_CURRENT_LIST_DIR}/paginor_process_test.cpp
    DEPS paginor_util)
add_dependencies(app_process_tests paginor)
