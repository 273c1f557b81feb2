# Real pages whose one-line rows the page sets closer than their text (tests/data/visible4/
# copy_rows_pages.sh): a remark whose line holds h over λ in small type, the denominator a row
# of its own under the line of text, and code lines holding CJK words whose boxes reach far over
# the code's. Laid out by LibreOffice, the remark's line, its denominator and the lines after
# them stand where the page has them against each other in the RTF and the DOCX, and no code
# line is set past its room onto the line after it.
if(TARGET pgconvert)
  set(rows_pages ${PROJECT_SOURCE_DIR}/tests/data/visible4/rows_pages.pdf)
  add_test(NAME visible4_denominator_row
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_script_lines.py
              $<TARGET_FILE:pgconvert> ${rows_pages} --format rtf --format docx --most 1
              --pair "1:λ@507@232:Remark" --pair "1:Remark:behaved")
  set_tests_properties(visible4_denominator_row PROPERTIES
      LABELS "visible4;optimised" TIMEOUT 1800)
  foreach(format docx rtf)
    add_test(NAME visible4_rows_pages_overprint_${format}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_overprinted_words.py
                $<TARGET_FILE:pgconvert> ${rows_pages} --format ${format})
    set_tests_properties(visible4_rows_pages_overprint_${format} PROPERTIES
        LABELS "visible4;optimised" TIMEOUT 1800)
  endforeach()
endif()
