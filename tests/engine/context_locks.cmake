# The engine's locks under contention; also run under ThreadSanitizer.
paginor_test(engine_lock_tests LABELS "scale;threads" LABELLED "tidy=^EngineAllocator"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/document/context_locks_test.cpp
    DEPS paginor_engine)
