# The engine objects a converter keeps parsed over a long document.
paginor_test(parsed_objects_tests LABELS scale
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/graphics_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/parsed_objects_test.cpp
    DEPS paginor_conversion)
target_include_directories(parsed_objects_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# Converters of their own on several threads at once; also run under ThreadSanitizer.
paginor_test(converter_threads_tests LABELS "scale;threads"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/converters_on_threads_test.cpp
    DEPS paginor_conversion)
target_include_directories(converter_threads_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
