# Decks, workbooks and other packages: a cancel while the package is written ends quietly as
# cancelled, and a job of more pages than a package can hold fails before its first page.
pgconvert_job_test(packing_cancel_tests LABELS "faults7;optimised" TIMEOUT 900
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/packing_cancel_test.cpp
    DEPS paginor_util paginor_testpdf)
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  foreach(_format pptx xlsx)
    add_test(NAME package_limit_known_at_start_${_format}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/check_package_limits.py
                     $<TARGET_FILE:pgconvert> ${_format})
    set_tests_properties(package_limit_known_at_start_${_format} PROPERTIES
        LABELS "faults7;optimised" TIMEOUT 900)
  endforeach()
endif()
