# Outputs written under a staging name and claimed under their final name without replacing.
paginor_test(util_output_file_tests LABELS faults realdocs
    SOURCES output_file_test.cpp
    DEPS paginor_util)
