#!/usr/bin/env bash
# Fails when a built tree shows a folder using one above it or beside it (ARCHITECTURE.md): a
# header a translation unit opened, a symbol an object takes from a library, or a library linked.
# The layers' table and the checks are in check_layers.py beside this script.
# Usage: tools/check_layers.sh BUILD_DIR (a Ninja build tree of the repository, built)
exec python3 "$(dirname "$0")/check_layers.py" "$@"
