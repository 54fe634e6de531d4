#!/bin/sh
# Stand-in for the machine-translation client in tests; it never calls a service.
# Answers FAKE_ANSWER when that is set, otherwise "EN:" and the text (the last argument).
# FAKE_FAIL makes it print an error and exit with 1. FAKE_LOG gets one line of arguments and
# one line with the access key per call.
if [ -n "$FAKE_LOG" ]; then
    printf 'args:' >>"$FAKE_LOG"
    for a in "$@"; do printf ' [%s]' "$a" >>"$FAKE_LOG"; done
    printf '\nkey:%s\n' "$DEEPL_AUTH_KEY" >>"$FAKE_LOG"
fi
if [ -n "$FAKE_FAIL" ]; then
    echo "quota exceeded"
    exit 1
fi
if [ -n "${FAKE_ANSWER+set}" ]; then
    printf '%s\n' "$FAKE_ANSWER"
else
    for last in "$@"; do :; done
    printf 'EN:%s\n' "$last"
fi
