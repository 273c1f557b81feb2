# A page set in a font whose glyph data draws nothing, or whose widths table gives its glyphs no
# width, while its map to Unicode still reads its codes: the words kept whole at their place in
# the formats that read text, a warning where the font draws nothing, and the JPEG page drawn
# with what the engine can draw. The fixtures and their truth are what their script writes.
if(TARGET pgconvert AND EXISTS /usr/bin/python3)
  foreach(_fixture glyf_blank loca_blank hmtx_blank hmtx_cut)
    foreach(_format txt docx epub image)
      add_test(NAME damaged_fonts_${_fixture}_${_format}
               COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_damaged_fonts.py
                       $<TARGET_FILE:pgconvert> ${_fixture} ${_format})
      set_tests_properties(damaged_fonts_${_fixture}_${_format} PROPERTIES
          LABELS "faults7;optimised" TIMEOUT 900)
    endforeach()
  endforeach()
  add_test(NAME damaged_fonts_fixtures_made_by_script
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/check_fixture_maker.py
              ${PROJECT_SOURCE_DIR}/tests/data/damaged_fonts/make_fixtures.py
              glyf_blank.pdf loca_blank.pdf hmtx_blank.pdf hmtx_cut.pdf words.truth.json)
  set_tests_properties(damaged_fonts_fixtures_made_by_script PROPERTIES LABELS "faults7;tidy")
endif()

# The same pages through pgdump where the sanitizers run: the words of the damaged font read.
if(TARGET pgdump)
  foreach(_fixture glyf_blank loca_blank hmtx_blank hmtx_cut)
    add_test(NAME damaged_fonts_pgdump_${_fixture}
             COMMAND pgdump ${PROJECT_SOURCE_DIR}/tests/data/damaged_fonts/${_fixture}.pdf
                     --format txt)
    set_tests_properties(damaged_fonts_pgdump_${_fixture} PROPERTIES LABELS faults7
        PASS_REGULAR_EXPRESSION "\"text\":\"quick\"")
  endforeach()
endif()
