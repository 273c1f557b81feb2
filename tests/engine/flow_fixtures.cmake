# The flowing-layout fixture through pgdump: one layout group per source paragraph, as Word
# output (with its line spacing, first-line indent and space before) and as EPUB reflow.
if(TARGET pgdump AND EXISTS /usr/bin/python3)
  foreach(_format docx epub)
    add_test(NAME flow_pgdump_${_format}
             COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/data/flow/compare_flow.py
                     $<TARGET_FILE:pgdump> --format ${_format})
    set_tests_properties(flow_pgdump_${_format} PROPERTIES LABELS "flow;optimised" TIMEOUT 360)
  endforeach()
endif()
