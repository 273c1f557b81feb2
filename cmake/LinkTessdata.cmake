# cmake -DSOURCE=<Debian's tessdata> -DLANGUAGES=a,b,c -DFOLDER=<program folder>/tessdata -P
# Links each language's data file into FOLDER; a language whose package is not installed is
# reported and left out (its jobs then fail with a message naming it).
include(${CMAKE_CURRENT_LIST_DIR}/KeepLink.cmake)
file(MAKE_DIRECTORY "${FOLDER}")
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
  set(source "${SOURCE}/${language}.traineddata")
  if(EXISTS "${source}")
    paginor_keep_link("${source}" "${FOLDER}/${language}.traineddata")
  else()
    message(WARNING "OCR language data missing: ${source} (install tesseract-ocr-${language})")
  endif()
endforeach()
