# How the C library's allocator is set up for conversions (the sanitizers bring their own).
paginor_test(util_allocator_tests LABELS speed3 optimised
    SOURCES allocator_tuning_test.cpp
    DEPS paginor_util)

# Blocks kept for containers filled and cleared line after line.
paginor_test(util_recycling_tests LABELS speed3
    SOURCES recycling_resource_test.cpp
    DEPS paginor_util)
