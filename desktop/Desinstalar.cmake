# cmake -DPREFIX=<prefix> -P Desinstalar.cmake
# Removes what the install listed in the product folder, and never the user's data: the agenda,
# the options, the greeting texts and the backups stay, and with them the product folder.
if(NOT PREFIX)
  message(FATAL_ERROR "Falta PREFIX: la carpeta en la que se instaló (por ejemplo ~/.local).")
endif()
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
set(_producto "${PREFIX}/share/quendal")
set(_lista "${_producto}/.instalados")
if(NOT EXISTS "${_lista}")
  message(STATUS "No hay ninguna instalación de Quendal en ${PREFIX}.")
  return()
endif()

# One path a line. Read whole and split by hand: file(STRINGS) keeps only ASCII runs and would
# cut a path at its first "ñ".
file(READ "${_lista}" _texto)
string(REPLACE "\n" ";" _instalados "${_texto}")
foreach(archivo ${_instalados})
  get_filename_component(nombre "${archivo}" NAME)
  string(TOLOWER "${nombre}" nombre)
  # A list from another prefix, or one edited by hand, must not reach outside this one.
  string(FIND "${archivo}" "${PREFIX}/" inicio)
  if(NOT inicio EQUAL 0)
    message(WARNING "Se deja ${archivo}: está fuera de ${PREFIX}.")
  elseif(nombre MATCHES "^(orlage\\.ini|orlenta\\.ini|textocumple\\.txt|textosanto\\.txt|.*\\.obk)$")
    message(STATUS "Se conserva ${archivo}")
  elseif(EXISTS "${archivo}" OR IS_SYMLINK "${archivo}")
    message(STATUS "Quitando ${archivo}")
    file(REMOVE "${archivo}")
  endif()
endforeach()
file(REMOVE "${_lista}")

# The log-on entry that Quendal's options wrote for this Ralvik would start a program that is
# gone: it goes too. An entry for any other Ralvik (another installation) stays.
include("${CMAKE_CURRENT_LIST_DIR}/ArgumentoExec.cmake")
set(_config "$ENV{XDG_CONFIG_HOME}")
if(NOT _config OR NOT IS_ABSOLUTE "${_config}")
  set(_config "$ENV{HOME}/.config")
endif()
set(_autoarranque "${_config}/autostart/Ralvik.desktop")
if(EXISTS "${_autoarranque}")
  argumento_exec("${_producto}/Ralvik" _exec)
  file(READ "${_autoarranque}" _texto)
  string(FIND "${_texto}" "\nExec=${_exec}\n" _en)
  if(NOT _en EQUAL -1)
    message(STATUS "Quitando ${_autoarranque}")
    file(REMOVE "${_autoarranque}")
  endif()
endif()

# So does the daily timer the options set up for this Ralvik, found by the program its service
# runs (ExecStart as the options write it: the path quoted with "%" doubled, or, for a path systemd
# will not run directly, given to a shell as an argument with "$" doubled as well and quotes and
# backslashes escaped). A timer for another installation stays.
set(_unidades "${_config}/systemd/user")
set(_servicio "${_unidades}/es.quendal.Ralvik.service")
if(EXISTS "${_servicio}")
  set(_ruta "${_producto}/Ralvik")
  string(REPLACE "%" "%%" _directa "${_ruta}")
  string(REPLACE "\\" "\\\\" _argumento "${_ruta}")
  string(REPLACE "\"" "\\\"" _argumento "${_argumento}")
  string(REPLACE "%" "%%" _argumento "${_argumento}")
  string(REPLACE "$" "$$" _argumento "${_argumento}")
  file(READ "${_servicio}" _texto)
  string(FIND "${_texto}" "\nExecStart=\"${_directa}\"" _directo)
  string(FIND "${_texto}" "\nExecStart=/bin/sh -c \"exec \\\"$$0\\\" \\\"$$@\\\"\" \"${_argumento}\"" _por_shell)
  if(NOT _directo EQUAL -1 OR NOT _por_shell EQUAL -1)
    set(_temporizador "es.quendal.Ralvik.timer")
    find_program(_systemctl systemctl)
    if(_systemctl)
      # Stopped where a user manager runs; where none does this fails, and the files go anyway.
      execute_process(COMMAND "${_systemctl}" --user disable --now "${_temporizador}"
                      TIMEOUT 10 RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
    endif()
    message(STATUS "Quitando ${_unidades}/${_temporizador} y su servicio")
    file(REMOVE "${_unidades}/timers.target.wants/${_temporizador}" "${_unidades}/${_temporizador}" "${_servicio}")
    if(_systemctl)
      execute_process(COMMAND "${_systemctl}" --user daemon-reload TIMEOUT 10 RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
endif()

# The product folder and its help folder go only when nothing is left in them.
foreach(carpeta "${_producto}/Ayuda" "${_producto}")
  if(IS_DIRECTORY "${carpeta}")
    file(GLOB _resto "${carpeta}/*" "${carpeta}/.*")
    if(_resto)
      message(STATUS "Se conservan los datos de ${carpeta}")
    else()
      file(REMOVE_RECURSE "${carpeta}")
    endif()
  endif()
endforeach()
