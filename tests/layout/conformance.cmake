# Column merging, turned areas and sort orders, case by case.
paginor_test(layout_conformance_test LABELS "layout;conformance"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/conformance_test.cpp
    DEPS paginor_layout)
