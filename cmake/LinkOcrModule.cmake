# cmake -DMODULE=<built module> -DLINK=<program folder>/<module name> -P
# Links the OCR engine module into a program's folder.
include(${CMAKE_CURRENT_LIST_DIR}/KeepLink.cmake)
paginor_keep_link("${MODULE}" "${LINK}")
