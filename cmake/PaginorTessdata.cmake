# The OCR language data sits in tessdata/ next to the program, in the build tree and in the
# install: links to Debian's installed data of the ten languages.
set(PAGINOR_TESSDATA_SOURCE "/usr/share/tesseract-ocr/5/tessdata"
    CACHE PATH "Folder holding the installed <language>.traineddata files")
set(PAGINOR_OCR_LANGUAGES "nld,eng,fra,deu,ita,pol,por,rus,spa,swe")
set(_paginor_link_tessdata ${CMAKE_CURRENT_LIST_DIR}/LinkTessdata.cmake)

set(_paginor_link_module ${CMAKE_CURRENT_LIST_DIR}/LinkOcrModule.cmake)

# paginor_program_tessdata(target): tessdata/ and the OCR engine module (which the program loads
# from its own folder) next to the target's executable after each build.
function(paginor_program_tessdata target)
  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${PAGINOR_TESSDATA_SOURCE}
              -DLANGUAGES=${PAGINOR_OCR_LANGUAGES}
              -DFOLDER=$<TARGET_FILE_DIR:${target}>/tessdata
              -P ${_paginor_link_tessdata}
      VERBATIM)
  paginor_program_ocr_module(${target})
endfunction()

# paginor_program_ocr_module(target): a link to the OCR engine module next to the target's
# executable after each build.
function(paginor_program_ocr_module target)
  add_dependencies(${target} paginor_ocr_engine)
  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:paginor_ocr_engine>
              -DLINK=$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:paginor_ocr_engine>
              -P ${_paginor_link_module}
      VERBATIM)
endfunction()

# paginor_install_tessdata(destination): tessdata/ in the installed program folder.
function(paginor_install_tessdata destination)
  install(CODE "execute_process(COMMAND \${CMAKE_COMMAND}
      -DSOURCE=${PAGINOR_TESSDATA_SOURCE} -DLANGUAGES=${PAGINOR_OCR_LANGUAGES}
      \"-DFOLDER=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/tessdata\"
      -P ${_paginor_link_tessdata})")
endfunction()
