paginor_test(converter_tests LABELS worker
    LABELLED "faults4=^OpenDocument.AStopRequestEndsTheOpenOnly"
             "faults5=^(StoppableFile|OpenDocument.TheInputIsOpenedOnce)"
             "speed3=^StoppableFile.EverySeekReadsTheBytesAtItsPlace"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/document/converter_open_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document/stoppable_file_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/converter_text_measure_test.cpp
    DEPS paginor_conversion)
