# Spilled shared strings and border-mode CSV pages written as they come.
# The parts that list every sheet are read back by an XML parser of their own.
find_package(pugixml REQUIRED)
paginor_test(xlsx_scale_tests LABELS "scale;xlsx" LABELLED "tidy=^SheetListParts"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_scale_test.cpp
    DEPS paginor_writer_xlsx pugixml::pugixml)
