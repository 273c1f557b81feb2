# The window while a file is read, the read held at a known point: what the user does meanwhile
# acts at once or waits its turn, the window's thread never waits for a read, and closing ends
# the program within its grace whatever a thread is busy with.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(app_held_read_tests LABELS "app;window5" TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/held_read_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/close_guard_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/import_read_test.cpp
    DEPS paginor_app paginor_testkit_ui paginor_testkit_qtapp Qt6::Test paginor_testkit_slow_job paginor_testkit_window)
target_include_directories(app_held_read_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
