# The options panel, the option and notice dialogs and the Help menu through the main window,
# with the recording UiServices, offscreen; jobs seen by recording writers and by the real ones.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_commands_tests LABELS commands TIMEOUT 360
    LABELLED "tidy=^PageRangeTest.AClickAsksAgain"
             "window4=^HelpCommandsTest.TheMenusPagesOpenOnTheMakersHttpsSiteOnly$"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/format_commands_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_range_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_controls_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/option_dialogs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dialog_texts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/help_commands_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/option_jobs_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window paginor_testkit_worker_fakes)
target_include_directories(app_commands_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The writers of the end-to-end cases read their templates from the program's folder.
paginor_copy_resources(app_commands_tests)
paginor_program_tessdata(app_commands_tests)
