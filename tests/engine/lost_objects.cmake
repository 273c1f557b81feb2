# Objects of a page lost alone: the end of an inline picture left out, found in its packed data.
paginor_test(lost_object_unit_tests LABELS capture;faults7
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture/inline_end_mark_test.cpp
    DEPS paginor_engine)
