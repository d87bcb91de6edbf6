#!/bin/bash
# Runs a command on a virtual display of its own, with a Wine prefix ready and `wine_run` on the
# PATH. Whatever the command left running on that display or in that prefix is stopped afterwards.
#
#   tools/desktop.sh COMMAND [ARGUMENT...]
#   tools/desktop.sh --visible COMMAND [ARGUMENT...]    uses the caller's display instead
#
#   tools/desktop.sh bash -c 'wine_run build/checked/gallery.exe &
#       xdotool search --sync --onlyvisible --name . mousemove 400 300 click 1 sleep 1
#       import -window root build/gallery.png'
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"

export PATH=$root/tools:$PATH
export LC_ALL=C.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# No offer to install .NET or a browser, no menu entries, and no debugger that waits after a crash.
export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='
wineserver=/usr/lib/wine/wineserver64
font_replacements='HKCU\Software\Wine\Fonts\Replacements'

# Takes the first prefix that no other run is using, and holds it until this script ends.
claim_prefix() {
    local number=1
    mkdir -p "$root/build/wine"
    until exec 9>"$root/build/wine/$number.lock" && flock --nonblock 9; do ((number++)); done
    export WINEPREFIX=$root/build/wine/$number
    export LOCPATH=$WINEPREFIX/locales
}

start_display() {
    local number
    exec 8< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        2>"$WINEPREFIX.display.log" 9>&-)
    display_process=$!
    read -r -u 8 number || { cat "$WINEPREFIX.display.log" >&2 && exit 1; }
    export DISPLAY=:$number
}

stop_wine() {
    "$wineserver" --kill || true # Fails when none is running.
    "$wineserver" --wait
}

make_prefix() {
    stage "Making the Wine prefix ${WINEPREFIX#"$root"/}"
    rm -rf "$WINEPREFIX"
    mkdir -p "$LOCPATH"
    localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
    quietly wine_run wineboot --init && touch "$WINEPREFIX/ready"
    stop_wine
    [[ -e $WINEPREFIX/ready ]]
}

# Wine's services keep the output of the program that started them open, so that is not the command.
start_wine() {
    stop_wine
    "$wineserver" --persistent
    # So GDI+ finds "宋体". It reads the replacements once for each wineserver, before the first
    # program draws. They are set at each start, so that a test that changed them leaves no trace.
    wine_run reg delete "$font_replacements" /f || true # Fails when there are none.
    wine_run reg add "$font_replacements" /v 宋体 /d 'AR PL UMing CN' /f
    wine_run wineboot
    wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f
} &>"$WINEPREFIX.log" 9>&-

clean_up() {
    stop_wine
    [[ -v display_process ]] || return 0
    kill "$display_process"
    wait "$display_process" || true
}

claim_prefix
if [[ $1 == --visible ]]; then
    shift
    managed=Y
else
    start_display
    managed=N # There is no window manager, which Wine would wait for whenever a window is hidden.
fi
trap clean_up EXIT
# On a busy machine, Wine now and then leaves a new prefix half made.
[[ -e $WINEPREFIX/ready ]] || make_prefix || make_prefix
start_wine
"$@" 9>&-
