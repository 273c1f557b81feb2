# The preview in the main window: services, scrolling, pictures, the byte cap and the preview
# beside a running batch.
paginor_test(preview_window_tests LABELS preview TIMEOUT 540
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/preview_services_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_scrolling_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_pictures_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp paginor_preview_testpdf paginor_testkit_slow_job paginor_testkit_preview_window)
target_include_directories(preview_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)

# The area editor by mouse, its tools and notices, and the table-detection window.
paginor_test(area_editor_tests LABELS areas TIMEOUT 720
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/area_editor_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/detect_table_dlg_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp paginor_preview_testpdf paginor_testkit_slow_job paginor_testkit_preview_window)
target_include_directories(area_editor_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
