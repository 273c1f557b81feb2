# Page boxes no page can have and the pixel budget of every render.
paginor_test(pixel_budget_tests LABELS hostile
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture/pixel_budget_test.cpp
    DEPS paginor_engine)
