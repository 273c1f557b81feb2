# How the C library's allocator is set up for conversions (the sanitizers bring their own).
paginor_test(util_allocator_tests LABELS speed3 optimised
    SOURCES allocator_tuning_test.cpp
    DEPS paginor_util)
