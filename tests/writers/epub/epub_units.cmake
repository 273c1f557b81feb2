# The writer's parts byte for byte, its XHTML pages, and whole books checked by epubcheck.
paginor_test(epub_writer_test LABELS epub
    LABELLED "bounded2=StoppedFinish" "realdocs3=LineEndHyphen"
             "visible=LineEndHyphen|JoiningHyphens|HyphenOfAWordTheBookHoldsWhole"
             "words2=NoHyphenNextToADigit" "citime=^EpubBook"
             "words3=RaisedAndLowered"
    SOURCES epub_parts_test.cpp xhtml_page_test.cpp epub_writer_test.cpp epub_test_util.cpp
            epub_book.cpp
            ${PROJECT_SOURCE_DIR}/tests/zip/zip_test_files.cpp
    DEPS paginor_writer_epub)
