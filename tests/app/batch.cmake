# The file list, importing, passwords and the conversion batch through the main window, with
# the recording UiServices, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_batch_window_tests LABELS batch TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/file_import_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/file_list_ctrl_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/batch_window_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/notice_dialogs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/docx_end_to_end_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_batch_window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The Word writer of the end-to-end test reads its template from the program's folder.
paginor_copy_resources(app_batch_window_tests)

# Drops on the file list, answered before their notices.
paginor_test(app_file_drop_tests LABELS batch;realdocs TIMEOUT 360
    LABELLED "window3=^FileDropTest.TheDropIsAnsweredBeforeItsNotices$"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/file_drop_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_file_drop_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# A table marked by mouse in the preview and converted.
paginor_test(app_area_tests LABELS areas TIMEOUT 360
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/area_end_to_end_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp)
paginor_copy_resources(app_area_tests)
