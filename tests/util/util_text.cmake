# Text, number and colour conversions; the code page 936 tables come from make_cp936_tables.py.
paginor_test(util_text_tests LABELS util LABELLED "speed3=AsciiRunsEnd"
    SOURCES utf8_convert_test.cpp cp936_convert_test.cpp conversion_threads_test.cpp
            number_format_test.cpp font_names_test.cpp random_test.cpp
    DEPS paginor_util)
