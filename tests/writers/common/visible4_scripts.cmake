# Real pages whose lines hold raised scripts and scripts stacked under them as lines of their own,
# and display operators with their limits set under them (tests/data/visible4/
# copy_script_pages.sh): laid out by LibreOffice, the RTF's, the DOCX's and the PPTX's scripted
# line stands where the page has it against the line of text above or beside it, and
# the pages keep the checks of the other visible4 pages.
if(TARGET pgconvert)
  set(script_pages ${PROJECT_SOURCE_DIR}/tests/data/visible4/script_pages.pdf)
  add_test(NAME visible4_script_lines
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_script_lines.py
              $<TARGET_FILE:pgconvert> ${script_pages}
              --pair "1:automorphism:“cartesian”" --pair "1:automorphism:vertices"
              --pair "3:(1+d*@317@603:(A1)" --pair "3:+:(A1)"
              --pair "4:f*@358@419:mínimo" --pair "4:f*@358@449:máximo")
  foreach(format docx rtf pptx)
    add_test(NAME visible4_script_pages_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_visible_drawings.py
                $<TARGET_FILE:pgconvert> ${script_pages} --format ${format} --fills --overprint)
  endforeach()
  add_test(NAME visible4_script_offsets
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_word_offsets.py
              $<TARGET_FILE:pgconvert> ${script_pages} --pptx-most 3)
  set_tests_properties(visible4_script_lines visible4_script_pages_docx visible4_script_pages_rtf
                       visible4_script_pages_pptx visible4_script_offsets
      PROPERTIES LABELS "visible4;optimised" TIMEOUT 1800)
endif()
