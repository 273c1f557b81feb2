find_package(ZLIB REQUIRED)

# The CRC-32 of ZIP entries, checked against zlib's.
paginor_test(crc32_test LABELS "zip;speed3"
    SOURCES crc32_test.cpp
    DEPS paginor_zip ZLIB::ZLIB)
