# A sample exam sheet of a LaTeX multiple-choice package (copy_exam_pages.sh): a square box
# before every answer, answers in one column, in a grid of three columns and in a row. In
# LibreOffice's layout every answer keeps its box beside it and the sheet keeps its pages.
if(TARGET pgconvert)
  paginor_conversion_tests(answer_boxes
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_answer_boxes.py
      LABEL realdocs3 TIMEOUT 900 SEPARATOR ","
      CASES "docx|realdocs3/exam_sheet.pdf|--format,docx"
            "rtf|realdocs3/exam_sheet.pdf|--format,rtf"
            "pptx|realdocs3/exam_sheet.pdf|--format,pptx")
endif()
