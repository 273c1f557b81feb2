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

# pgconvert on the LibreOffice fixtures, its DOCX read back by python-docx and LibreOffice.
if(TARGET pgconvert)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  set(_cases
      "office_styles|capture/office_styles.pdf"
      "office_columns|capture/office_columns.pdf|--columns,2"
      "two_column_section|layout/two_column_section.pdf|--columns,2"
      "decorations|layout/decorations.pdf"
      "ligatures|capture/ligatures.pdf"
      "links|capture/links.pdf|--web,http://www.example.org/docs,--page-links"
      "links_pictures|graphics/links_pictures.pdf|--web,https://example.com/paginor,--page-links"
      "converter_base|converter_base.pdf")
  foreach(_case IN LISTS _cases)
    string(REPLACE "|" ";" _parts "${_case}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _file)
    set(_args)
    list(LENGTH _parts _count)
    if(_count GREATER 2)
      list(GET _parts 2 _args)
      string(REPLACE "," ";" _args "${_args}")
    endif()
    add_test(NAME docx_convert_${_name}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/check_docx_conversion.py
                $<TARGET_FILE:pgconvert> ${_data}/${_file} ${_args})
    set_tests_properties(docx_convert_${_name} PROPERTIES LABELS docx TIMEOUT 120)
  endforeach()

  foreach(_file capture/links.pdf layout/two_column_section.pdf)
    get_filename_component(_name ${_file} NAME_WE)
    add_test(NAME docx_text_images_${_name}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/check_text_and_images.py
                $<TARGET_FILE:pgconvert> ${_data}/${_file})
    set_tests_properties(docx_text_images_${_name} PROPERTIES LABELS docx TIMEOUT 120)
  endforeach()
endif()
