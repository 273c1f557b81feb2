# The skinned controls offscreen: their pictures, the scroll bars on a stepped clock, the
# buttons, the progress bar, the combo box and the group box.
paginor_test(controls_tests LABELS controls TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/skin_pictures_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_geometry_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_bar_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_wnd_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/buttons_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/small_controls_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/step_clock.cpp
    DEPS paginor_controls paginor_testkit_qtapp)
target_include_directories(controls_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
