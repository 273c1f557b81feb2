# A page of text lines holding a letter or a word set with a sheared text matrix (a synthetic
# italic: baseline level, glyphs leaning) beside labels turned a quarter and 30 degrees
# (tests/data/visible4/make_slant_fixtures.py). Laid out by LibreOffice, the RTF's, the PPTX's
# and the DOCX's sheared words stay level on their lines at their places, and the turned labels
# keep their turn (the DOCX's label at 30 degrees is WordArt, drawn as outlines: not looked for).
if(TARGET pgconvert)
  set(sheared_words ${PROJECT_SOURCE_DIR}/tests/data/visible4/sheared_words.pdf)
  foreach(format rtf pptx docx)
    add_test(NAME visible4_sheared_words_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_turned_words.py
                $<TARGET_FILE:pgconvert> ${sheared_words} --format ${format})
    set_tests_properties(visible4_sheared_words_${format} PROPERTIES
        LABELS "visible4;optimised" TIMEOUT 1800)
  endforeach()
endif()
if(EXISTS /usr/bin/python3)
  add_test(NAME visible4_slant_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/visible4/make_slant_fixtures.py sheared_words.pdf)
  set_tests_properties(visible4_slant_fixtures_made_by_script PROPERTIES LABELS "visible4;tidy")
endif()
