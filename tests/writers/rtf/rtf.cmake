# The RTF writer on pages built with the test kit and the fake measure.
paginor_test(rtf_writer_tests LABELS rtf realdocs realtext LABELLED "bounded2=StoppedFinish"
    "visible2=EastAsianWordsAndMarks" "words3=RaisedAndLowered"
    "visible3=TextBoxesComeAheadOfTheBodysPictures|TextFlowByAngleAndFrameSize|AFirstPageHeaderTakesItsHeightFromTheOpeningParagraph"
    "realdocs3=SlantedText|RulesOfOneStrokeAreOneShape"
    "visible2=FooterPicturesComeAfterTheFootersPaths|BodyDrawingsFollowTheirParagraphsProperties|SlantedTextLiesInItsPagesFooter|DrawingsUnderTextLieInThePagesFooter"
    "visible=RtfDashes|DashedStrokesAreDrawnAsTheirDashes|DrawingsUnderText|PathsAndPicturesStackInPaintOrder|AShapeOfItsBox"
    "visible2=ClosedOutlinesRunFromTheirFirstPointBackToIt|RtfShapes.Colours|FilledRectangleIsOneShapeOfItsFourCorners"
    "visible4=ATablesOpenParagraphIsEndedBeforeEverySectionBreak"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/rtf_check.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_dashes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_runs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_sections_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_tables_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_shapes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_ocr_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/rtf_writer_test.cpp
    DEPS paginor_writer_rtf paginor_util)

# pgconvert on the LibreOffice fixtures: the RTF (or DOC) read back by LibreOffice, and through
# its DOCX export by python-docx.
if(TARGET pgconvert)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  paginor_conversion_tests(rtf_convert
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_rtf_conversion.py
      LABEL rtf TIMEOUT 1800 SEPARATOR ","
      CASES
      "office_styles|capture/office_styles.pdf|--fonts,${_data}/capture/office_styles.words.tsv"
      "office_columns_doc|capture/office_columns.pdf|--format,doc"
      "two_column_section|layout/two_column_section.pdf"
      "decorations|layout/decorations.pdf"
      "drop_capital|layout/drop_capital.pdf|--frames"
      "ligatures|capture/ligatures.pdf"
      "vertical|capture/vertical.pdf|--expect-words,中文文本"
      "rotated|capture/rotated.pdf|--frames,--expect-words,Level Slanted Upwards Downwards"
      "links|capture/links.pdf|--web,http://www.example.org/docs"
      "links_pictures_doc|graphics/links_pictures.pdf|--format,doc,--pictures,--web,https://example.com/paginor,--web,mailto:someone@example.com"
      "table_merged_shaded|tables/table_merged_shaded.pdf|--tables,${_data}/tables/table_merged_shaded.truth.json"
      "table_two_columns|tables/table_two_columns.pdf|--tables,${_data}/tables/table_two_columns.truth.json"
      "table_shared_rule|tables/table_shared_rule.pdf|--frames,--tables,${_data}/tables/table_shared_rule.truth.json"
      "table_dashed_thick|tables/table_dashed_thick.pdf|--tables,${_data}/tables/table_dashed_thick.truth.json"
      "converter_base|converter_base.pdf"
      "converter_owner_only|converter_owner_only.pdf")
endif()

# The OCR-page variant on the scanned page: LibreOffice's text export keeps the words in order.
if(TARGET pgconvert)
  add_test(NAME rtf_convert_ocr_eng
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_rtf_conversion.py
              $<TARGET_FILE:pgconvert> ${PROJECT_SOURCE_DIR}/tests/data/ocr/eng_scan.pdf
              --ocr eng --words ${PROJECT_SOURCE_DIR}/tests/data/ocr/eng.txt --min-words 0.98)
  set_tests_properties(rtf_convert_ocr_eng PROPERTIES
      LABELS "rtf;ocr;optimised" TIMEOUT 1800)
endif()

# The writer's own sample documents (page sizes, scripts, control characters, a 20 MB picture)
# opened by LibreOffice.
add_test(NAME rtf_samples_in_libreoffice
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_rtf_samples.py
            $<TARGET_FILE:rtf_writer_tests>)
# Two LibreOffice runs, each of which can take minutes on a machine whose cores are all busy.
set_tests_properties(rtf_samples_in_libreoffice PROPERTIES LABELS "rtf;optimised;citime"
    TIMEOUT 1800)
paginor_optimised_programs(rtf_writer_tests)
