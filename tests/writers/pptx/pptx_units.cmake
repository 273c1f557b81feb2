# The writer's parts, byte for byte where they are fixed, with the fake measure.
paginor_test(pptx_parts_test LABELS pptx LABELLED "visible=PptxFreeform.DashStyles|APictureOnAFilledCell"
    "visible3=ASpanFromTheFirstRowGetsAThinRowAbove|AWhiteFillOnAnEarlierDrawingKeepsItsPlace"
    "words3=RaisedAndLowered" "words4=ADropCapitalLowered" "visible4=ACellLineWiderThanThePagesIsDrawnCloser|LinesStandOnThePagesBaseline|ALineLeftOfItsRowJoinsIt|BlanksCatchUpWithNarrowerLetters|LinesAtOtherHeightsAreSetOnTheirBaselines|RowsOfAFractionKeepTheirPlaces|ALevelHolderStandsOnItsBaselines|AFractionsNumeratorsAndDenominatorsStandOnTheirOwnLines"
    "visible2=EmptyCellsAreOnePointHigh|PptxTable.Fills|EmptyBodiesHoldAParagraph|HighlightedWords"
    SOURCES pptx_table_test.cpp pptx_freeform_test.cpp pptx_text_test.cpp pptx_slide_test.cpp
            pptx_presentation_test.cpp ${PROJECT_SOURCE_DIR}/tests/zip/zip_test_files.cpp
    DEPS paginor_writer_pptx)

# Whole packages from the templates in Resource/PptxRes, checked by tests/support/check_package.py.
paginor_test(pptx_writer_test LABELS pptx
    SOURCES pptx_writer_test.cpp ${PROJECT_SOURCE_DIR}/tests/zip/zip_test_files.cpp
    DEPS paginor_writer_pptx)

# The parts that list every slide of a long job, written piece by piece, read back by an XML
# parser of their own.
find_package(pugixml REQUIRED)
paginor_test(pptx_scale_test LABELS "scale;pptx" LABELLED "tidy=^PptxSlideLists"
    SOURCES pptx_scale_test.cpp ${PROJECT_SOURCE_DIR}/tests/zip/zip_test_files.cpp
    DEPS paginor_writer_pptx pugixml::pugixml)
