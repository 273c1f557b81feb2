paginor_test(app_core_tests LABELS app
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/pdf_file_item_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pdf_file_list_test.cpp
    DEPS paginor_app_core)

# Shutdown of the worker thread; CI runs these under ThreadSanitizer too.
paginor_test(app_core_thread_tests LABELS app threads TIMEOUT 180
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/calyxo_core_test.cpp
    DEPS paginor_app_core paginor_testkit_slow_job)

# Table detection, analysis and layout copies of a file item.
paginor_test(app_core_area_tests LABELS areas TIMEOUT 360
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf_file_item_tables_test.cpp
    DEPS paginor_app_core)

# Marked table areas a batch would leave unused.
paginor_test(app_core_window4_tests LABELS window4
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ignored_table_areas_test.cpp
    DEPS paginor_app_core)
