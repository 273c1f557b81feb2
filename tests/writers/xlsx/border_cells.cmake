# Border-mode cell texts, column widths and row heights of ruled fixtures, read by openpyxl.
if(TARGET pgconvert)
  add_test(NAME border_sheet_cells
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_border_cells.py
                   $<TARGET_FILE:pgconvert>)
  set_tests_properties(border_sheet_cells PROPERTIES
      LABELS "xlsx_border;realdocs;optimised" TIMEOUT 900)
endif()
