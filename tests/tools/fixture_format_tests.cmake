# fixture_format_tests(PREFIX SCRIPT LABELS FIXTURE FORMATS [FIXTURE FORMATS...]): a test
# PREFIX_FIXTURE_FORMAT for each fixture and each of its formats (one string, parted by blanks),
# running SCRIPT of this folder on the built pgconvert, the fixture and the format.
function(fixture_format_tests prefix script labels)
  set(_cases ${ARGN})
  while(_cases)
    list(POP_FRONT _cases _fixture _formats)
    separate_arguments(_formats)
    foreach(_format ${_formats})
      add_test(NAME ${prefix}_${_fixture}_${_format}
               COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/${script}
                       $<TARGET_FILE:pgconvert> ${_fixture} ${_format})
      set_tests_properties(${prefix}_${_fixture}_${_format} PROPERTIES
          LABELS "${labels}" TIMEOUT 900)
    endforeach()
  endwhile()
endfunction()
