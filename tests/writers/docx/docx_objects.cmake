# Tables, drawings, pictures and the OCR-page variant, with the fake measure.
paginor_test(docx_objects_tests LABELS docx_objects realdocs
    LABELLED "realdocs3=SeveralPathsAreSubpathsOfOneShape"
    "visible=DashNamesComeFromTheFirstPiece|OnAFilledCellTheyLieInFrontOfTheText|FirstPictureIsSeven"
    SOURCES word_tables_test.cpp vml_shapes_test.cpp floating_pictures_test.cpp
            ocr_gaps_test.cpp ocr_lines_test.cpp ocr_page_body_test.cpp
            docx_objects_job_test.cpp docx_test_files.cpp
    DEPS paginor_writer_docx)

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
  set_tests_properties(${_tests} PROPERTIES LABELS "docx_objects;optimised" TIMEOUT 1800)
endif()

# What a reader of DOCX, DOC and RTF sees: a repeated conversion gives the same bytes with no
# shape id twice, LibreOffice keeps every source page one page, and pictures and filled shapes
# without an outline show none.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_check ${CMAKE_CURRENT_SOURCE_DIR}/check_word_pages.py)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  add_test(NAME word_pages_frames_docx
      COMMAND /usr/bin/python3 ${_check} $<TARGET_FILE:pgconvert> ${_data}/graphics/frames.pdf
              --format docx --pale ffe680 --pale 96c8ff)
  set(_tests word_pages_frames_docx)
  # Layout mode 3 places every block by position instead of flowing it.
  foreach(_format docx doc rtf)
    add_test(NAME word_pages_areas_two_pages_${_format}_by_position
        COMMAND /usr/bin/python3 ${_check} $<TARGET_FILE:pgconvert>
                ${_data}/tables/areas_two_pages.pdf --format ${_format} --layout-mode 3)
    list(APPEND _tests word_pages_areas_two_pages_${_format}_by_position)
  endforeach()
  # Tables after a paragraph, with merged cells, pictures in cells and cells whose text sits
  # below the row's top: nothing may push them down the page.
  foreach(_format docx doc rtf)
    add_test(NAME word_pages_guide_tables_${_format}
        COMMAND /usr/bin/python3 ${_check} $<TARGET_FILE:pgconvert>
                ${_data}/realdocs/guide_tables.pdf --format ${_format}
                --gap 1:User:01 --gap 1:produces:Top --gap 2:indicated:Property)
    list(APPEND _tests word_pages_guide_tables_${_format})
  endforeach()
  foreach(_case frames:rtf drawings:doc areas_two_pages:docx areas_two_pages:doc
                areas_two_pages:rtf)
    string(REPLACE ":" ";" _parts ${_case})
    list(GET _parts 0 _name)
    list(GET _parts 1 _format)
    set(_pdf ${_data}/graphics/${_name}.pdf)
    if(NOT EXISTS ${_pdf})
      set(_pdf ${_data}/tables/${_name}.pdf)
    endif()
    add_test(NAME word_pages_${_name}_${_format}
        COMMAND /usr/bin/python3 ${_check} $<TARGET_FILE:pgconvert> ${_pdf} --format ${_format})
    list(APPEND _tests word_pages_${_name}_${_format})
  endforeach()
  set_tests_properties(${_tests} PROPERTIES LABELS "realdocs;docx_objects;optimised" TIMEOUT 720)
endif()
