# A slide's title over a photo, its braces and logo letters twice the text's size, and a
# subtitle under it (tests/data/visible4/copy_title_slide.py). Laid out by LibreOffice in a
# substitute font the title runs a few points longer than on the page: its text box keeps it
# on one line, and no word of it is printed over the subtitle.
if(TARGET pgconvert)
  set(title_slide ${PROJECT_SOURCE_DIR}/tests/data/visible4/title_slide.pdf)
  foreach(format docx rtf doc pptx)
    add_test(NAME visible4_title_slide_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_overprinted_words.py
                $<TARGET_FILE:pgconvert> ${title_slide} --format ${format})
    set_tests_properties(visible4_title_slide_${format} PROPERTIES
        LABELS "visible4;optimised" TIMEOUT 1800)
  endforeach()
endif()
