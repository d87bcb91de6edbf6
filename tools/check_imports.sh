#!/bin/bash
# Checks that a program imports only DLLs that are part of Windows.
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"

windows_dlls=(advapi32 comctl32 dwmapi gdi32 gdiplus imm32 kernel32 msimg32 msvcrt ole32 oleaut32
    shell32 shlwapi user32 ws2_32)

imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/.*DLL Name: //p')
for dll in ${imports,,}; do
    if [[ " ${windows_dlls[*]} " != *" ${dll%.dll} "* ]]; then
        echo "$1 imports $dll, which is not on the list of Windows' own DLLs in $0" >&2
        exit 1
    fi
done
