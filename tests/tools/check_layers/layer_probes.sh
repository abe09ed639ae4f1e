#!/usr/bin/env bash
# The layer check's own test: a tiny project with the game's folder names (rules, platform, sound,
# fleet, shell and a test of rules) is built once clean, which must pass, and once for each way of
# reaching above a layer, planted in a fresh copy, which the check must name.
# Usage: layer_probes.sh [repository root, default: this script's]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../../.." && pwd)}
check="$root/tools/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clean="$work/clean"
mkdir -p "$clean"/{rules,platform,sound,fleet,shell,tests/rules}
cat >"$clean/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(LayerProbe LANGUAGES CXX)
# Each folder offers its headers through an include folder of its own, a link, as the game does.
function(offer target folder)
    set(view ${CMAKE_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
endfunction()
add_library(tidewrack_rules STATIC rules/dice.cpp)
add_library(tidewrack_platform STATIC platform/window.cpp)
add_library(tidewrack_sound STATIC sound/sound.cpp)
add_library(tidewrack_fleet STATIC fleet/ship.cpp)
add_library(tidewrack_shell STATIC shell/session.cpp)
add_executable(tidewrack shell/main.cpp)
add_executable(dice_test tests/rules/dice_test.cpp)
target_link_libraries(tidewrack_sound PUBLIC tidewrack_platform)
target_link_libraries(tidewrack_fleet PUBLIC tidewrack_rules tidewrack_platform)
target_link_libraries(tidewrack_shell PUBLIC tidewrack_fleet tidewrack_sound)
target_link_libraries(tidewrack PRIVATE tidewrack_shell)
target_link_libraries(dice_test PRIVATE tidewrack_rules)
foreach(folder rules platform sound fleet shell)
    offer(tidewrack_${folder} ${folder})
endforeach()
CMAKE
write_unit() {  # folder name namespace function body includes...
    local folder=$1 name=$2 space=$3 function=$4 body=$5
    shift 5
    printf 'namespace %s {\nint %s();\n}\n' "$space" "$function" >"$clean/$folder/$name.h"
    {
        printf '#include "%s/%s.h"\n' "$folder" "$name"
        [ $# -eq 0 ] || printf '#include "%s"\n' "$@"
        printf 'int %s::%s() { return %s; }\n' "$space" "$function" "$body"
    } >"$clean/$folder/$name.cpp"
}
write_unit rules dice rules Roll 4
write_unit platform window platform Width 640
write_unit sound sound sound Volume 'platform::Width()' platform/window.h
write_unit fleet ship fleet Sail 'rules::Roll() + platform::Width()' rules/dice.h platform/window.h
write_unit shell session shell Begin 'fleet::Sail() + sound::Volume()' fleet/ship.h sound/sound.h
printf '#include "shell/session.h"\nint main() { return shell::Begin() > 0 ? 0 : 1; }\n' \
    >"$clean/shell/main.cpp"
printf '#include "rules/dice.h"\nint main() { return rules::Roll() == 4 ? 0 : 1; }\n' \
    >"$clean/tests/rules/dice_test.cpp"

failures=0
# probe NAME EXPECTED PLANT...: builds a fresh copy of the clean project at $tree with the fault
# that the command PLANT... plants, and expects the check to fail saying EXPECTED (an extended
# regular expression); with EXPECTED empty and no fault planted, to pass.
probe() {
    local name=$1 expected=$2 status
    shift 2
    tree="$work/probe"
    rm -rf "$tree"
    cp -r "$clean" "$tree"
    compiler=c++
    "$@"
    CXX=$compiler cmake -S "$tree" -B "$tree/build" -G Ninja >"$work/build.log" 2>&1
    cmake --build "$tree/build" -- -k 0 >>"$work/build.log" 2>&1
    "$check" "$tree/build" >"$work/check.log" 2>&1
    status=$?
    if [ -z "$expected" ] && [ $status -ne 0 ]; then
        echo "FAIL $name: the check refused a clean tree:"
        cat "$work/build.log" "$work/check.log"
        failures=$((failures + 1))
    elif [ -n "$expected" ] &&
        { [ $status -eq 0 ] || ! grep -Eq "$expected" "$work/check.log"; }; then
        echo "FAIL $name: expected the check to fail saying /$expected/; it said (exit $status):"
        cat "$work/check.log"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(grep -E "${expected:-.}" "$work/check.log" | head -1)"
    fi
}
add_line() { printf '%b\n' "$2" >>"$tree/$1"; }  # FILE LINE, where \n breaks the line
include_by_inc() {
    add_line fleet/sail.inc '#include "../shell/session.h"'
    add_line fleet/ship.cpp '#include "sail.inc"'
}
declare_by_hand() {
    add_line fleet/ship.cpp 'namespace shell {\nint Begin();\n}'
    add_line fleet/ship.cpp 'int Ahead() { return shell::Begin(); }'
}
# clang names its sanitizers' ignore list among the files a compile opened, before the source.
include_under_clang_sanitizers() {
    compiler=clang++
    add_line CMakeLists.txt 'add_compile_options(-fsanitize=address)'
    add_line CMakeLists.txt 'add_link_options(-fsanitize=address)'
    add_line fleet/ship.cpp '#include"../shell/session.h"'
}
include_by_absolute_path() { add_line fleet/ship.cpp "#include \"$tree/shell/session.h\""; }
# The rules keep the game's fields to themselves: their own files open the header from beside it.
fields_opened_by() {  # FILE INCLUDE
    add_line rules/game_access.h 'inline int Fields() { return 1; }'
    add_line rules/dice.cpp '#include "game_access.h"'
    [ "$1" = rules/dice.cpp ] || add_line "$1" "#include \"$2\""
}

opens_shell='fleet/ship.cpp: opens shell/session.h \(shell\), which fleet may not use'
probe "clean" "" true
probe "no space" "$opens_shell" add_line fleet/ship.cpp '#include"../shell/session.h"'
probe "comment first" "$opens_shell" add_line fleet/ship.cpp '/**/ #include "../shell/session.h"'
probe "digraph" "$opens_shell" add_line fleet/ship.cpp '%:include "../shell/session.h"'
probe "through a macro" "$opens_shell" \
    add_line fleet/ship.cpp '#define UPPER "../shell/session.h"\n#include UPPER'
probe "from an .inc file" "$opens_shell" include_by_inc
probe "absolute path" "$opens_shell" include_by_absolute_path
probe "under clang's sanitizers" "$opens_shell" include_under_clang_sanitizers
probe "declared by hand" 'fleet/ship.cpp: uses shell::Begin\(\), defined only in .*\(shell\)' \
    declare_by_hand
probe "test including upward" 'tests/rules/dice_test.cpp: opens shell/session.h \(shell\)' \
    add_line tests/rules/dice_test.cpp '#include "../../shell/session.h"'
probe "the rules opening their own fields" "" fields_opened_by rules/dice.cpp ""
probe "a test opening the rules' fields" \
    'tests/rules/dice_test.cpp: opens rules/game_access.h \(rules/game_access\)' \
    fields_opened_by tests/rules/dice_test.cpp ../../rules/game_access.h
probe "link above" 'tidewrack_rules \(rules\) links tidewrack_sound \(sound\)' \
    add_line CMakeLists.txt 'target_link_libraries(tidewrack_rules PRIVATE tidewrack_sound)'
probe "link cycle" 'link in a cycle: tidewrack_rules -> tidewrack_shell -> .*tidewrack_rules' \
    add_line CMakeLists.txt 'target_link_libraries(tidewrack_rules PUBLIC tidewrack_shell)'
probe "core opening SDL" 'platform/window.cpp: opens .*/SDL2/SDL_version.h \(sdl\)' \
    add_line platform/window.cpp '#include <SDL2/SDL_version.h>'
[ $failures -eq 0 ]
