# Parts written piece by piece: the same bytes as whole, and every failure reported.
paginor_test(part_output_test LABELS "scale;xlsx;pptx;docx"
    LABELLED "faults3=ForGood" "speed2=Deflated"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/part_output_test.cpp
    DEPS paginor_writers_common)
