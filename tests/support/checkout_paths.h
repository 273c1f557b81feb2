#pragma once

// Paths of the checkout and of the build, for the tests that use them: defined in one generated
// file (library paginor_checkout_paths), so no other object holds a path of the clone and a
// compiler cache serves them to every clone of the same sources. The programs' paths are there
// when the build has them.

extern const char PAGINOR_TEST_DATA[];    // tests/data
extern const char PAGINOR_SOURCE_DIR[];   // the checkout
extern const char PAGINOR_TEST_OUTPUT[];  // pictures a window test leaves for a reader
extern const char CHECK_PACKAGE[];        // tests/support/check_package.py
extern const char SPREADSHEETML_CHECKER[];
extern const char PAGINOR_PATH[];  // the built programs
extern const char PAGINOR_WINDOW_PATH[];
extern const char PGCONVERT_PATH[];
extern const char PGDUMP_PATH[];
