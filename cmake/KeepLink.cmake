# paginor_keep_link(TARGET LINK): makes LINK a symbolic link to TARGET. Programs of one folder
# link there after each build, possibly at the same time: a link already in place is kept, and a
# lost race leaves the other program's link.
function(paginor_keep_link target link)
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(current STREQUAL target)
      return()
    endif()
  endif()
  file(CREATE_LINK "${target}" "${link}" RESULT result SYMBOLIC)
  if(NOT EXISTS "${link}")
    message(FATAL_ERROR "cannot link ${link}: ${result}")
  endif()
endfunction()
