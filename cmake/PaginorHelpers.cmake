# A target's C++ sources compile in batches of PAGINOR_UNITY_BATCH, each batch one generated file
# that includes them: the compiler reads the headers they share once per batch, which halves a
# fresh build. The includes name each source relative to the generated file, so no object holds
# the checkout's path and the compiler cache shares them between clones.
set(PAGINOR_UNITY_BATCH 8 CACHE STRING "C++ sources compiled together as one (below 2: each alone)")

# paginor_unity(TARGET): TARGET's own .cpp sources (not generated ones) compile in batches.
function(paginor_unity target)
  if(PAGINOR_UNITY_BATCH LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.unity)
  set(kept)
  set(batches)
  set(batch_text)
  set(in_batch 0)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(generated ${path} GENERATED)
    if(NOT path MATCHES "\\.cpp$" OR generated)
      list(APPEND kept ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${unity_dir} ${path})
    string(APPEND batch_text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL PAGINOR_UNITY_BATCH)
      paginor_write_unity_batch(${unity_dir} "${batch_text}" batches)
      set(batch_text)
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    paginor_write_unity_batch(${unity_dir} "${batch_text}" batches)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

# Writes the next batch file of a unity folder, only when its text changed (so nothing
# recompiles on a mere reconfigure), and appends its path to the list named LIST_VAR.
function(paginor_write_unity_batch unity_dir text list_var)
  set(list ${${list_var}})
  list(LENGTH list index)
  set(file ${unity_dir}/batch_${index}.cpp)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
  list(APPEND list ${file})
  set(${list_var} ${list} PARENT_SCOPE)
endfunction()

# paginor_library(NAME folder SOURCES ... DEPS ...): one static library per layer folder.
function(paginor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    paginor_unity(${name})
  else()
    # A layer that has headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# paginor_test_library(NAME SOURCES ... DEPS ...): helpers that several test binaries share,
# compiled once as a static library with the test binaries' own options.
function(paginor_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  paginor_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} paginor_checkout_paths)
  target_compile_options(${name} PRIVATE ${PAGINOR_TEST_DRIVER_OPTIONS})
endfunction()

# paginor_test(NAME LABELS l1;l2 SOURCES ... DEPS ... [ENVIRONMENT VAR=value ...]
#              [LABELLED "label=regex" ...] [COST seconds]): a GoogleTest binary registered with
# CTest; each LABELLED entry adds its label to the binary's tests whose names match its regex.
# COST is about what one of its tests takes: ctest starts the costliest tests first.
function(paginor_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "SOURCES;DEPS;LABELS;ENVIRONMENT;LABELLED"
                        ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  paginor_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} paginor_testkit paginor_checkout_paths
                        GTest::gtest GTest::gtest_main)
  paginor_optimised_binary(${name} ${ARG_LABELS} ${ARG_LABELLED})
  # Options for the test's own sources only (the sanitizer build compiles them unoptimised: they
  # drive the code under test, which keeps the build's own options).
  target_compile_options(${name} PRIVATE ${PAGINOR_TEST_DRIVER_OPTIONS})
  # A binary whose tests all run in the optimised build is neither built by default nor listed
  # in the sanitizer build, which would only compile it.
  if(PAGINOR_OPTIMISED_TESTS_ELSEWHERE AND "optimised" IN_LIST ARG_LABELS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Timeouts catch hangs, not slowness: with every core of the machine busy a test runs several
  # times slower than alone, so each allows about three times what a loaded run was seen to need.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  gtest_discover_tests(${name}
      TEST_LIST ${name}_TESTS
      PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      DISCOVERY_TIMEOUT 300)
  # Labels and environment are set after discovery: the discovery script would split a list
  # into separate properties.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file}
       "foreach(t IN LISTS ${name}_TESTS)\n"
       "  set(labels \"${ARG_LABELS}\")\n")
  foreach(entry IN LISTS ARG_LABELLED)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} label)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 pattern)
    file(APPEND ${labels_file}
         "  if(t MATCHES \"${pattern}\")\n"
         "    list(APPEND labels ${label})\n"
         "  endif()\n")
  endforeach()
  file(APPEND ${labels_file}
       "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"\${labels}\")\n")
  if(ARG_ENVIRONMENT)
    file(APPEND ${labels_file}
         "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${ARG_ENVIRONMENT}\")\n")
  endif()
  if(ARG_COST)
    file(APPEND ${labels_file}
         "  set_tests_properties(\"\${t}\" PROPERTIES COST ${ARG_COST})\n")
  endif()
  file(APPEND ${labels_file} "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# Tests labelled `optimised` (an end-to-end conversion whose point is its output, a bounded time
# or what a signal leaves) run in the optimised build, the rest under the sanitizers; the target
# paginor_optimised_tests builds what the former run: pgconvert, pgdump, every test binary with
# such a test (paginor_test adds it), and any other program named with
# paginor_optimised_programs.
function(paginor_optimised_programs)
  if(TARGET paginor_optimised_tests)
    add_dependencies(paginor_optimised_tests ${ARGN})
  endif()
endfunction()

# paginor_optimised_binary(NAME label-or-"label=regex"...): NAME goes to the optimised build
# when one of its labels is `optimised`.
function(paginor_optimised_binary name)
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" label "${entry}")
    if(label STREQUAL "optimised")
      paginor_optimised_programs(${name})
      return()
    endif()
  endforeach()
endfunction()

# paginor_layer(NAME DEPS ...): a layer library made of every .cpp below the calling folder,
# so several people can add files to one layer without touching its build file.
function(paginor_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Patterns match the path below the calling folder ("/worker/a.cpp"), never the folders
  # above it, so a checkout under a folder named like a layer builds the same.
  set(kept)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    set(excluded FALSE)
    foreach(pattern IN LISTS ARG_EXCLUDE)
      if("/${relative}" MATCHES "${pattern}")
        set(excluded TRUE)
      endif()
    endforeach()
    if(NOT excluded)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(sources ${kept})
  paginor_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# Includes every *.cmake file of a tests folder: each topic keeps its own test list.
macro(paginor_include_test_lists)
  paginor_test_costs()
  file(GLOB _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _lists)
  foreach(_list IN LISTS _lists)
    include(${_list})
  endforeach()
endmacro()

# paginor_copy_resources(TARGET): the whole Resource/ folder (templates of every writer) next to
# the target's executable in the build tree, refreshed on every build, since the program finds
# its templates in its own folder. One copy per output folder: two copies into one folder at
# once would race.
function(paginor_copy_resources target)
  string(MD5 folder_id "${CMAKE_CURRENT_BINARY_DIR}")
  set(copy_target paginor_resources_${folder_id})
  if(NOT TARGET ${copy_target})
    add_custom_target(${copy_target} ALL
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Resource
                ${CMAKE_CURRENT_BINARY_DIR}/Resource
        COMMENT "Copying Resource/ to ${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_dependencies(${target} ${copy_target})
endfunction()

# paginor_conversion_tests(PREFIX CHECK script LABEL label|LABELS l1;l2 TIMEOUT seconds
#                          SEPARATOR c CASES case...): one test per case "name|file below
# tests/data|arguments", named PREFIX_name, in which the check script runs pgconvert on the
# file; the case's arguments are separated by SEPARATOR. Their point is the output, so they
# are labelled `optimised` too.
function(paginor_conversion_tests prefix)
  cmake_parse_arguments(ARG "" "CHECK;LABEL;TIMEOUT;SEPARATOR" "CASES;LABELS" ${ARGN})
  set(labels ${ARG_LABEL} ${ARG_LABELS} optimised)
  list(REMOVE_DUPLICATES labels)
  foreach(case IN LISTS ARG_CASES)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    set(args)
    list(LENGTH parts count)
    if(count GREATER 2)
      list(GET parts 2 args)
      string(REPLACE "${ARG_SEPARATOR}" ";" args "${args}")
    endif()
    add_test(NAME ${prefix}_${name}
        COMMAND /usr/bin/python3 ${ARG_CHECK} $<TARGET_FILE:pgconvert>
                ${PROJECT_SOURCE_DIR}/tests/data/${file} ${args})
    set_tests_properties(${prefix}_${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT})
  endforeach()
endfunction()

# paginor_test_costs(): once the calling folder is done, its tests whose names match an entry
# "regex=seconds" of PAGINOR_TEST_COSTS get about those seconds as their cost (the first match
# counts). ctest starts the costliest first: a fresh build has no timings of earlier runs to
# order by, and the longest tests started last would keep a core busy after the rest is done.
macro(paginor_test_costs)
  cmake_language(DEFER CALL paginor_apply_test_costs)
endmacro()

# paginor_split_entry("regex=value" PATTERN VALUE): the parts of an entry, split at its last "=".
function(paginor_split_entry entry pattern_var value_var)
  string(FIND "${entry}" "=" at REVERSE)
  string(SUBSTRING "${entry}" 0 ${at} pattern)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 value)
  set(${pattern_var} "${pattern}" PARENT_SCOPE)
  set(${value_var} "${value}" PARENT_SCOPE)
endfunction()

function(paginor_apply_test_costs)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    # PAGINOR_TEST_LABELS: "regex=label" entries; every match adds its label.
    foreach(entry IN LISTS PAGINOR_TEST_LABELS)
      paginor_split_entry("${entry}" pattern label)
      if(test MATCHES "${pattern}")
        set_property(TEST ${test} APPEND PROPERTY LABELS ${label})
      endif()
    endforeach()
    foreach(entry IN LISTS PAGINOR_TEST_COSTS)
      paginor_split_entry("${entry}" pattern cost)
      if(test MATCHES "${pattern}")
        set_tests_properties(${test} PROPERTIES COST ${cost})
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
