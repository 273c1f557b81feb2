paginor_test(xlsx_border_tests LABELS xlsx_border;realdocs LABELLED "bounded2=StoppedFinish"
    "tables3=NumbersKeepTheirText" "words4=GapsBecomeBlanks|WordsNotSideBySideKeepTheirBlank|TurnedWordsAreMeasuredAlongTheirLine|TurnedTextBoxesKeepTheirNumbersWhole"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/border_styles_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/border_text_run_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/border_worksheet_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/border_csv_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/border_writer_test.cpp
    DEPS paginor_writer_xlsx)

# The border-mode outputs of the ruled fixtures, read back by openpyxl and LibreOffice.
if(TARGET pgconvert)
  add_test(NAME border_sheet_outputs
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_border_outputs.py
                   $<TARGET_FILE:pgconvert>
                   ${PROJECT_SOURCE_DIR}/tests/support/spreadsheetml_checks.py)
  set_tests_properties(border_sheet_outputs PROPERTIES LABELS "xlsx_border;optimised" TIMEOUT 1800)
endif()

# A ruled table whose numbers are drawn in pieces of two fonts, touching (make_font_change_table.py):
# each cell of the CSV and of the workbook holds its text whole, word spaces kept.
set(_border_words4 ${PROJECT_SOURCE_DIR}/tests/data/words4)
if(TARGET pgconvert)
  add_test(NAME border_cells_font_change
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_cells_whole.py
                   $<TARGET_FILE:pgconvert> ${_border_words4}/font_change_table.pdf
                   ${_border_words4}/font_change_table.truth.json)
  set_tests_properties(border_cells_font_change PROPERTIES LABELS "words4;xlsx_border" TIMEOUT 600)
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME font_change_table_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${_border_words4}/make_font_change_table.py font_change_table.pdf
              font_change_table.truth.json)
  set_tests_properties(font_change_table_made_by_script PROPERTIES LABELS "words4;tidy")
endif()
