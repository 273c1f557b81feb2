# What a reader sees in LibreOffice's rendering of the Word and slide outputs, each check
# converting its fixture to several formats and rendering them in one LibreOffice run:
# - a chart whose series are stroked in each dash kind (make_dash_chart.sh) keeps every kind,
#   dotted apart from dashed, and its solid axes solid;
# - an exam sheet's answer grid (three columns) keeps each row on one line;
# - a page in the PDF standard fonts (make_standard_fonts.sh) names and shows their metric
#   twins, its listing at a fixed pitch.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  add_test(NAME visible_dash_kinds
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_dash_rendering.py
              $<TARGET_FILE:pgconvert> ${_data}/graphics/dash_chart.pdf docx rtf doc pptx)
  add_test(NAME visible_level_columns
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_level_columns.py
              $<TARGET_FILE:pgconvert> ${_data}/realdocs3/exam_sheet.pdf docx rtf)
  add_test(NAME visible_standard_fonts
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_font_families.py
              $<TARGET_FILE:pgconvert> ${_data}/capture/standard_fonts.pdf docx rtf pptx)
  set_tests_properties(visible_dash_kinds visible_level_columns visible_standard_fonts
      PROPERTIES LABELS "visible;optimised" TIMEOUT 900)
endif()
