#!/usr/bin/env bash
# tests/display/game_rest.sh: when a game has handled what it was sent, sourced by the tests that
# drive a running game. A game at rest uses no CPU; it is not asked, only watched in /proc.

# Waits until the process PID has used no CPU over SAMPLES tenths of a second in a row, for at most
# TRIES tenths (600 unless given); returns at once when the process is gone.
wait_until_calm() {  # PID SAMPLES [TRIES]
    local last=-1 calm=0 now
    for _ in $(seq 1 "${3:-600}"); do
        now=$(awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null) || return
        if [ "$now" = "$last" ]; then
            calm=$(( calm + 1 ))
            [ "$calm" -ge "$2" ] && return
        else
            calm=0
        fi
        last=$now
        sleep 0.1
    done
}
