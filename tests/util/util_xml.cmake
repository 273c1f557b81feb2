paginor_test(util_xml_tests LABELS util
    SOURCES xml_escape_test.cpp xml_builders_test.cpp
    DEPS paginor_util)
