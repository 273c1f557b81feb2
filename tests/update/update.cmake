# The update dialogs, the download manager and the main window's check, against the tests' own
# HTTPS server.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(update_dialog_tests LABELS update TIMEOUT 540
    LABELLED "window3=^PanelTest.AnInstallerFolderThatDoesNotOpenIsReported$"
             "window4=^UpdateWindowClose[.]"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/update_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/download_manager_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/download_dlg_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_download_dlg_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/startup_check_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_window_close_test.cpp
    DEPS paginor_app paginor_update paginor_https_test_server paginor_testkit_ui
         paginor_testkit_qtapp Qt6::Test)
target_include_directories(update_dialog_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
