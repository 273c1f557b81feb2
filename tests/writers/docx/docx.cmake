paginor_test(docx_text_tests LABELS docx
    SOURCES highlight_names_test.cpp word_runs_test.cpp word_paragraphs_test.cpp
            word_sections_test.cpp page_body_test.cpp text_boxes_test.cpp
    DEPS paginor_writer_docx)

# Whole jobs into real packages, checked by the package checker and python-docx.
paginor_test(docx_package_tests LABELS docx
    SOURCES docx_package_test.cpp plain_text_output_test.cpp docx_test_files.cpp
    DEPS paginor_writer_docx)
target_compile_definitions(docx_package_tests PRIVATE
    CHECK_PACKAGE="${PROJECT_SOURCE_DIR}/tests/support/check_package.py")
