#!/bin/sh
# Runs a Windows test under Wine for CTest: wine-test.sh PROGRAM [ARGUMENTS...]
#
# Wine hands a program's standard error on to the helper processes it starts on the program's
# behalf (its server, the services, the desktop process), and those outlive the program while
# any other Wine program runs. Given CTest's pipe, they would keep it open and CTest would wait
# for them, so that a test that has ended is stopped at its time limit. The program's standard
# error therefore goes to a file, which is copied to CTest's after the program has ended.
errors=$(mktemp "${TMPDIR:-/tmp}/wine-test.XXXXXX") || exit 1
wine "$@" 2>"$errors"
status=$?
cat "$errors" >&2
rm -f "$errors"
exit $status
