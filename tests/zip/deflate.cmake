find_package(ZLIB REQUIRED)

paginor_test(deflate_coder_test LABELS zip LABELLED "speed2=^DeflateStream" "speed3=TheBytesItAlwaysGave"
    SOURCES deflate_coder_test.cpp deflate_pinned_test.cpp deflate_stream_test.cpp deflate_walker.cpp
            zip_test_inputs.cpp
    DEPS paginor_zip ZLIB::ZLIB)
