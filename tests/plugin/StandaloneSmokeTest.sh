#!/usr/bin/env bash
# Smoke test of the standalone application: starts it on a virtual X display, checks (where
# xwininfo is installed) that its window appears, lets it run for three seconds, checks that it
# is still running, takes a screenshot when xwd or ImageMagick's import is installed, and closes
# it. Without an audio device the application may show its settings or a warning; it only has to
# open and keep running.
#
# usage: StandaloneSmokeTest.sh <application> <folder for the screenshot and the log>

set -euo pipefail

if [ "${1:-}" != "--on-display" ]; then
    [ $# -eq 2 ] || { echo "usage: $0 <application> <output folder>" >&2; exit 2; }
    [ -x "$1" ] || { echo "standalone smoke test: no application at $1" >&2; exit 1; }
    command -v xvfb-run > /dev/null || { echo "standalone smoke test: xvfb-run not found (Debian package xvfb)" >&2; exit 1; }
    mkdir -p "$2"

    # The whole run, display included, is bounded, so a stuck start or close never hangs ctest.
    exec timeout --kill-after=5 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --on-display "$1" "$2"
fi

app="$2"
out="$3"
log="$out/standalone.log"

# Never let the JACK client library start a server of its own.
export JACK_NO_START_SERVER=1

"$app" > "$log" 2>&1 &
pid=$!

close_app() {
    if kill -0 "$pid" 2> /dev/null; then
        kill -TERM "$pid" 2> /dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2> /dev/null || return 0
            sleep 0.1
        done
        kill -KILL "$pid" 2> /dev/null || true
    fi
}
trap close_app EXIT

exited() {
    local status=0
    wait "$pid" || status=$?
    echo "standalone smoke test: the application exited $1 (status $status); its output:" >&2
    cat "$log" >&2
    exit 1
}

# grep reads the whole list (no -q), so xwininfo never dies of a closed pipe.
has_window() {
    xwininfo -root -tree 2> /dev/null | grep '"Voren"' > /dev/null
}

# Wait for the window (where xwininfo can show it; a loaded machine may take a while), then let
# the application run for three seconds more.
if command -v xwininfo > /dev/null; then
    for _ in $(seq 150); do
        has_window && break
        kill -0 "$pid" 2> /dev/null || exited "before it showed its window"
        sleep 0.1
    done

    if ! has_window; then
        echo "standalone smoke test: the application runs but shows no window named Voren after 15 s; windows:" >&2
        xwininfo -root -tree >&2
        exit 1
    fi
fi

sleep 3
kill -0 "$pid" 2> /dev/null || exited "within 3 s"

rm -f "$out/standalone.png" "$out/standalone.xwd"
if command -v import > /dev/null && import -version 2> /dev/null | grep ImageMagick > /dev/null; then
    import -window root "$out/standalone.png" && echo "standalone smoke test: screenshot in $out/standalone.png"
elif command -v xwd > /dev/null; then
    xwd -root -silent -out "$out/standalone.xwd" && echo "standalone smoke test: screenshot in $out/standalone.xwd"
fi

echo "standalone smoke test: the application opened and ran for 3 s"
