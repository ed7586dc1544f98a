#!/usr/bin/env bash
# Records a busy minute of the endless mode through SDL's disk audio driver and counts the
# samples that reach full scale: the mix must keep its headroom when dashes, hits and kills pile
# up on the music. Runs in a window (under Xvfb when there is no display) so the game keeps real
# time and the sounds overlap as a player would hear them.
#
#   scripts/measure-clipping.sh [SECONDS]      (default 60)
#
# Prints the recorded length, the peak, the clipped samples and how many sat above -1 dBFS, then
# what the minute posted (the busiest names) and its hits and kills. Exits 1 when any sample clipped. Needs a build (scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
seconds="${1:-60}"
frames=$((seconds * 60))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The busy minute: a dash every half second aimed high, low and ahead (strikes, shields, empty
# air) with a throw between; with VELMORA_PAUSES=1 the hero also runs on unguarded for two
# seconds of every five, into the enemies' own blows. When a play is lost the menu's Play
# button starts the next one.
{
    echo "# dashes and throws into the endless mode, with pauses to be hit in"
    frame=60
    points=("960 420" "1100 300" "880 520" "1180 380" "1000 250" "900 600")
    i=0
    while [ "$frame" -lt "$((frames - 40))" ]; do
        # a play that was lost starts again from the menu, so the whole minute is play
        if [ $((frame % 120)) -eq 0 ]; then echo "$frame click Play"; fi
        if [ "${VELMORA_PAUSES:-0}" = 0 ] || [ $((frame % 300)) -lt 180 ]; then
            echo "$frame hold ${points[$((i % ${#points[@]}))]} 12"
            echo "$((frame + 18)) tap $((1000 + (i % 3) * 60)) $((350 + (i % 4) * 50))"
            i=$((i + 1))
        fi
        frame=$((frame + 30))
    done
} >"$work/busy.txt"

run=("$build/velmora" --start infinity --skills all --seed "${VELMORA_SEED:-1}" --size 1280x720 --frames "$frames"
     --data-dir "$work/data" --input "$work/busy.txt" --dump "$work/dump.json" --dump-every 1)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
if ! "${run[@]}" >"$work/log.txt" 2>&1; then
    cat "$work/log.txt" >&2
    exit 2
fi

python3 - "$work/out.raw" "$work/dump.json" "${VELMORA_SAMPLE_FORMAT:-f}" <<'PY'
import array, json, math, sys
raw, dump = sys.argv[1], sys.argv[2]
with open(raw, "rb") as f:
    data = f.read()
# The game mixes in 32-bit float stereo at 44.1 kHz ("f"); VELMORA_SAMPLE_FORMAT=h reads the
# 16-bit output of builds before the mix had its headroom.
fmt = sys.argv[3]
samples = array.array(fmt)
samples.frombytes(data[: len(data) - len(data) % samples.itemsize])
full = 1.0 if fmt == "f" else 32767
clipped = sum(1 for s in samples if abs(s) >= full)
loud = sum(1 for s in samples if abs(s) >= 0.88 * full)  # the limiter at work (-1 dBFS)
peak = max((abs(s) for s in samples), default=0) / full
# what the minute asked the mix to play, from the per-frame state dump
posted, stats, playing = {}, {}, 0
for line in open(dump):
    frame = json.loads(line)
    stats = frame.get("stats", stats)
    playing += 1 if frame.get("play", {}).get("inProgress") else 0
    for name in frame.get("audio", []):
        posted[name] = posted.get(name, 0) + 1
busiest = ", ".join(f"{n} {c}" for n, c in sorted(posted.items(), key=lambda e: -e[1])[:int(__import__("os").environ.get("SHOW", 8))])
print(f"recorded {len(samples) / 2 / 44100:.1f} s, peak {peak:.3f} ({20 * math.log10(peak or 1e-9):.1f} dBFS), "
      f"clipped {clipped} samples, {loud} at -1.1 dBFS or more")
print(f"in play {playing / 60:.0f} s, posted {sum(posted.values())} sounds ({busiest}); "
      f"enemy hits {stats.get('hits')}, kills {stats.get('kills')}")
sys.exit(1 if clipped else 0)
PY
