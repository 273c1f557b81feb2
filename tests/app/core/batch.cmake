# The conversion batch with the real worker and a slow page converter; CI runs these under
# ThreadSanitizer too.
paginor_test(app_batch_core_tests LABELS batch threads TIMEOUT 180
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/conversion_batch_test.cpp
    DEPS paginor_app_core paginor_testkit_slow_job)
