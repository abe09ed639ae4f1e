#!/usr/bin/env bash
# tests/package/wine_prefix.sh: shared by the scripts that run the Windows build under Wine. Source
# it with WINEPREFIX set to a folder of the script's own (not yet made); it names the programs as
# $wine and $wineserver, and remove_wine_prefix takes down the prefix's wineserver, the prefix and
# the socket folder wineserver made for it in /tmp, which would otherwise stay behind.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix (within 300 s); false when Wine could not.
make_wine_prefix() {
    mkdir -p "$WINEPREFIX" || return 1
    # wineserver names its socket folder after the prefix's device and inode.
    local device inode
    read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
    wine_server_folder=$(printf 'server-%x-%x' "$device" "$inode")
    timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || return 1
    "$wineserver" -w
}

remove_wine_prefix() {
    [ -d "$WINEPREFIX" ] || return 0
    "$wineserver" -k 2>/dev/null
    "$wineserver" -w 2>/dev/null
    rm -rf "$WINEPREFIX"
    [ -n "${wine_server_folder:-}" ] || return 0
    local folder
    for folder in /tmp/wine-*/"$wine_server_folder" "/tmp/.wine-$(id -u)/$wine_server_folder"; do
        [ -d "$folder" ] || continue
        rm -rf "$folder"
        rmdir "$(dirname "$folder")" 2>/dev/null
    done
}
