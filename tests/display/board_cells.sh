#!/usr/bin/env bash
# tests/display/board_cells.sh: where the display tests click a board's cells, sourced by them. The
# boards as the game lays them out at 1024 by 768: 40 by 42 pixels a cell, the player's board at
# x 17, the enemy's at x 527, both at 0.1075 of the client height.

# The centre of a cell of a board (0: the player's, 1: the enemy's), in the client area of
# height $client_height (screen pixels). On a scaled screen, screen_factor (the QT_SCALE_FACTOR
# given, 1 unless set) turns the game's pixels into the screen's.
cell_x() {
    awk -v x=$(( $1 == 0 ? 17 + $2 * 40 + 20 : 527 + $2 * 40 + 20 )) -v f="${screen_factor:-1}" \
        'BEGIN { print int(x * f) }'
}
cell_y() {
    awk -v h="$client_height" -v row="$1" -v f="${screen_factor:-1}" \
        'BEGIN { print int(int(0.1075 * h / f) * f + (row * 42 + 21) * f) }'
}

# Both sides of a network game click the enemy board's cells five at a time, in turn, until both
# games have ended. A click on a cell already fired at, or while its side waits for the friend,
# aims nothing, so the board is walked again, six times at most. Uses `ended SIDE` and
# `fire SIDE CELLS...` (ROW,COLUMN pairs) of the test that sources this; fails when a game is
# still on after the walks.
play_network_game() {  # play_network_game SIDE SIDE
    local cells=() row column at side
    for row in $(seq 0 11); do
        for column in $(seq 0 11); do cells+=("$row,$column"); done
    done
    for _ in 1 2 3 4 5 6; do
        for at in $(seq 0 5 143); do
            for side in "$@"; do
                ended "$side" || fire "$side" "${cells[@]:$at:5}"
            done
            ended "$1" && ended "$2" && return 0
        done
    done
    return 1
}
