# Sourced by the packaging checks: expect NAME EXPECTED ACTUAL prints ok: or
# FAILED: with both, and counts the failures in $failures.
failures=0
expect() {
  if [[ $2 == "$3" ]]; then
    echo "ok: $1"
  else
    printf 'FAILED: %s\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}
