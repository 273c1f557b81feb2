# The page counts a deck or a workbook cannot hold, known before the job's first page.
paginor_test(package_part_limit_tests LABELS "worker;faults7"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/package_part_limit_test.cpp
    DEPS paginor_worker)
