# pgconvert on the LibreOffice fixtures, each book checked by epubcheck and read back. Option
# 110 keeps tables as text, so that the books' words can be compared with the source's; where
# the source's text stream reads in another order (columns beside a section) only the words
# are compared, and where it splits a drop capital from its word, only the letters. Arguments of a case are separated by ^.
if(TARGET pgconvert)
  set(_long_links --page-link^1:121^--page-link^1:75^--page-link^60:55^--page-link^121:1)
  paginor_conversion_tests(epub_convert
      CHECK ${CMAKE_CURRENT_LIST_DIR}/check_epub_conversion.py
      LABEL epub TIMEOUT 1800 SEPARATOR "^"
      CASES
      "office_styles|capture/office_styles.pdf|--epub-options^110"
      "office_columns|capture/office_columns.pdf|--epub-options^110"
      "two_column_section|layout/two_column_section.pdf|--epub-options^110^--any-order"
      "decorations|layout/decorations.pdf|--epub-options^110"
      "drop_capital|layout/drop_capital.pdf|--epub-options^110^--letters"
      "cjk_mixed|capture/cjk_mixed.pdf|--epub-options^110"
      "links_pictures|graphics/links_pictures.pdf|--epub-options^110^--pictures^2^--web^https://example.com/paginor^--mail^someone@example.com^--page-link^1:2^--only-these-jumps"
      "links_tables_as_pictures|graphics/links_pictures.pdf|--epub-options^111^--no-words^--pictures^3"
      "links_without_pictures|graphics/links_pictures.pdf|--epub-options^000^--pictures^0"
      "table_merged_shaded|tables/table_merged_shaded.pdf|--epub-options^110"
      "table_merged_shaded_as_picture|tables/table_merged_shaded.pdf|--no-words^--pictures^1"
      "structure_invoice|tables/structure_invoice.pdf|--epub-options^110"
      "mixed_pages|pptx/mixed_pages.pdf|--page-link^3:5^--page-link^3:4^--only-these-jumps"
      "mixed_pages_range|pptx/mixed_pages.pdf|--pages^3,5^--files^1^--page-link^1:2^--only-these-jumps"
      "long_book|epub/long_book.pdf|--files^3^${_long_links}^--only-these-jumps^--web^https://example.com/long%20book?a=1&b=2^--mail^reader@example.com"
      "converter_base|converter_base.pdf")
endif()
