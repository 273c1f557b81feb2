# How the C library's allocator is set up for conversions (the sanitizers bring their own).
paginor_test(util_allocator_tests LABELS speed3 optimised
    SOURCES allocator_tuning_test.cpp
    DEPS paginor_util)

# Blocks kept for containers filled and cleared line after line.
paginor_test(util_recycling_tests LABELS speed3
    SOURCES recycling_resource_test.cpp
    DEPS paginor_util)

# Small blocks a converting thread keeps for C++'s new and delete (a block deleted twice or a
# list link overwritten ends the process); what needs the program's own new and delete, or the
# C library's count, runs in the optimised build.
paginor_test(util_block_cache_tests LABELS speed3
    LABELLED "optimised=GoBackWhenItEnds|TheProgramsNewAndDelete" "faults6=DeathTest"
             "faults7=DeathTest|HandedOnIsDeletedOnce"
    SOURCES block_cache_test.cpp
    DEPS paginor_util paginor_kept_new_delete)

# The sanitizer guards of the allocator's set-up and of new and delete see the sanitizer of the
# build, GCC's and clang's (scripts/fuzz.sh runs it in the clang build).
paginor_test(util_sanitizer_build_tests LABELS faults6
    SOURCES sanitizer_build_test.cpp
    DEPS paginor_util paginor_kept_new_delete)
