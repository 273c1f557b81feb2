# pgconvert on the LibreOffice fixtures, its PPTX checked and rendered by LibreOffice. Text
# boxes follow the page's layers and blocks, so where the source's text stream reads in another
# order (a drop capital, columns beside a section or a table) only the words are compared.
# Arguments of a case are separated by ^.
if(TARGET pgconvert)
  set(_data ${PROJECT_SOURCE_DIR}/tests/data)
  paginor_conversion_tests(pptx_convert
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_pptx_conversion.py
      LABEL pptx TIMEOUT 1800 SEPARATOR "^"
      CASES
      "office_styles|capture/office_styles.pdf"
      "office_columns|capture/office_columns.pdf"
      "two_column_section|layout/two_column_section.pdf|--any-order"
      "decorations|layout/decorations.pdf"
      "drop_capital|layout/drop_capital.pdf|--any-order"
      "links|capture/links.pdf|--web^http://www.example.org/docs^--page-link^2:1^--page-link^3:2"
      "links_pictures|graphics/links_pictures.pdf|--pictures^2^--web^https://example.com/paginor^--mail^someone@example.com^--page-link^1:2"
      "table_merged_shaded|tables/table_merged_shaded.pdf|--truth^${_data}/tables/table_merged_shaded.truth.json"
      "table_two_columns|tables/table_two_columns.pdf|--any-order^--truth^${_data}/tables/table_two_columns.truth.json"
      "table_shared_rule|tables/table_shared_rule.pdf|--truth^${_data}/tables/table_shared_rule.truth.json"
      "table_dashed_thick|tables/table_dashed_thick.pdf|--truth^${_data}/tables/table_dashed_thick.truth.json"
      "mixed_pages|pptx/mixed_pages.pdf|--page-link^3:5^--page-link^3:4^--only-these-jumps"
      "mixed_pages_range|pptx/mixed_pages.pdf|--pages^3,5^--page-link^1:2^--only-these-jumps"
      "converter_base|converter_base.pdf"
      "odd_sizes|pptx/odd_sizes.pdf|--shapes-on-slide")
endif()
