paginor_test(xlsx_tests LABELS xlsx LABELLED "bounded2=StoppedFinish"
    "tables3=ColumnsKeepTheOrder|NumbersKeepTheirText|NarrowColumnGaps"
    "tables4=SpanningPieces|PieceCuts.Keep|PieceCuts.PartAPiece|ListMarks|GroupedDigits"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/cell_model_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cell_values_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cell_grid_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/spanning_pieces_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/shared_strings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_styles_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_worksheet_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/workbook_parts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_csv_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/structure_writer_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sheet_fixtures.cpp
    DEPS paginor_writer_xlsx)
