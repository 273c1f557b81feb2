# Drawings behind the text or in front of it, as the page painted them, for DOCX, RTF and PPTX.
paginor_test(drawing_layers_test LABELS "visible;docx;rtf;pptx"
    LABELLED "speed3=WordIsFoundWherever" "visible3=APathUnderALaterPictureGoesBehind"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_layers_test.cpp
    DEPS paginor_writers_common)
