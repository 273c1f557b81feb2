paginor_test(docx_text_tests LABELS docx LABELLED "words3=RaisedAndLowered"
    SOURCES highlight_names_test.cpp word_runs_test.cpp word_paragraphs_test.cpp
            word_sections_test.cpp page_body_test.cpp text_boxes_test.cpp
    DEPS paginor_writer_docx)

# Whole jobs into real packages, checked by the package checker and python-docx.
paginor_test(docx_package_tests LABELS docx;realtext
    LABELLED "realdocs3=LineEndHyphen" "visible=LineEndHyphen|HyphenOfWordsItAlsoHoldsWhole"
             "words4=ContentsLineEndsItsLine|NumberFarFromItsEntryEndsItsLine|RaisedMarkNever|StackedScriptsNever"
             "words2=KeepsNumbersAndTakesNoEvidence"
    SOURCES docx_package_test.cpp plain_text_output_test.cpp docx_test_files.cpp
    DEPS paginor_writer_docx)

# pgconvert on the LibreOffice fixtures, its DOCX read back by python-docx and LibreOffice.
if(TARGET pgconvert)
  paginor_conversion_tests(docx_convert
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_docx_conversion.py
      LABEL docx TIMEOUT 1800 SEPARATOR ","
      CASES
      "office_styles|capture/office_styles.pdf"
      "office_columns|capture/office_columns.pdf|--columns,2"
      "two_column_section|layout/two_column_section.pdf|--columns,2"
      "decorations|layout/decorations.pdf"
      "ligatures|capture/ligatures.pdf"
      "links|capture/links.pdf|--web,http://www.example.org/docs,--page-links"
      "links_pictures|graphics/links_pictures.pdf|--web,https://example.com/paginor,--page-links"
      "converter_base|converter_base.pdf")

  paginor_conversion_tests(docx_text_images
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_text_and_images.py
      LABEL docx TIMEOUT 1800
      CASES "links|capture/links.pdf" "two_column_section|layout/two_column_section.pdf")
endif()
