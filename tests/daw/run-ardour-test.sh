#!/usr/bin/env bash
# Voren inside a real DAW: Debian's Ardour 7, headless (ardour7-lua), with the built VST3 and LV2.
#
# A session with a "bass" track carrying Voren and a "kick" track on Voren's sidechain is
# exported once per case and compared with Ardour's export of the same session without Voren:
# the carve under the kick in the kick's band, the dry track when no sidechain is connected,
# Ardour's bypass and Voren's own Bypass each giving the time-aligned dry track, a factory
# program, and the sound after save, close and reopen. The sidechain is the one Ardour creates
# and maps by itself; nothing is wired pin by pin.
#
#   tests/daw/run-ardour-test.sh --lv2 Voren.lv2 --vst3 Voren.vst3 [--format "lv2 vst3"] [--work DIR]
#
# Needs Debian's ardour, python3-numpy and python3-scipy (scripts/validate --daw installs them).
# Ardour runs with HOME inside WORK and sees only copies of the two bundles given here, never the
# user's installed plug-ins or Ardour settings. Results: WORK/out/<format>/report.txt (its CHECKS
# block first), the exported WAVs beside it, Ardour's logs in WORK/logs. Exit 0 when every check
# of every format passed.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
FORMATS="lv2 vst3"
LV2_BUNDLE=""
VST3_BUNDLE=""
WORK="${XDG_CACHE_HOME:-$HOME/.cache}/voren-daw-test"
PY=/usr/bin/python3 # Debian's numpy and scipy
TIMEOUT="${ARDOUR_TIMEOUT:-120}" # a step takes 5 to 10 s; Ardour sometimes hangs in its export instead of crashing

while [ $# -gt 0 ]; do
    case "$1" in
        --format) FORMATS="$2"; shift 2 ;;
        --lv2) LV2_BUNDLE="$2"; shift 2 ;;
        --vst3) VST3_BUNDLE="$2"; shift 2 ;;
        --work) WORK="$2"; shift 2 ;;
        -h | --help) sed -n '2,/^set -e/p' "$0" | sed '$d'; exit 0 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

command -v ardour7-lua > /dev/null || { echo "ardour7-lua not found: apt-get install ardour" >&2; exit 1; }
"$PY" -c "import numpy, scipy" 2> /dev/null || { echo "$PY needs numpy and scipy: apt-get install python3-numpy python3-scipy" >&2; exit 1; }
# Ardour's own library folder (ardour-vst3-scanner lives there), from the ardour7-lua wrapper.
ARDOUR_LIB="$(sed -n 's/^export ARDOUR_DLL_PATH=//p' "$(command -v ardour7-lua)")"
ARDOUR_LIB="${ARDOUR_LIB:-/usr/lib/ardour7}"

mkdir -p "$WORK"
WORK="$(cd "$WORK" && pwd)"
LOGS="$WORK/logs"
rm -rf "$LOGS" "$WORK/out" "$WORK/sessions"
mkdir -p "$LOGS"

# ---- test audio: a bass line on a noise bed, a kick every half second (10 s, 48 kHz) -------------
"$PY" "$HERE/make-signals.py" "$WORK/in" > /dev/null
BASS="$WORK/in/bass.wav"
KICK="$WORK/in/kick.wav"
read -r RATE LENGTH < <("$PY" -c "
import sys
from scipy.io import wavfile
rate, x = wavfile.read(sys.argv[1]); print(rate, len(x))" "$BASS")

# ---- a home of Ardour's own, with copies of the bundles under test --------------------------------
AHOME="$WORK/home"
rm -rf "$AHOME"
mkdir -p "$AHOME/.lv2" "$AHOME/.vst3" "$AHOME/.config/ardour7/export" "$AHOME/.cache"
# The export format: Ardour's own 32-bit float WAV, made plain WAV (make-export-format.py).
ARDOUR_FLOAT_FORMAT="${ARDOUR_EXPORT_DIR:-/usr/share/ardour7/export}/BWAV 32float Export.format"
[ -f "$ARDOUR_FLOAT_FORMAT" ] || { echo "Ardour's export format '$ARDOUR_FLOAT_FORMAT' is missing (set ARDOUR_EXPORT_DIR)" >&2; exit 1; }
"$PY" "$HERE/make-export-format.py" "$ARDOUR_FLOAT_FORMAT" "$AHOME/.config/ardour7/export/voren-float.format" || exit 1
cp "$HERE/export/voren-float.preset" "$AHOME/.config/ardour7/export/"
LV2_URI=""

for format in $FORMATS; do
    case "$format" in
        lv2)
            [ -f "$LV2_BUNDLE/manifest.ttl" ] || { echo "no LV2 bundle at '$LV2_BUNDLE' (--lv2)" >&2; exit 1; }
            cp -RL "$LV2_BUNDLE" "$AHOME/.lv2/"
            LV2_URI="$(grep -m1 -o '^<[^>]*>' "$LV2_BUNDLE/manifest.ttl" | tr -d '<>')"
            ;;
        vst3)
            [ -d "$VST3_BUNDLE/Contents" ] || { echo "no VST3 bundle at '$VST3_BUNDLE' (--vst3)" >&2; exit 1; }
            cp -RL "$VST3_BUNDLE" "$AHOME/.vst3/"
            ;;
        *) echo "unknown format $format (lv2, vst3)" >&2; exit 2 ;;
    esac
done

in_ardour_home() {
    env HOME="$AHOME" XDG_CONFIG_HOME="$AHOME/.config" XDG_CACHE_HOME="$AHOME/.cache" \
        LV2_PATH="$AHOME/.lv2" VST3_PATH="" "$@"
}

if [[ " $FORMATS " == *" vst3 "* ]]; then
    # Headless Ardour reads VST3 plug-ins only from its cache, and only from a cache newer than the
    # plug-in's binary: index the copy with Ardour's own scanner.
    touch -d "-2 minutes" "$AHOME/.vst3/$(basename "$VST3_BUNDLE")"/Contents/*/*.so
    in_ardour_home env LD_LIBRARY_PATH="$ARDOUR_LIB" "$ARDOUR_LIB/ardour-vst3-scanner" -f -v \
        "$AHOME/.vst3/$(basename "$VST3_BUNDLE")" > "$LOGS/vst3-scan.log" 2>&1 \
        || { echo "Ardour's VST3 scan failed:" >&2; cat "$LOGS/vst3-scan.log" >&2; }
fi

# ---- one Ardour process per step, retried when Ardour crashes ------------------------------------
CRASHES=0
CLOSE_CRASHES=0
ardour_step() { # LOG ARGS...
    local log="$1" attempt rc started
    shift
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        started=$(date +%s%N)
        rc=0
        (cd "$WORK" && in_ardour_home timeout --kill-after=10 "$TIMEOUT" stdbuf -oL -eL \
            ardour7-lua "$HERE/ardour-session.lua" "$@") > "$log" 2>&1 || rc=$?
        printf '  %-32s exit %-4s %6d ms%s\n' "$(basename "$log" .log)" "$rc" $((($(date +%s%N) - started) / 1000000)) \
            "$([ "$attempt" -gt 1 ] && echo "  (attempt $attempt)")"
        if [ "$rc" -eq 0 ] && ! grep -q "^Error:" "$log"; then
            return 0
        fi
        # A process that crashed, even after its export was written, is not trusted: twice its
        # export held garbage (values up to 3e32 from sample 2048 on) where the same step run again
        # gave the expected audio.
        grep -q "^RESULT	done	" "$log" && CLOSE_CRASHES=$((CLOSE_CRASHES + 1))
        if [ "$rc" -lt 124 ] && grep -q "^Error:" "$log"; then # a Lua error: a retry cannot help
            grep -m3 "^Error:" "$log" | sed 's/^/    /'
            return 1
        fi
        # Ardour 7.3 crashes in its own export code (ExportGraphBuilder::reset, or while closing
        # the session) about once in seven runs, more often on a loaded machine, a session without
        # any plug-in included; now and then it hangs there instead, until the timeout: the step
        # is run again.
        CRASHES=$((CRASHES + 1))
        cp "$log" "${log%.log}.crashed-$attempt.log"
        grep -m1 -E "corruption|invalid pointer|malloc|free\(\)" "$log" | sed 's/^/    /' || true
    done
    return 1
}

status=0

for format in $FORMATS; do
    if [ "$format" = lv2 ]; then
        FORMAT=LV2
        ID="$LV2_URI"
    else
        FORMAT=VST3
        ID="Voren"
    fi
    SESSION="$WORK/sessions/$format"
    OUT="$WORK/out/$format"
    mkdir -p "$WORK/sessions" "$OUT"
    started=$SECONDS
    CRASHES=0
    CLOSE_CRASHES=0
    echo "=== $FORMAT: $ID"

    # Every step that should give an export is listed in OUT/expected.txt, so that a step that
    # fails (and leaves no export) fails the analysis instead of dropping its checks.
    : > "$OUT/expected.txt"
    case_() { # NAME SETTINGS...
        local name="$1"
        shift
        echo "$name" >> "$OUT/expected.txt"
        ardour_step "$LOGS/$format-case-$name.log" case "$SESSION" voren "$FORMAT" "$ID" "$OUT" "$LENGTH" "$name" "$@" \
            || rm -f "$OUT/$name.wav" # nothing from a crashed process is judged
    }

    ardour_step "$LOGS/$format-create.log" create "$SESSION" voren "$LENGTH" "$RATE" || { status=1; continue; }
    grep '^SOURCE ' "$LOGS/$format-create.log" > "$LOGS/$format-sources.txt"
    "$PY" "$HERE/fill-sources.py" "$SESSION" "$LOGS/$format-sources.txt" bass="$BASS" kick="$KICK" > "$LOGS/$format-fill.log"
    ardour_step "$LOGS/$format-setup.log" setup "$SESSION" voren "$FORMAT" "$ID" || { status=1; continue; }
    if ! grep -q "RESULT	load	ok" "$LOGS/$format-setup.log"; then
        echo "Voren did not load in Ardour:"
        grep RESULT "$LOGS/$format-setup.log" || tail -n 20 "$LOGS/$format-setup.log"
        status=1
        continue
    fi

    case_ dry plugin=remove
    # The carve, each engine at full Amount (Release at its default, 150 ms); LIVE with Focus on (a
    # new instance's default, set all the same) and off (as LIVE carved before Focus existed), and
    # with a longer release: between kicks the carve must recover as fast as each release asks.
    case_ live Amount=100 Engine=0 Focus=1
    case_ live_focusoff Amount=100 Engine=0 Focus=0
    case_ mix Amount=100 Engine=1
    case_ live_release400 Amount=100 Engine=0 Release=400
    # What the detector hears: where the key reaches the plug-in in time.
    case_ sclisten_live "SC Listen=1" Engine=0
    case_ sclisten_mix "SC Listen=1" Engine=1
    # Nothing on the sidechain.
    case_ nosc_live sc=off Amount=100 Engine=0
    case_ nosc_mix sc=off Amount=100 Engine=1
    case_ noscio_mix sc=remove Amount=100 Engine=1
    # Ardour's bypass and deactivation, and Voren's own Bypass.
    case_ deactivated_live Amount=100 Engine=0 host=deactivate
    case_ deactivated_mix Amount=100 Engine=1 host=deactivate
    case_ disabled_live Amount=100 Engine=0 host=disable
    case_ disabled_mix Amount=100 Engine=1 host=disable
    case_ ownbypass_live Amount=100 Engine=0 Bypass=1
    case_ ownbypass_mix Amount=100 Engine=1 Bypass=1
    # A factory program from the host's list against the same values set by hand (LIVE in both:
    # programs leave the engine alone, and LIVE renders are the same bit for bit from run to run).
    case_ preset_kvb dump=before_preset "preset=Kick vs Bass" Engine=0 dump=after_preset
    case_ manual_kvb Amount=41 Attack=2 Release=120 "Release Tilt=40" Low-Cut=30 High-Cut=250 Mode=0 Mix=100 \
        "SC Trim=0" "Perceptual (ISO 226)=0" Engine=0
    # Lookahead equal to MIX's latency (1792 samples at 48 kHz): the latency Ardour reads grows by
    # it (3582 samples), and the carve stays where MIX puts it, since Ardour delivers the key late
    # by the whole latency.
    case_ mix_lookahead Amount=100 Engine=1 Lookahead=37.3
    case_ sclisten_mix_lookahead "SC Listen=1" Engine=1 Lookahead=37.3
    # Non-default values survive save, close and reopen (last: it saves the session).
    case_ state_before_save Amount=33 Mode=4 Engine=0 "Release Tilt=-25" Attack=20 Focus=0 dump=before_save save=1
    case_ state_after_reload dump=after_reload

    "$PY" "$HERE/saved-state.py" "$SESSION" > "$LOGS/$format-saved-state.txt" 2>&1 || true
    for log in $(ls -tr "$LOGS/$format-"*.log | grep -v '\.crashed-'); do
        echo "== $(basename "$log" .log)"
        grep -v "^lua/unknown" "$log"
    done > "$LOGS/$format-all.txt"
    echo "ardour crashes retried: $CRASHES ($CLOSE_CRASHES after the export was written)" >> "$LOGS/$format-all.txt"

    if [ -f "$OUT/dry.wav" ] && "$PY" "$HERE/analyse.py" "$OUT" "$BASS" "$KICK" "$LOGS/$format-all.txt" \
        "$LOGS/$format-saved-state.txt" "$format" > /dev/null; then
        verdict=PASS
    else
        verdict=FAIL
        status=1
    fi
    [ -f "$OUT/report.txt" ] && sed -n '/^CHECKS/,/^$/p' "$OUT/report.txt"
    echo "=== $FORMAT: $verdict in $((SECONDS - started)) s, Ardour crashed $CRASHES times (steps run again; $CLOSE_CRASHES of them after the export was written); report $OUT/report.txt"
done

exit "$status"
