# Plain text written to its file as the pages come.
paginor_test(docx_scale_tests LABELS "scale;docx" LABELLED "faults3=ForGood"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/plain_text_stream_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/docx_test_files.cpp
    DEPS paginor_writer_docx)
