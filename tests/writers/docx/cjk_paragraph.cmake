# A Chinese paragraph in a family this machine lacks, converted to Word and RTF and laid out by
# LibreOffice: its wrapped lines stay apart and in order.
if(TARGET pgconvert)
  paginor_conversion_tests(cjk_paragraph
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_cjk_paragraph.py
      LABEL realdocs TIMEOUT 900 SEPARATOR ","
      CASES "docx|flow/cjk_paragraph.pdf|docx" "rtf|flow/cjk_paragraph.pdf|rtf")
endif()
