# Outputs written under a staging name and claimed under their final name without replacing.
paginor_test(util_output_file_tests LABELS faults realdocs
    LABELLED "faults3=(StagingWhole|EndingAtOnce)"
    "shared=(NeverMadeThrough|SwappedStagingFolder|PrivateUntilClaimed|ATakenNameMovesOn)"
    SOURCES output_file_test.cpp
    DEPS paginor_util)

# Entries named after the process that owns them, and those of ended owners removed.
paginor_test(util_owned_entries_tests LABELS faults2 LABELLED "faults3=^(HeldEntries|MarkedEntries)"
    SOURCES owned_entries_test.cpp
    DEPS paginor_util)
