# The window closed by a hang-up (a terminal closed, a session logged out of) as by the user.
paginor_test(app_hangup_tests LABELS app faults TIMEOUT 540 LABELLED "tidy=."
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_start.cpp
        ${CMAKE_CURRENT_LIST_DIR}/paginor_hangup_test.cpp
    DEPS paginor_util)
add_dependencies(app_hangup_tests paginor)
