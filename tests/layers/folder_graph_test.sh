#!/bin/sh
# The folder graph passes the tree and finds a cycle between two models of a
# tree made for it, in the test's own temporary folder.
set -eu
graph="$1/scripts/folder-graph"
"$graph" > /dev/null || { echo "the tree's folders include each other in a cycle"; "$graph"; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine/flows" "$tree/engine/pricing" "$tree/batch"
printf '#include "engine/pricing/price.hpp"\n' > "$tree/engine/flows/flow.hpp"
printf '#include "engine/flows/flow.hpp"\n' > "$tree/engine/pricing/price.hpp"
printf '#include "engine/flows/flow.hpp"\n' > "$tree/batch/tool.cpp"
if out=$("$graph" "$tree/"); then echo "no cycle found in: $out"; exit 1; fi
echo "$out" | grep -q '^cycle: engine/flows -> engine/pricing -> engine/flows$' || { echo "$out"; exit 1; }
