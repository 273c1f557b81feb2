# Tables from the arrangement of the text: bands and rows, structure rulings, the individual-
# data grid, the detection drivers with these builders, and the table passes over random pages.
paginor_test(structure_tests LABELS structure
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/table_test_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_test_util.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_bands_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_rulings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/individual_grid_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_detection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_invariants_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/random_page.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_invariants.cpp
    DEPS paginor_layout)

# The borderless-table fixtures through pgdump: marked areas analysed by data structure and by
# individual data, and the automatic search of the whole page with the data-structure builder.
if(TARGET pgdump AND EXISTS /usr/bin/python3)
  foreach(_mode "--table-method;2" "--table-method;3" "--whole-page")
    string(REPLACE ";" "" _name "${_mode}")
    string(REPLACE "-" "" _name "${_name}")
    add_test(NAME structure_pgdump_${_name}
             COMMAND /usr/bin/python3
                     ${PROJECT_SOURCE_DIR}/tests/data/tables/compare_structure_tables.py
                     $<TARGET_FILE:pgdump> ${_mode})
    set_tests_properties(structure_pgdump_${_name} PROPERTIES
        LABELS "structure;optimised" TIMEOUT 360)
  endforeach()
  # A malformed area, an empty one and one past the last page are refused.
  foreach(_area "1:10,20,30" "1:50,50,40,60" "9:10,10,100,100")
    string(MAKE_C_IDENTIFIER "${_area}" _name)
    add_test(NAME structure_pgdump_refuses_${_name}
             COMMAND pgdump ${PROJECT_SOURCE_DIR}/tests/data/tables/structure_invoice.pdf
                     --table-area ${_area})
    set_tests_properties(structure_pgdump_refuses_${_name}
                         PROPERTIES LABELS structure WILL_FAIL TRUE TIMEOUT 180)
  endforeach()
endif()
