find_package(ZLIB REQUIRED)

paginor_test(zip_writer_test LABELS zip LABELLED "faults7=EntryCountStops"
    SOURCES zip_writer_test.cpp zip_checker.cpp zip_test_files.cpp zip_test_inputs.cpp
    DEPS paginor_zip ZLIB::ZLIB)
