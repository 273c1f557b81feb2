# A spreadsheet printed with grid lines, whose short right-aligned values the engine reads as
# one line with the next cell's text: every value in its own cell in XLSX, CSV and DOCX.
if(TARGET pgconvert)
  add_test(NAME grid_sheet_values
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_grid_sheet.py
                   $<TARGET_FILE:pgconvert>)
  set_tests_properties(grid_sheet_values PROPERTIES LABELS "visible;optimised" TIMEOUT 900)
endif()
