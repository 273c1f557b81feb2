# The preview in the main window: services, scrolling, pictures, the byte cap and the preview
# beside a running batch.
paginor_test(preview_window_tests LABELS preview TIMEOUT 180
    SOURCES
        ${PROJECT_SOURCE_DIR}/tests/app/core/slow_job.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_services_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_scrolling_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_pictures_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp paginor_preview_testpdf)
target_include_directories(preview_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
