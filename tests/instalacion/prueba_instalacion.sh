#!/usr/bin/env bash
# prueba_instalacion.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
obra=$1
fuente=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
export HOME=$tmp/casa XDG_DATA_HOME=$tmp/casa/.local/share XDG_CONFIG_HOME=$tmp/casa/.config
mkdir -p "$HOME"
fallos=0
falla() { echo "FALLO: $*" >&2; fallos=$((fallos + 1)); }

for herramienta in desktop-file-validate appstreamcli; do
  command -v $herramienta >/dev/null || { echo "FALLO: falta $herramienta (scripts/install-deps.sh)" >&2; exit 1; }
done

# A prefix with a space, an accent and a "%" tests the quoting of the entries' Exec lines.
prefijo="$tmp/Mis programas/año 100%"
cmake --install "$obra" --prefix "$prefijo" >/dev/null
producto="$prefijo/share/quendal"
compartido="$prefijo/share"

# Every program and product file in the product folder.
for p in Orlenta Ralvik Migrelo; do
  [ -x "$producto/$p" ] || falla "falta el programa $p"
done
while IFS= read -r -d '' f; do
  rel=${f#"$fuente/assets/product/"}
  cmp -s "$f" "$producto/$rel" || falla "falta o difiere $rel"
done < <(find "$fuente/assets/product" -type f -print0)
[ -s "$producto/Ayuda/Ayuda.htm" ] || falla "falta la ayuda"
# Whatever else the build put beside the programs is a product file too (the data files that
# `make run` may have left there aside).
while IFS= read -r -d '' f; do
  rel=${f#"$obra/producto/"}
  case "${rel,,}" in orlage.ini|orlenta.ini|textocumple.txt|textosanto.txt|*.obk) continue ;; esac
  cmp -s "$f" "$producto/$rel" || falla "no se instaló $rel, que está en la carpeta del producto de la compilación"
done < <(find "$obra/producto" -type f -print0)
# The build folder's own agenda and options (left by `make run`) are never installed.
for dato in OrlAge.INI Orlenta.INI TextoCumple.txt TextoSanto.txt; do
  [ ! -e "$producto/$dato" ] || falla "se instaló el archivo de datos $dato"
done

# Desktop entries, icons and metadata in the XDG folders under the prefix, all valid.
for id in Orlenta Migrelo Ralvik; do
  entrada="$compartido/applications/es.quendal.$id.desktop"
  if [ -f "$entrada" ]; then
    desktop-file-validate "$entrada" || falla "entrada no válida: $entrada"
  else
    falla "falta $entrada"
  fi
done
grep -qx 'Categories=Office;Calendar;' "$compartido/applications/es.quendal.Orlenta.desktop" || falla "categorías de Orlenta"
grep -qx 'Name=Quendal' "$compartido/applications/es.quendal.Orlenta.desktop" || falla "nombre de Orlenta"
grep -q '^Comment\[es\]=' "$compartido/applications/es.quendal.Orlenta.desktop" || falla "comentario en español"
grep -qx 'NoDisplay=true' "$compartido/applications/es.quendal.Ralvik.desktop" || falla "Ralvik aparece en el menú"

# The Exec line, read back by the Desktop Entry rules, names the installed program exactly.
exec_leido=$(python3 - "$compartido/applications/es.quendal.Orlenta.desktop" <<'PY'
import sys
for linea in open(sys.argv[1], encoding="utf-8"):
    if linea.startswith("Exec="):
        valor = linea[5:].rstrip("\n")
        cadena, i = "", 0
        while i < len(valor):
            c = valor[i]
            if c == "\\" and i + 1 < len(valor):
                i += 1; c = {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(valor[i], valor[i])
            cadena += c; i += 1
        assert cadena[0] == '"' and cadena[-1] == '"', cadena
        arg, i = "", 1
        while i < len(cadena) - 1:
            c = cadena[i]
            if c == "\\":
                i += 1; c = cadena[i]; assert c in '"`$\\', cadena
            elif c == "%":
                i += 1; assert cadena[i] == "%", cadena
            else:
                assert c not in '"`$', cadena
            arg += c; i += 1
        print(arg)
PY
)
[ "$exec_leido" = "$producto/Orlenta" ] || falla "Exec lee «$exec_leido», no «$producto/Orlenta»"

for lado in 16 22 24 32 48 64 128 256; do
  png="$compartido/icons/hicolor/${lado}x${lado}/apps/quendal.png"
  if [ -f "$png" ]; then
    # Width and height of a PNG: the IHDR chunk's first two 32-bit big-endian numbers.
    medidas=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$medidas" = "${lado}x${lado}" ] || falla "$png mide $medidas"
  else
    falla "falta $png"
  fi
done
cmp -s "$fuente/assets/icons/quendal.svg" "$compartido/icons/hicolor/scalable/apps/quendal.svg" || falla "falta el icono SVG"

metainfo="$compartido/metainfo/es.quendal.Orlenta.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || falla "metainfo no válida"
else
  falla "falta $metainfo"
fi

# The user's data in the product folder, then a second install over the first: the data stay.
printf '[Agenda]\r\nTotal=1\r\n' > "$producto/OrlAge.INI"
printf '[Opciones]\r\n' > "$producto/Orlenta.INI"
printf 'Feliz cumpleaños\r\n' > "$producto/TextoCumple.txt"
printf 'Feliz santo\r\n' > "$producto/TextoSanto.txt"
printf 'copia\r\n' > "$producto/agenda_13_12_2026.obk"
datos="OrlAge.INI Orlenta.INI TextoCumple.txt TextoSanto.txt agenda_13_12_2026.obk"
(cd "$producto" && sha256sum $datos) > "$tmp/datos.sha"
cmake --install "$obra" --prefix "$prefijo" >/dev/null
(cd "$producto" && sha256sum --quiet -c "$tmp/datos.sha") || falla "la reinstalación cambió los datos"

# The log-on entry Quendal's options write for this Ralvik (its Exec quoted as the menu entry's),
# and one for another installation's Ralvik in a second configuration folder.
mkdir -p "$XDG_CONFIG_HOME/autostart" "$tmp/otra/autostart"
exec_ralvik=$(grep '^Exec=' "$compartido/applications/es.quendal.Ralvik.desktop")
printf '[Desktop Entry]\nType=Application\nName=Ralvik\n%s\n' "$exec_ralvik" > "$XDG_CONFIG_HOME/autostart/Ralvik.desktop"
printf '[Desktop Entry]\nType=Application\nName=Ralvik\nExec="/otra/quendal/Ralvik"\n' > "$tmp/otra/autostart/Ralvik.desktop"
# The daily timer the options set up for this Ralvik (ExecStart as they write it, "%" doubled),
# and one for another installation's Ralvik. No user manager of the machine is reached from here.
export XDG_RUNTIME_DIR=$tmp/rt
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
unidades=$XDG_CONFIG_HOME/systemd/user
mkdir -p "$unidades/timers.target.wants" "$tmp/otra/systemd/user"
printf '[Service]\nType=exec\nExecStart="%s/Ralvik" "--programado"\n' "${producto//\%/%%}" > "$unidades/es.quendal.Ralvik.service"
printf '[Timer]\nOnCalendar=*-*-* 09:00:00\n' > "$unidades/es.quendal.Ralvik.timer"
ln -s "$unidades/es.quendal.Ralvik.timer" "$unidades/timers.target.wants/es.quendal.Ralvik.timer"
printf '[Service]\nType=exec\nExecStart="/otra/quendal/Ralvik" "--programado"\n' > "$tmp/otra/systemd/user/es.quendal.Ralvik.service"

# Uninstall: everything installed goes, the data and their folder stay.
cmake -DPREFIX="$prefijo" -P "$fuente/desktop/Desinstalar.cmake" >/dev/null
[ ! -e "$XDG_CONFIG_HOME/autostart/Ralvik.desktop" ] || falla "queda la entrada de inicio de sesión de este Ralvik"
for u in es.quendal.Ralvik.service es.quendal.Ralvik.timer timers.target.wants/es.quendal.Ralvik.timer; do
  [ ! -e "$unidades/$u" ] && [ ! -L "$unidades/$u" ] || falla "queda $u de la comprobación diaria de este Ralvik"
done
(cd "$producto" && sha256sum --quiet -c "$tmp/datos.sha") || falla "la desinstalación tocó los datos"
quedan=$(cd "$prefijo" && find . -type f | sort | tr '\n' ' ')
esperado=$(for d in $datos; do echo "./share/quendal/$d"; done | sort | tr '\n' ' ')
[ "$quedan" = "$esperado" ] || falla "tras desinstalar quedan: $quedan"

# Another installation's log-on entry is never touched.
XDG_CONFIG_HOME="$tmp/otra" cmake --install "$obra" --prefix "$prefijo" >/dev/null
XDG_CONFIG_HOME="$tmp/otra" cmake -DPREFIX="$prefijo" -P "$fuente/desktop/Desinstalar.cmake" >/dev/null
[ -e "$tmp/otra/autostart/Ralvik.desktop" ] || falla "se quitó la entrada de inicio de otro Ralvik"
[ -e "$tmp/otra/systemd/user/es.quendal.Ralvik.service" ] || falla "se quitó la comprobación diaria de otro Ralvik"

# Without data files the product folder goes too; a second uninstall finds nothing and succeeds.
(cd "$producto" && rm -f $datos)
cmake --install "$obra" --prefix "$prefijo" >/dev/null
cmake -DPREFIX="$prefijo" -P "$fuente/desktop/Desinstalar.cmake" >/dev/null
[ ! -e "$producto" ] || falla "la carpeta del producto vacía sigue ahí"
cmake -DPREFIX="$prefijo" -P "$fuente/desktop/Desinstalar.cmake" >/dev/null || falla "segunda desinstalación"

# A staged install (packaging): files under DESTDIR, entries naming the final place.
DESTDIR="$tmp/raiz" cmake --install "$obra" --prefix /opt/quendal >/dev/null
[ -x "$tmp/raiz/opt/quendal/share/quendal/Orlenta" ] || falla "DESTDIR: falta Orlenta"
grep -qx 'Exec="/opt/quendal/share/quendal/Orlenta"' "$tmp/raiz/opt/quendal/share/applications/es.quendal.Orlenta.desktop" \
  || falla "DESTDIR: Exec no nombra el destino final"

# The programs installed stripped, as `make install` does: no debugging sections left.
cmake --install "$obra" --prefix "$tmp/sin-simbolos" --strip >/dev/null
for p in Orlenta Ralvik Migrelo; do
  programa="$tmp/sin-simbolos/share/quendal/$p"
  if readelf -S "$programa" | grep -q '\.debug_info'; then falla "$p se instaló con información de depuración"; fi
  [ "$(stat -c %s "$programa")" -lt "$(stat -c %s "$obra/producto/$p")" ] || [ "$(stat -c %s "$programa")" -lt 8000000 ] \
    || falla "$p no se instaló reducido"
done

# A build for installing builds the programs only: no test and no benchmark among its targets.
cmake -S "$fuente" -B "$tmp/solo-producto" -DQUENDAL_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
objetivos=$(cmake --build "$tmp/solo-producto" --target help)
for p in Orlenta Ralvik Migrelo; do
  grep -q "\.\.\. $p\$" <<<"$objetivos" || falla "la compilación para instalar no tiene $p"
done
if grep -Eq '\.\.\. (tst_|test_|bench_)' <<<"$objetivos"; then
  falla "la compilación para instalar compila pruebas o medidas: $(grep -E '\.\.\. (tst_|test_|bench_)' <<<"$objetivos" | head -3 | tr '\n' ' ')"
fi
# `make install` uses that build, optimised, and installs stripped.
receta=$(make -s -n -C "$fuente" install PREFIX="$tmp/p" JOBS=1 2>/dev/null | grep -v install-deps)
for pieza in "-DQUENDAL_BUILD_TESTS=OFF" "-DCMAKE_BUILD_TYPE=Release" "--strip"; do
  grep -q -- "$pieza" <<<"$receta" || falla "make install no usa $pieza"
done

if [ $fallos -ne 0 ]; then
  echo "$fallos fallos" >&2
  exit 1
fi
echo "instalación, validación y desinstalación correctas"
