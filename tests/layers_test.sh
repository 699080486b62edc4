#!/bin/sh
# Holds every #include of the plain layers and the command line to the layers below them:
#   files, core <- pages, entry <- schedule, borrowing <- schedule/text, tax_credit <- costs (above
#   schedule/text), refinance (above costs), plan (above costs and tax_credit) <- app
# and no Qt header below app/. The program's entry points (app/main.cpp, app/screenshots.cpp)
# stand above the windows and are not held. Prints each include that breaks the order; fails if there is one.
set -eu
root=${1:?usage: layers_test.sh SOURCE_ROOT}
cd "$root"

allowed() {
    case $1 in
        core) echo "core" ;;
        pages) echo "core pages" ;;
        entry) echo "core entry" ;;
        schedule) echo "core pages schedule" ;;
        schedule/text) echo "core pages schedule schedule/text" ;;
        borrowing) echo "core pages borrowing" ;;
        costs) echo "core pages schedule schedule/text costs" ;;
        tax_credit) echo "core pages schedule tax_credit" ;;
        refinance) echo "core pages schedule schedule/text costs tax_credit refinance" ;;
        files) echo "files" ;;
        plan) echo "core pages entry schedule schedule/text costs tax_credit files plan" ;;
        compare) echo "core pages entry schedule schedule/text costs tax_credit files plan compare" ;;
        app) echo "core pages entry schedule schedule/text borrowing tax_credit costs refinance files plan compare app" ;;
    esac
}

status=0
for layer in files core pages entry schedule schedule/text borrowing tax_credit costs refinance plan compare app; do
    for file in "$layer"/*.h "$layer"/*.cpp; do
        [ -f "$file" ] || continue
        case $file in app/main.cpp | app/screenshots.cpp) continue ;; esac
        if [ "$layer" != app ] && grep -q '^#include <Q' "$file"; then
            echo "$file: Qt below the windows: $(grep -m1 '^#include <Q' "$file")"
            status=1
        fi
        # The project's own headers are included with quotes and a folder.
        includes=$(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
        for included in $includes; do
            folder=${included%/*}
            ok=0
            for a in $(allowed "$layer"); do
                [ "$folder" = "$a" ] && ok=1
            done
            if [ $ok = 0 ]; then
                echo "$file: $included is not below $layer"
                status=1
            fi
        done
    done
done
exit $status
