# Engine work that grows with a hostile page stays bounded and stoppable: clipped glyphs of
# long runs, text collection under a stop request, link destinations through the page table,
# the allocator's growth of large blocks, and the engine release the build accepts.
paginor_test(engine_bounds_tests LABELS bounded2
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
        ${CMAKE_CURRENT_LIST_DIR}/capture/clipped_glyph_table_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text/text_collection_stop_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/links/link_destinations_test.cpp
    DEPS paginor_engine)
target_include_directories(engine_bounds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# Its own program: it lets the sanitizer's allocator return null for impossible sizes.
paginor_test(engine_alloc_tests LABELS bounded2 LABELLED "speed3=SmallBlocksGrown"
    "faults6=Oversized|ImpossibleObject" "faults7=ImpossibleObjectsAreDropped"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/document/engine_alloc_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/capture_pdf.cpp
    DEPS paginor_engine)
target_include_directories(engine_alloc_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

if(EXISTS /usr/bin/python3)
  add_test(NAME engine_version_guard
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/document/check_engine_version_guard.py
                   ${CMAKE_CXX_COMPILER} ${PROJECT_SOURCE_DIR})
  set_tests_properties(engine_version_guard PROPERTIES LABELS bounded2 TIMEOUT 300)
endif()
