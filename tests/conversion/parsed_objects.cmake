# The engine objects a converter keeps parsed over a long document.
paginor_test(parsed_objects_tests LABELS scale
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/parsed_objects_test.cpp
    DEPS paginor_conversion)
target_include_directories(parsed_objects_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
