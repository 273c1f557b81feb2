# The hyperlink control on its own, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
paginor_test(hyper_link_tests LABELS commands TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hyper_link_test.cpp
    DEPS paginor_controls paginor_testkit_qtapp Qt6::Test)
