# The slide part written piece by piece, as a slide of many shapes is.
paginor_test(pptx_slide_stream_tests LABELS "pptx;faults7"
    SOURCES slide_stream_test.cpp
    DEPS paginor_writer_pptx)
