# The window as a user meets it, fourth round: its smallest size told to the window manager,
# the notice before a batch that would leave marked table areas unused, and the page total of
# an emptied list. The update window's closing and the web commands' message: with the update
# and the Help menu tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_window4_tests LABELS window4 TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/window_minimum_size_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ignored_areas_notice_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cleared_list_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window paginor_testkit_worker_fakes)
target_include_directories(app_window4_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# A 1280 x 800 screen at a scale factor of 2: smaller than the window's first size.
paginor_test(app_small_screen_tests LABELS window4 TIMEOUT 360
    ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/data/screens/laptop_1280x800.json"
        "QT_SCALE_FACTOR=2"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/small_screen_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_small_screen_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
