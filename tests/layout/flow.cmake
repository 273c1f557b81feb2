paginor_test(flow_layout_test LABELS flow
    LABELLED "realtext=NarrowerLineTakesACharacterScale|WidelySpacedLinesOfAColumnSection|ReachingBelowThePage"
    "visible2=ExactLinesAreRaised|TheMarginStandsBetween|LeadingPieceShare|FirstPieceOfAWord|ListAndLabelCharacters"
    "visible3=LineSpacingRules|ALineLowerThanItsMeasuredText|WidelySpacedLinesOfAColumnSection|FirstColumnsOpeningSpace|AColumnOpeningWithExactLines"
             "realdocs3=BlankOnlyWhereThePageHasOne" "visible4=ALineCutAtItsRoomsEdge|LineInAScriptsSizeStandsInAGroupOfItsOwn|WiderThanTheirBox|WordWiderThanItsBox|AStackedParagraphKeepsThePagesPitch|LinesStackedAndApartKeepThePagesPitch|ExactLinesAreRaised"
             "words4=ScriptReachOnOnePitchKeepsTheLines|OnOnePitchAParagraphStillEnds|LineHoldingAStackedFractionKeepsItsParagraph"
             "visible=WidelySpacedLinesOfAColumnSection|BlankOnlyWhereThePageHasOne"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/break_chances_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/flow_line_fitting_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/flow_grouping_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/flow_layout_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/reflow_test.cpp
    DEPS paginor_layout)
