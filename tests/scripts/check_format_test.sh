#!/bin/sh
# The format check on small trees of its own, laid out by the project's
# .clang-format: a tidy tree passes; a badly laid-out file fails and is
# named, in a plain tree and as a new file of a git checkout; build output
# and git-ignored files are not the tree's; --fix lays a file out so the
# check then passes.
#
#   check_format_test.sh PATH_TO_CHECK_FORMAT PATH_TO_CLANG_FORMAT_CONFIG
set -u
check=$1
style=$2
command -v "${CLANG_FORMAT:-clang-format}" >/dev/null 2>&1 || {
  echo "SKIP: no clang-format (scripts/install-deps installs it)"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
tidy='int Twice(int x) {\n  return 2 * x;\n}\n'
untidy='int  Twice( int x ){return 2*x;}\n'

fresh_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/support" "$work/tree/build/dev"
  cp "$style" "$work/tree/.clang-format"
  printf "$tidy" >"$work/tree/support/twice.cpp"
  printf "$untidy" >"$work/tree/build/dev/generated.h"
}

expect() {  # expect pass|fail DESCRIPTION [FILE]
  want=$1 what=$2 file=${3:-}
  out=$("$check" "$work/tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $what: the check failed (status $rc):"; echo "$out"; failures=$((failures + 1))
  elif [ "$want" = fail ] && [ $rc -ne 1 ]; then
    echo "FAIL: $what: the check gave status $rc, not 1:"; echo "$out"; failures=$((failures + 1))
  elif [ -n "$file" ] && ! echo "$out" | grep -q "^$file: "; then
    echo "FAIL: $what: the report does not name $file:"; echo "$out"; failures=$((failures + 1))
  fi
}

fresh_tree
expect pass "a tidy tree, untidy build output beside it"

printf "$untidy" >"$work/tree/support/untidy.h"
expect fail "an untidy header" support/untidy.h

"$check" --fix "$work/tree" >/dev/null 2>&1
expect pass "the same tree after --fix"
cmp -s "$work/tree/support/untidy.h" "$work/tree/support/twice.cpp" ||
  { echo "FAIL: --fix did not lay out support/untidy.h"; failures=$((failures + 1)); }
grep -q 'int  Twice' "$work/tree/build/dev/generated.h" ||
  { echo "FAIL: --fix rewrote build output"; failures=$((failures + 1)); }

if command -v git >/dev/null 2>&1; then
  fresh_tree
  rm -rf "$work/tree/build"
  git -C "$work/tree" init -q && git -C "$work/tree" add -A
  printf 'ignored.cpp\n' >"$work/tree/.gitignore"
  printf "$untidy" >"$work/tree/ignored.cpp"
  expect pass "a git checkout, an ignored untidy file in it"
  printf "$untidy" >"$work/tree/support/new.cpp"
  expect fail "a new, not yet added, untidy file in a git checkout" support/new.cpp
fi

[ $failures -eq 0 ] && echo "PASS" || exit 1
