# cmake -DSOURCE=<Debian's tessdata> -DLANGUAGES=a,b,c -DFOLDER=<program folder>/tessdata -P
# Links each language's data file into FOLDER; a language whose package is not installed is
# reported and left out (its jobs then fail with a message naming it).
file(MAKE_DIRECTORY "${FOLDER}")
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
  set(source "${SOURCE}/${language}.traineddata")
  set(link "${FOLDER}/${language}.traineddata")
  if(EXISTS "${source}")
    # Programs of one folder link here after each build, possibly at the same time: a link
    # already in place is kept, and a lost race leaves the other program's link.
    if(IS_SYMLINK "${link}")
      file(READ_SYMLINK "${link}" current)
      if(current STREQUAL source)
        continue()
      endif()
    endif()
    file(CREATE_LINK "${source}" "${link}" RESULT result SYMBOLIC)
    if(NOT EXISTS "${link}")
      message(FATAL_ERROR "cannot link ${link}: ${result}")
    endif()
  else()
    message(WARNING "OCR language data missing: ${source} (install tesseract-ocr-${language})")
  endif()
endforeach()
