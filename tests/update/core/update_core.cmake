# The update's core: description reader, rules, private files and the HTTPS transfer against
# the tests' own server. The transfer's tests run under ThreadSanitizer in CI too.
add_library(paginor_https_test_server STATIC ${CMAKE_CURRENT_LIST_DIR}/https_test_server.cpp)
target_include_directories(paginor_https_test_server PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(paginor_https_test_server PRIVATE paginor_checkout_paths)

paginor_test(update_core_tests LABELS update TIMEOUT 360
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/xml_document_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_rules_test.cpp
    DEPS paginor_update_core)

paginor_test(update_thread_tests LABELS update threads TIMEOUT 360
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_download_test.cpp
    DEPS paginor_update_core paginor_https_test_server)
