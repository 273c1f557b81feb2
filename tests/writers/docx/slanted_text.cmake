# Grey "DRAFT" set at 45 degrees over pages of questions (make_watermark_page.sh), in outline and
# in filled letters, on one page and on two, converted and laid out by LibreOffice: on every page
# the watermark keeps its slant and place, stays outline where the format draws outlines, and
# lies behind the words it crosses, which all stay.
if(TARGET pgconvert)
  paginor_conversion_tests(slanted_text
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_slanted_text.py
      LABEL realdocs3 TIMEOUT 900 SEPARATOR ","
      CASES "docx|realdocs3/watermark_outline.pdf|--format,docx,--outline"
            "rtf|realdocs3/watermark_outline.pdf|--format,rtf,--outline"
            "doc|realdocs3/watermark_outline.pdf|--format,doc,--outline"
            "pptx|realdocs3/watermark_outline.pdf|--format,pptx"
            "docx_filled|realdocs3/watermark_filled.pdf|--format,docx"
            "rtf_filled|realdocs3/watermark_filled.pdf|--format,rtf"
            "doc_filled|realdocs3/watermark_filled.pdf|--format,doc"
            "pptx_filled|realdocs3/watermark_filled.pdf|--format,pptx"
            "docx_pages|realdocs3/watermark_pages.pdf|--format,docx"
            "rtf_pages|realdocs3/watermark_pages.pdf|--format,rtf"
            "pptx_pages|realdocs3/watermark_pages.pdf|--format,pptx")
endif()
