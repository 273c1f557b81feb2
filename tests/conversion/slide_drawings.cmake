# A page of more separate drawings than a slide holds as shapes becomes one picture of them.
paginor_test(slide_drawings_tests LABELS "layout;faults7"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/slide_drawings_test.cpp
    DEPS paginor_conversion)
