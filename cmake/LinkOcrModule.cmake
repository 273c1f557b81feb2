# cmake -DMODULE=<built module> -DLINK=<program folder>/<module name> -P
# Links the OCR engine module into a program's folder. Programs of one folder link here after
# each build, possibly at the same time: a link already in place is kept, and a lost race
# leaves the other program's link.
if(IS_SYMLINK "${LINK}")
  file(READ_SYMLINK "${LINK}" current)
  if(current STREQUAL MODULE)
    return()
  endif()
endif()
file(CREATE_LINK "${MODULE}" "${LINK}" RESULT result SYMBOLIC)
if(NOT EXISTS "${LINK}")
  message(FATAL_ERROR "cannot link ${LINK}: ${result}")
endif()
