# Tables, drawings, pictures and the OCR-page variant, with the fake measure.
paginor_test(docx_objects_tests LABELS docx_objects
    SOURCES word_tables_test.cpp vml_shapes_test.cpp floating_pictures_test.cpp
            ocr_gaps_test.cpp ocr_lines_test.cpp ocr_page_body_test.cpp
            docx_objects_job_test.cpp docx_test_files.cpp
    DEPS paginor_writer_docx)
target_compile_definitions(docx_objects_tests PRIVATE
    CHECK_PACKAGE="${PROJECT_SOURCE_DIR}/tests/support/check_package.py")

# pgconvert on the ruled-table fixtures, on pictures and drawings, and on scanned pages with OCR;
# the DOCX read back by python-docx and LibreOffice.
if(TARGET pgconvert AND TARGET pgdump AND EXISTS /usr/bin/python3)
  set(_check ${CMAKE_CURRENT_SOURCE_DIR}/check_docx_objects.py)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  set(_tables)
  foreach(_name table_merged_shaded table_two_columns table_shared_rule table_dashed_thick)
    list(APPEND _tables ${_data}/tables/${_name}.pdf)
  endforeach()
  add_test(NAME docx_objects_tables
      COMMAND /usr/bin/python3 ${_check} tables $<TARGET_FILE:pgconvert>
              $<TARGET_FILE:pgdump> ${_tables})
  add_test(NAME docx_objects_drawings
      COMMAND /usr/bin/python3 ${_check} drawings $<TARGET_FILE:pgconvert>
              ${_data}/graphics/drawings.pdf 4)
  add_test(NAME docx_objects_pictures
      COMMAND /usr/bin/python3 ${_check} drawings $<TARGET_FILE:pgconvert>
              ${_data}/graphics/links_pictures.pdf 0)
  set(_tests docx_objects_tables docx_objects_drawings docx_objects_pictures)
  foreach(_lang eng fra deu)
    add_test(NAME docx_objects_ocr_${_lang}
        COMMAND /usr/bin/python3 ${_check} ocr $<TARGET_FILE:pgconvert> ${_lang})
    list(APPEND _tests docx_objects_ocr_${_lang})
  endforeach()
  set_tests_properties(${_tests} PROPERTIES LABELS docx_objects TIMEOUT 600)
endif()
