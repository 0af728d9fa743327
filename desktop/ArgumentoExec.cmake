# One argument of an Exec line: always quoted, with `"`, backtick, `$` and `\` escaped inside the
# quotes and `%` doubled, then the string-value escape of every backslash on top.
function(argumento_exec ruta salida)
  string(REPLACE "\\" "\\\\" r "${ruta}")
  string(REPLACE "\"" "\\\"" r "${r}")
  string(REPLACE "`" "\\`" r "${r}")
  string(REPLACE "$" "\\$" r "${r}")
  string(REPLACE "%" "%%" r "${r}")
  string(REPLACE "\\" "\\\\" r "${r}")
  set(${salida} "\"${r}\"" PARENT_SCOPE)
endfunction()
