#!/usr/bin/env python3
"""Judges the DAW test's exports against Ardour's dry export of the same session.

usage: analyse.py OUT_DIR BASS_WAV KICK_WAV RESULTS_LOG SAVED_STATE FORMAT
Writes OUT_DIR/report.txt: the CHECKS first (PASS / FAIL / INFO, each with what was measured),
then the measurements behind them. Exit status 1 when a check failed.

- band gains (dB) of each export against the dry export, over the whole file, in "kick" windows
  (0 to 120 ms after each kick) and in kick-free "gap" windows (380 to 480 ms after it)
- lag against the dry export: cross-correlation of the part above 2 kHz (within +-4096 samples)
- null test: the residual (export - dry) in dB below the dry level
- where the detector hears the kick (the SC Listen exports against the kick file)
- the carve's onset: the gain below 250 Hz after each kick, in 1 ms steps
- the carve's recovery between kicks: the time constant of the cut's fall after each kick,
  against the release asked for
- SC Listen's level and content against the kick file, at -18 dB
- the latency Ardour reads from the plug-in, with and without a lookahead
- that every step listed in OUT_DIR/expected.txt left an export
"""
import os
import re
import sys

import numpy as np
from scipy.io import wavfile
from scipy.signal import butter, sosfiltfilt, stft

BANDS = [(20, 60), (60, 120), (120, 250), (250, 500), (500, 1000), (1000, 2000),
         (2000, 4000), (4000, 8000), (8000, 16000)]
NULL_DB = -100.0  # an export this close to the dry one is the dry track
# SC Listen plays the key as the detector hears it: the processor raises the key by SC Trim and a
# fixed 18 dB before the detector, the engines' listen path takes 18 dB off again; with SC Trim at
# 0 dB that is the kick at its own level.
LISTEN_DB = 0.0
LISTEN_MARGIN_DB = 0.5
# SC Listen against the kick file at LISTEN_DB, aligned: the same signal. LIVE gives it bit for
# bit; MIX plays only the bins in the carve range, and its 0 Hz bin, out of range, holds part of the
# kick's 45 Hz tail (measured: -26 dB).
LISTEN_RESIDUAL_DB = -20.0
# The release measured from the exports may differ from the one asked for by this factor either
# way: the cut is read through the bass's own spectrum, over several bands or bins, in frames.
RELEASE_FACTOR = 1.5
LOOKAHEAD_MS = 37.3  # the lookahead the session sets (run-ardour-test.sh)


def load(path):
    _, x = wavfile.read(path)
    if x.dtype.kind in "iu":
        x = x / float(np.iinfo(x.dtype).max)
    x = x.astype(np.float64)
    return x[:, None] if x.ndim == 1 else x


def db(a, b, floor=1e-30):
    return 10 * np.log10((a + floor) / (b + floor))


def band_energies(x):
    spectrum = np.abs(np.fft.rfft(x, axis=0)) ** 2
    f = np.fft.rfftfreq(x.shape[0], 1 / RATE)
    return [spectrum[(f >= lo) & (f < hi)].sum() for lo, hi in BANDS]


def band_energies_in(x, mask):
    """Energy per band over the STFT frames whose centre lies where mask is true."""
    size = 4096
    f, t, z = stft(x.T, fs=RATE, nperseg=size, noverlap=size - 512, boundary=None, padded=False)
    power = (np.abs(z) ** 2).sum(axis=0)
    selected = mask[np.clip((t * RATE).astype(int), 0, len(mask) - 1)]
    return [power[(f >= lo) & (f < hi)][:, selected].sum() for lo, hi in BANDS]


def lag(y, x, most=4096):
    """Lag of y against x in samples (positive: y is late) and the normalised correlation peak."""
    n = 1 << int(np.ceil(np.log2(len(x) + len(y))))
    c = np.fft.irfft(np.fft.rfft(y, n) * np.conj(np.fft.rfft(x, n)), n)
    c = np.concatenate([c[-most:], c[:most + 1]])
    k = int(np.argmax(np.abs(c)))
    return k - most, c[k] / (np.sqrt((x * x).sum() * (y * y).sum()) + 1e-30)


# Alignment is read above 2 kHz, which the kick leaves alone (MIX and LIVE with Focus on do not
# touch it): in the carved range a deep minimum-phase cut turns the phase of what it leaves, and
# moved LIVE's correlation peak by a few samples (to -3 from 500 Hz up, with a correlation of 0.68)
# although nothing was late; from 2 kHz every export that carves lines up at 0 with 0.76 and more.
def high_part(x):
    return sosfiltfilt(butter(4, 2000, "highpass", fs=RATE, output="sos"), x.sum(axis=1))


def residual_db(a, b):
    m = min(len(a), len(b))
    r = a[:m] - b[:m]
    return 20 * np.log10(np.sqrt((r ** 2).mean()) / (np.sqrt((b[:m] ** 2).mean()) + 1e-30) + 1e-30), np.abs(r).max()


# The carve's recovery is read where the kick's tail sits (it glides down to 45 Hz), bin by bin:
# the export's level against the dry export's in each bin, in dB, so that the bass's notes (which
# put their energy in other bins from one note to the next) do not weigh in. 2048-point frames
# every 5 ms; the fit starts once the kick (250 ms), the late key behind MIX in Ardour (37 ms) and
# a frame (21 ms) are over, and ends before the next kick's frames begin.
RECOVERY_BAND_HZ = (30, 80)
RECOVERY_FIT_MS = (340, 475)


def cut_after_kicks(y, dry, onsets, size=2048, hop=240):
    """The cut (dB, positive) in RECOVERY_BAND_HZ from 0 to 475 ms after the kicks, every 5 ms:
    per frame the mean over the band's bins of the level change, weighted by the dry level, then
    the mean over the hits but the first and last."""
    f, t, x = stft(dry.T, fs=RATE, nperseg=size, noverlap=size - hop, boundary=None, padded=False)
    _, _, z = stft(y.T, fs=RATE, nperseg=size, noverlap=size - hop, boundary=None, padded=False)
    band = (f >= RECOVERY_BAND_HZ[0]) & (f < RECOVERY_BAND_HZ[1])
    px = (np.abs(x[:, band]) ** 2).sum(axis=0)
    py = (np.abs(z[:, band]) ** 2).sum(axis=0)
    change = (db(py, px) * px).sum(axis=0) / (px.sum(axis=0) + 1e-30)
    centres = t * RATE
    ms = np.arange(0, RECOVERY_FIT_MS[1] + 1, 5)
    cut = [-np.mean([change[np.argmin(np.abs(centres - (o + m * RATE / 1000)))] for o in onsets[1:-1]]) for m in ms]
    return ms, np.array(cut)


def release_time(ms, cut):
    """The time constant (ms) of the cut's fall while the key is silent: a straight line fitted to
    the log of the cut (dB) over RECOVERY_FIT_MS, where the cut is at least 0.3 dB. None when the
    cut is gone by then."""
    fitted = (ms >= RECOVERY_FIT_MS[0]) & (ms <= RECOVERY_FIT_MS[1]) & (cut >= 0.3)
    if fitted.sum() < 10:
        return None
    slope = np.polyfit(ms[fitted], np.log(cut[fitted]), 1)[0]
    return -1.0 / slope if slope < 0 else float("inf")


def judge_release(check, exports, dry, onsets):
    """Between kicks the carve recovers with the release its values ask for: not stuck, not a
    static cut, not faster (Release Tilt 0: one release for every band)."""
    for name, asked in (("live", 150.0), ("mix", 150.0), ("live_release400", 400.0)):
        label = f"{name}: the carve recovers between kicks with a release of {asked:g} ms"
        if name not in exports:
            check(label, False, "no export")
            continue
        ms, cut = cut_after_kicks(exports[name], dry, onsets)
        tau = release_time(ms, cut)
        ok = tau is not None and asked / RELEASE_FACTOR <= tau <= asked * RELEASE_FACTOR
        measured = f"the cut is gone by {RECOVERY_FIT_MS[0]} ms" if tau is None else f"measured {tau:.0f} ms"
        shown = ", ".join(f"{cut[ms == m][0]:.1f}" for m in (0, 100, 200, 300, 400, RECOVERY_FIT_MS[1]))
        check(label, ok, f"{measured} (within x{RELEASE_FACTOR:g} either way, from {RECOVERY_FIT_MS[0]} to "
              f"{RECOVERY_FIT_MS[1]} ms after the kick); cut {RECOVERY_BAND_HZ[0]}-{RECOVERY_BAND_HZ[1]} Hz at "
              f"0, 100, 200, 300, 400, {RECOVERY_FIT_MS[1]} ms: {shown} dB")


def judge_listen(check, exports, kick, onsets):
    """SC Listen plays the key as the detector hears it: over the full carve range, the kick at
    LISTEN_DB (late behind MIX in Ardour, which aligns the key with the plug-in's output)."""
    key = kick.sum(axis=1)
    start = onsets[1] if len(onsets) > 1 else 0  # from the second hit on: no start-up in view
    for name in ("sclisten_live", "sclisten_mix", "sclisten_mix_lookahead"):
        if name not in exports:
            check(f"{name}: the key at {LISTEN_DB:g} dB", False, "no export")
            continue
        heard = exports[name].sum(axis=1)
        late = lag(heard, key, 8192)[0]  # where it is heard is judged above; here, what
        y, x = (heard[start + late:], key[start:len(key) - late]) if late >= 0 else (heard[start:late], key[start - late:])
        level = 10 * np.log10((y ** 2).sum() / ((x ** 2).sum() + 1e-30) + 1e-30)
        r = y - x * 10 ** (LISTEN_DB / 20)
        residual = 10 * np.log10((r ** 2).sum() / ((y ** 2).sum() + 1e-30) + 1e-30)
        check(f"{name}: the key at {LISTEN_DB:g} dB", abs(level - LISTEN_DB) <= LISTEN_MARGIN_DB and residual < LISTEN_RESIDUAL_DB,
              f"level {level:.2f} dB against the kick (within {LISTEN_MARGIN_DB:g} dB), residual against the kick at "
              f"{LISTEN_DB:g} dB, {late} samples late: {residual:.1f} dB (below {LISTEN_RESIDUAL_DB:g})")


def judge_latency(check, results):
    """The latency Ardour reads from Voren: none for LIVE, 7/4 of the FFT size for MIX, and the
    lookahead on top (1792 and 3582 samples at 48 kHz)."""
    latency = {f[1]: f[2] for f in results if f[0] == "latency" and len(f) >= 3}
    fft = 1024 if RATE <= 50000 else 2048 if RATE <= 100000 else 4096
    mix = 7 * fft // 4
    lookahead = int(round(LOOKAHEAD_MS * RATE / 1000))
    for name, want in (("live", 0), ("mix", mix), ("mix_lookahead", mix + lookahead), ("sclisten_mix_lookahead", mix + lookahead)):
        got = latency.get(name)
        check(f"{name}: Ardour reads a latency of {want} samples", got is not None and got.isdigit() and int(got) == want,
              f"{got} samples" if got is not None else "no latency line (the step failed)")


def main():
    global RATE
    out_dir, bass_path, kick_path, log_path, state_path, format_name = sys.argv[1:7]
    RATE, dry = wavfile.read(os.path.join(out_dir, "dry.wav"))[0], load(os.path.join(out_dir, "dry.wav"))
    kick = load(kick_path)
    source = load(bass_path)
    n = dry.shape[0]
    kick = kick[:n] if len(kick) >= n else np.pad(kick, ((0, n - len(kick)), (0, 0)))

    # Kick onsets, from the kick file's envelope.
    envelope = np.abs(kick.sum(axis=1))
    threshold = 0.2 * envelope.max()
    onsets, i = [], 0
    while i < len(envelope):
        if envelope[i] > threshold:
            onsets.append(i)
            i += int(0.25 * RATE)
        else:
            i += 1
    during = np.zeros(n, bool)
    gaps = np.zeros(n, bool)
    for o in onsets:
        during[o:o + int(0.12 * RATE)] = True
        gaps[o + int(0.38 * RATE):o + int(0.48 * RATE)] = True

    # ---- Ardour's side ------------------------------------------------------------------------
    log = [line.rstrip("\n").split("\t") for line in open(log_path, errors="replace")]
    results = [f[1:] for f in log if f and f[0] == "RESULT"]
    params = {}
    for f in results:
        if f[0] == "param" and len(f) >= 4:
            params.setdefault(f[1], {})[f[2]] = float(f[3])
    crashes = next((line for line in open(log_path) if line.startswith("ardour crashes retried")), "").strip()

    # ---- exports ------------------------------------------------------------------------------
    names = sorted(f[:-4] for f in os.listdir(out_dir) if f.endswith(".wav") and f != "dry.wav")
    exports, lengths = {}, {}
    for name in names:
        y = load(os.path.join(out_dir, name + ".wav"))
        lengths[name] = y.shape[0]
        m = min(n, y.shape[0])
        exports[name] = np.pad(y[:m], ((0, n - m), (0, 0)))
    carved = [x for x in names if not x.startswith("sclisten")]

    dry_all, dry_during, dry_gaps = band_energies(dry), band_energies_in(dry, during), band_energies_in(dry, gaps)
    dry_rms = np.sqrt((dry ** 2).mean())
    dry_high = high_part(dry)
    S = {}
    for name in carved:
        y = exports[name]
        r = y - dry
        S[name] = dict(
            all=[db(a, b) for a, b in zip(band_energies(y), dry_all)],
            during=[db(a, b) for a, b in zip(band_energies_in(y, during), dry_during)],
            gaps=[db(a, b) for a, b in zip(band_energies_in(y, gaps), dry_gaps)],
            lag=lag(high_part(y), dry_high),
            null=20 * np.log10(np.sqrt((r ** 2).mean()) / dry_rms + 1e-30),
            most=np.abs(r).max())
    heard = {}
    for name in [x for x in names if x.startswith("sclisten")]:
        heard[name] = (lag(exports[name].sum(axis=1), kick.sum(axis=1), 8192)[0],
                       10 * np.log10((exports[name] ** 2).sum() / (kick ** 2).sum() + 1e-30))

    # The carve's onset: gain below 250 Hz against dry, in 1 ms steps from 40 ms before each kick
    # (2 ms windows, mean over the hits but the first and last).
    low = butter(4, 250, "lowpass", fs=RATE, output="sos")
    dry_low = sosfiltfilt(low, dry, axis=0)
    step_ms = np.arange(-40, 201)
    window = int(0.002 * RATE)
    onset_curves = {}
    for name in [x for x in ("live", "mix", "mix_lookahead") if x in exports]:
        y_low = sosfiltfilt(low, exports[name], axis=0)
        curve = []
        for t_ms in step_ms:
            num = den = 0.0
            for o in onsets[1:-1]:
                s = o + int(t_ms * RATE / 1000)
                num += (y_low[s:s + window] ** 2).sum()
                den += (dry_low[s:s + window] ** 2).sum()
            curve.append(db(num, den))
        curve = np.array(curve)
        after = step_ms >= 0
        depth = curve[after].min()
        # Full depth: 90 % of the deepest cut (in dB) after the kick.
        reached = step_ms[after][np.argmax(curve[after] <= 0.9 * depth)]
        onset_curves[name] = (curve, depth, int(reached))

    # ---- CHECKS -------------------------------------------------------------------------------
    checks = []
    failed = []

    def check(label, ok, detail):
        state = "INFO" if ok is None else ("PASS" if ok else "FAIL")
        checks.append(f"  {state:<5}{label}: {detail}")
        if ok is not None and not ok:  # numpy's False is not Python's False
            failed.append(label)

    expected_path = os.path.join(out_dir, "expected.txt")
    expected = [x.strip() for x in open(expected_path)] if os.path.exists(expected_path) else []
    missing = [x for x in expected if x and x != "dry" and x not in exports]
    check("every step left its export", bool(expected) and not missing,
          (f"{len(expected) - len(missing)} of {len(expected)} exports" if expected else f"no list of steps ({expected_path})")
          + (": missing " + ", ".join(missing) if missing else ""))

    short = [f"{name} ({length} frames)" for name, length in lengths.items() if length < n]
    check("every export is complete", not short, f"{len(exports) + 1} exports of {n} frames" + (": short " + ", ".join(short) if short else ""))

    loaded = [f for f in results if f[0] == "load"]
    check("Voren loads", bool(loaded) and loaded[0][1] == "ok", " ".join(loaded[0]) if loaded else "no load line")

    ports = {int(f[1]): f[3] for f in results if f[0] == "io_port"}
    wiring = next((f for f in results if f[0] == "sidechain" and f[1] == "setup"), None)
    ok = (ports.get(2) == "is_sidechain=true" and ports.get(3) == "is_sidechain=true" and wiring is not None
          and wiring[2] == "ports=2" and wiring[3] == "pins=0,1,2,3" and wiring[4] == "kick_connected=true,true")
    check("Ardour makes and feeds a stereo sidechain by itself", ok,
          f"inputs 2, 3: {ports.get(2)}, {ports.get(3)}; " + (" ".join(wiring[2:]) if wiring else "no sidechain line"))

    for engine in ("live", "mix"):
        if engine not in S:
            check(f"{engine}: carves", False, "no export (the step failed)")
            continue
        s = S[engine]
        check(f"{engine}: carves 60-120 Hz under the kick", s["during"][1] < -3,
              f"{s['during'][1]:.1f} dB (20-60 / 60-120 / 120-250 Hz: " + " / ".join(f"{v:.1f}" for v in s["during"][:3]) + " dB)")
        high = max(abs(v) for v in s["during"][6:] + s["gaps"][6:])
        # The kick holds next to none of its energy above 2 kHz: MIX, which measures bin by bin,
        # leaves it within 0.5 dB; LIVE with Focus on within 1 dB.
        label = "live (Focus on)" if engine == "live" else engine
        check(f"{label}: 2 kHz and up untouched, under the kick and between kicks", high < (0.5 if engine == "mix" else 1.0),
              f"largest change {high:.2f} dB")
        # The key's tail stays above the detector's floor for a while, and the release follows it.
        check(f"{engine}: 60-120 Hz between kicks", None, f"{s['gaps'][1]:.1f} dB")
        check(f"{engine}: aligned with the dry track", s["lag"][0] == 0, f"lag {s['lag'][0]} samples")

    # LIVE as it carved before Focus: its detector's band-passes let a loud key anywhere reach
    # every band, so far bands are lowered too. Reported, not judged.
    if "live_focusoff" in S:
        s = S["live_focusoff"]
        high = max(abs(v) for v in s["during"][6:] + s["gaps"][6:])
        check("live (Focus off): 2 kHz and up, under the kick and between kicks", None, f"largest change {high:.2f} dB")
        check("live (Focus off): carves 60-120 Hz under the kick", None, f"{s['during'][1]:.1f} dB")
    else:
        check("live (Focus off): carves", False, "no export (the step failed)")

    for name, (late, level) in heard.items():
        # Ardour aligns a sidechain with the plug-in's output, not its input: behind a latent
        # engine the key arrives late by the reported latency. Measured, not judged for MIX.
        check(f"{name}: where the detector hears the kick", (late == 0) if name == "sclisten_live" else None,
              f"{late} samples ({1000 * late / RATE:.1f} ms) late, level {level:.1f} dB against the kick")

    for name, label in [("nosc_live", "no sidechain connected (LIVE): the dry track"),
                        ("nosc_mix", "no sidechain connected (MIX): the dry track, aligned"),
                        ("noscio_mix", "sidechain input removed (MIX): the dry track, aligned"),
                        ("deactivated_live", "Ardour deactivates Voren (LIVE): the dry track"),
                        ("deactivated_mix", "Ardour deactivates Voren (MIX): the dry track, aligned"),
                        ("disabled_live", "Ardour's bypass (LIVE): the dry track"),
                        ("disabled_mix", "Ardour's bypass (MIX): the dry track, aligned"),
                        ("ownbypass_live", "Voren's Bypass (LIVE): the dry track"),
                        ("ownbypass_mix", "Voren's Bypass (MIX): the dry track, aligned")]:
        if name in S:
            s = S[name]
            check(label, s["null"] < NULL_DB and s["lag"][0] == 0,
                  f"residual {s['null']:.1f} dB, largest difference {s['most']:.1e}, lag {s['lag'][0]}")
        else:
            check(label, False, "no export (the step failed)")

    def same(a, b, label):
        if a in exports and b in exports:
            value, most = residual_db(exports[a], exports[b])
            check(label, value < NULL_DB, f"{a} against {b}: residual {value:.1f} dB, largest difference {most:.1e}")
        else:
            check(label, False, f"no export {a if a not in exports else b}")

    # Ardour 7.3's Lua reads an LV2 property's value as the host last wrote it, never as the
    # plug-in reports it: for LV2 the values "as Ardour reads them" are information only.
    lv2 = format_name == "lv2"
    same("preset_kvb", "manual_kvb", "program \"Kick vs Bass\" applies (the same export as its values set by hand)")
    want = {"Amount": 41, "High-Cut": 250, "Release Tilt": 40, "Attack": 2, "Release": 120, "Low-Cut": 30}
    got = params.get("after_preset", {})
    ok = bool(got) and all(abs(got.get(k, 1e9) - v) <= max(0.5, 0.002 * abs(v)) for k, v in want.items())
    check("the program's values as Ardour reads them", None if lv2 else ok, ", ".join(f"{k}={got.get(k, float('nan')):g}" for k in want))

    same("state_before_save", "state_after_reload", "save, close and reopen restores the sound")
    want = {"Amount": 33, "Mode": 4, "Engine": 0, "Release Tilt": -25, "Attack": 20}
    got = params.get("after_reload", {})
    ok = bool(got) and all(abs(got.get(k, 1e9) - v) <= 0.05 for k, v in want.items())
    check("the values as Ardour reads them after reopening", None if lv2 else ok,
          ", ".join(f"{k}={got.get(k, float('nan')):g}" for k in want))
    saved = dict(re.findall(r"saved (\w+)\s+= (\S+)", open(state_path).read())) if os.path.exists(state_path) else {}
    want = {"amount": 33, "mode": 4, "engine": 0, "tilt": -25, "attack": 20, "focus": 0}
    check("Voren's state in the saved session", bool(saved) and all(abs(float(saved.get(k, 1e9)) - v) < 1e-3 for k, v in want.items()),
          ", ".join(f"{k}={saved.get(k, '?')}" for k in want))

    for name, (curve, depth, reached) in onset_curves.items():
        check(f"{name}: the carve below 250 Hz reaches 90 % of its depth", None, f"{reached} ms after the kick (depth {depth:.1f} dB)")
    # Ardour delays the key by all the latency Voren reports, the lookahead included, so in Ardour a
    # lookahead leaves MIX's carve where it was against the kick; had the output moved by the
    # lookahead (a latency not reported), the carve would move by 37 ms.
    if "mix" in onset_curves and "mix_lookahead" in onset_curves:
        moved = onset_curves["mix_lookahead"][2] - onset_curves["mix"][2]
        check("mix_lookahead: the carve stays where MIX puts it against the kick (Ardour delays the key by the whole latency)",
              abs(moved) <= 3, f"{moved:+d} ms against MIX without a lookahead")
    if "mix_lookahead" in S:
        check("mix_lookahead: aligned with the dry track", S["mix_lookahead"]["lag"][0] == 0,
              f"lag {S['mix_lookahead']['lag'][0]} samples")
    judge_release(check, exports, dry, onsets)
    judge_listen(check, exports, kick, onsets)
    judge_latency(check, results)

    if crashes:
        check("Ardour's own crashes", None, crashes.replace("ardour crashes retried: ", "steps run again: "))

    # ---- report -------------------------------------------------------------------------------
    lines = []
    P = lines.append
    m = min(len(source), n)
    r = dry[256:m - 256] - source[256:m - 256]
    P(f"{format_name}: {RATE} Hz, {n} frames, {len(onsets)} kicks (first at sample {onsets[0] if onsets else '-'})")
    P(f"Ardour's dry export against the bass file (without the regions' 256-sample fades): residual "
      f"{20 * np.log10(np.sqrt((r ** 2).mean()) / np.sqrt((source[256:m - 256] ** 2).mean()) + 1e-30):.1f} dB")
    P("")
    P("CHECKS")
    lines.extend(checks)
    P("")
    header = "band (Hz)".ljust(22) + "".join(f"{lo}-{hi}".rjust(11) for lo, hi in BANDS)
    kick_bands, dry_bands = band_energies(kick), band_energies(dry)
    P("Where the energy is (% of the total, per band)")
    P(header)
    P("kick (sidechain)".ljust(22) + "".join(f"{100 * v / sum(kick_bands):11.2f}" for v in kick_bands))
    P("bass (dry)".ljust(22) + "".join(f"{100 * v / sum(dry_bands):11.2f}" for v in dry_bands))
    P("")
    P("Gain per band against the dry export, dB (all: whole file; kick: 0-120 ms after each kick;")
    P("gap: 380-480 ms after it, the kick is over at 250 ms)")
    P(header)
    for name in carved:
        s = S[name]
        P(f"{name:<18}{'all':<4}" + "".join(f"{v:11.2f}" for v in s["all"]))
        P(f"{'':<18}{'kick':<4}" + "".join(f"{v:11.2f}" for v in s["during"]))
        P(f"{'':<18}{'gap':<4}" + "".join(f"{v:11.2f}" for v in s["gaps"]))
    P("")
    P("Alignment and null test against dry (lag > 0: the export is late)")
    P(f"{'export':<22}{'lag':>8}{'corr.':>8}{'null dB':>10}{'largest diff.':>15}")
    for name in carved:
        s = S[name]
        P(f"{name:<22}{s['lag'][0]:>8d}{s['lag'][1]:>8.3f}{s['null']:>10.1f}{s['most']:>15.2e}")
    if onset_curves:
        P("")
        P("Gain below 250 Hz around the kick (dB against dry, 2 ms windows, mean over the hits)")
        shown = [-40, -30, -20, -10, -5, 0, 2, 5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 150, 200]
        P("ms".ljust(16) + "".join(f"{t:>7d}" for t in shown))
        for name, (curve, _, _) in onset_curves.items():
            P(f"{name:<16}" + "".join(f"{curve[t + 40]:7.1f}" for t in shown))
    P("")
    P("Ardour's side (RESULT lines, errors):")
    for f in log:
        if f and f[0] == "RESULT":
            P("  " + " | ".join(f[1:]))
        elif f and (f[0].startswith("==") or re.search(r"error|warning|fail|crash|assert", f[0], re.I)) \
                and "midi-audition" not in f[0].lower() and "Reasonable Synth" not in f[0]:
            P("  " + " ".join(f))
    if os.path.exists(state_path):
        P("")
        P("Voren's state in the saved session (saved-state.py):")
        for line in open(state_path):
            P("  " + line.rstrip())

    text = "\n".join(lines) + "\n"
    open(os.path.join(out_dir, "report.txt"), "w").write(text)
    print(text)
    return 1 if failed else 0


if __name__ == "__main__":
    import warnings
    warnings.filterwarnings("ignore", category=wavfile.WavFileWarning)
    sys.exit(main())
