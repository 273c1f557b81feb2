# Files, folders, the private temporary root and the program folder.
paginor_test(util_file_tests LABELS util
    LABELLED "faults4=^(TempRoot.IsNoneWhenItCannotBeHeld|FileHelpers.DeleteFolderTreeNeedsTwo)"
             "visible=CutFileSpans" "shared=TempRoot.FreshProcessUsesTmpdir"
    SOURCES file_helpers_test.cpp paths_test.cpp file_cuts_test.cpp
    DEPS paginor_util)
