paginor_test(model_tests LABELS model;scale
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/text_items_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_records_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_records_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_walk_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/font_name_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/script_raise_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/line_order_test.cpp
    LABELLED "speed3=^FontName" "words3=^ScriptRaise"
    "words4=^ScriptRaise[.](TextBaseline|EachScript|AJoinedLine|ASmallerWordFarUnder|AWordLetDown|ASubscriptLonger|ASmallWord|AnIndexLevel)|^LineOrder[.]"
    "visible4=^ScriptRaise[.](AnExponentLonger|ASmallerWordFarUnder)|^LineOrder[.]LabelsOnAStair"
    DEPS paginor_model)
