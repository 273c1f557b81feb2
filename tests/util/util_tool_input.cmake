# What the tools take from their user and print back: passwords from files and pipes, escaped
# names.
paginor_test(util_tool_input_tests LABELS util faults5
    SOURCES control_escape_test.cpp password_file_test.cpp
    DEPS paginor_util)
