# Grey outline "DRAFT" set at 45 degrees over a page of questions (make_watermark_page.sh),
# converted and laid out by LibreOffice: the watermark keeps its slant and place, stays outline
# where the format draws outlines, and lies behind the words it crosses, which all stay (RTF and
# DOC: LibreOffice draws a shape holding text in front, where outline letters hide nothing).
if(TARGET pgconvert)
  paginor_conversion_tests(slanted_text
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_slanted_text.py
      LABEL realdocs3 TIMEOUT 900 SEPARATOR ","
      CASES "docx|realdocs3/watermark_outline.pdf|--format,docx,--outline"
            "rtf|realdocs3/watermark_outline.pdf|--format,rtf,--outline,--over-if-outline"
            "doc|realdocs3/watermark_outline.pdf|--format,doc,--outline,--over-if-outline"
            "pptx|realdocs3/watermark_outline.pdf|--format,pptx")
endif()
