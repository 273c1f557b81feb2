# Pages whose /Parent chain is missing or leads to what is no page-tree node, and a root
# that names itself as its parent: each page read with what the root gives every page, the rest
# of the document as it is, in the formats that read text and draw pages. Pages whose chain
# loops below the root: each read once, with what its chain gives up to the loop.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  foreach(_fixture parent_missing parent_not_a_node root_parent_loop parent_loop
                   parent_loop_shared)
    foreach(_format txt docx image)
      add_test(NAME page_parents_${_fixture}_${_format}
               COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_page_parents.py
                       $<TARGET_FILE:pgconvert> ${_fixture} ${_format})
      set_tests_properties(page_parents_${_fixture}_${_format} PROPERTIES
          LABELS "faults7;optimised" TIMEOUT 900)
    endforeach()
  endforeach()
  add_test(NAME page_parents_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/page_parents/make_fixtures.py
              parent_loop.pdf parent_loop_shared.pdf parent_missing.pdf parent_not_a_node.pdf
              root_parent_loop.pdf)
  set_tests_properties(page_parents_fixtures_made_by_script PROPERTIES LABELS "faults7;tidy")
endif()
