# Runs inside `cmake --install`: writes the desktop entries for the final prefix and the list of
# installed files that the uninstall reads.

include("${CMAKE_CURRENT_LIST_DIR}/ArgumentoExec.cmake")

set(_producto "${CMAKE_INSTALL_PREFIX}/share/quendal")
foreach(programa Orlenta Migrelo Ralvik)
  argumento_exec("${_producto}/${programa}" EXEC)
  configure_file("${QUENDAL_ENTRADAS_ORIGEN}/es.quendal.${programa}.desktop.in"
                 "${QUENDAL_ENTRADAS_OBRA}/es.quendal.${programa}.desktop" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
       FILES "${QUENDAL_ENTRADAS_OBRA}/es.quendal.${programa}.desktop")
endforeach()

# Written last, so that it holds everything above; the product folder is the one place that
# surely survives as long as the installation does.
set(_lista "$ENV{DESTDIR}${_producto}/.instalados")
string(REPLACE ";" "\n" _contenido "${CMAKE_INSTALL_MANIFEST_FILES}")
file(WRITE "${_lista}.tmp" "${_contenido}\n")
file(RENAME "${_lista}.tmp" "${_lista}")
message(STATUS "Quendal instalado en ${_producto}")
