paginor_test(xlsx_border_tests LABELS xlsx_border;realdocs LABELLED "bounded2=StoppedFinish"
    "tables3=NumbersKeepTheirText"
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
