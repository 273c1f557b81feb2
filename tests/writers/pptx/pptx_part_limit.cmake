# A deck's parts counted with its pictures: the slide whose pictures pass what a package can
# count fails the job there.
paginor_test(pptx_part_limit_tests LABELS "pptx;faults7"
    SOURCES pptx_part_limit_test.cpp ${PROJECT_SOURCE_DIR}/tests/zip/zip_test_files.cpp
    DEPS paginor_writer_pptx)
