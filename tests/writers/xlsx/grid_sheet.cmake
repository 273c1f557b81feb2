# A spreadsheet printed with grid lines, whose short right-aligned values the engine reads as
# one line with the next cell's text: every value in its own cell in XLSX, CSV and DOCX.
if(TARGET pgconvert)
  add_test(NAME grid_sheet_values
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_grid_sheet.py
                   $<TARGET_FILE:pgconvert>)
  set_tests_properties(grid_sheet_values PROPERTIES LABELS "visible;optimised" TIMEOUT 900)
endif()
# Structure-mode columns of the column fixtures (rows in the PDF's order, values under their
# headers, close columns apart, numbers as printed) in CSV, openpyxl and LibreOffice, and the
# cell checker over them and over a ruled and a borderless table with both table methods.
if(TARGET pgconvert)
  add_test(NAME column_fixture_sheets
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_column_fixtures.py
                   $<TARGET_FILE:pgconvert>)
  set_tests_properties(column_fixture_sheets PROPERTIES LABELS "tables3;optimised" TIMEOUT 900)
endif()
# Statistics tables whose narrow gaps line up without parting columns (grouped thousands, a
# repeated age label, a code listing, tables of contents with and without leader dots), four
# groups of three columns and a Calc printout with cut cells: cell for cell in CSV, openpyxl,
# LibreOffice and TXT, and no phrase split nor word or number torn by the cell checker.
if(TARGET pgconvert)
  add_test(NAME statistics_fixture_sheets
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_column_fixtures.py
                   $<TARGET_FILE:pgconvert> --statistics)
  set_tests_properties(statistics_fixture_sheets PROPERTIES LABELS "tables4;optimised" TIMEOUT 900)
endif()
