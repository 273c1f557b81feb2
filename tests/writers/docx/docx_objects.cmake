# Tables, drawings, pictures and the OCR-page variant, with the fake measure.
paginor_test(docx_objects_tests LABELS docx_objects
    SOURCES word_tables_test.cpp vml_shapes_test.cpp floating_pictures_test.cpp
            ocr_gaps_test.cpp ocr_lines_test.cpp ocr_page_body_test.cpp
            docx_objects_job_test.cpp docx_test_files.cpp
    DEPS paginor_writer_docx)
target_compile_definitions(docx_objects_tests PRIVATE
    CHECK_PACKAGE="${PROJECT_SOURCE_DIR}/tests/support/check_package.py")
