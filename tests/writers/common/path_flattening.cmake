# Path pieces as polyline points for VML and RTF: straight pieces are their ends, curves get
# the points their bend needs.
paginor_test(path_flattening_test LABELS "docx;rtf;realdocs3"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/path_flattening_test.cpp
    DEPS paginor_writers_common)
