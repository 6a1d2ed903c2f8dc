# How fast the slow fuzzers run: seconds to run a sample of each one's corpus (its first 300
# inputs by name, from build/fuzz-corpus, or its seeds on a fresh machine), today's fuzzers
# beside the same fuzzers built from the engine of an earlier commit, taken in turns, three
# rounds; min / median / max. Sourced by scripts/measure when it is asked for "fuzz".
measure_fuzz() { # commit
  local before=$1 names=(run_code shortcut_manager skin_file) name
  local src=build/fuzz-baseline-src out=build/fuzz-baseline-src/build/fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "${names[@]/%/_fuzzer}" >/dev/null
  if [ "$(cat "$src/.commit" 2>/dev/null)" != "$before" ]; then
    rm -rf "$src" && mkdir -p "$src"
    git archive "$before" | tar -x -C "$src"
    echo "$before" >"$src/.commit"
  fi
  (cd "$src" && cmake --preset fuzz >/dev/null &&
    cmake --build --preset fuzz --target "${names[@]/%/_fuzzer}" >/dev/null)
  source scripts/lib/fuzz_corpus.sh
  mkdir -p build/fuzz-corpus
  fuzz_seeds build/fuzz-corpus "${names[@]}"
  echo "== fuzzers: seconds to run 300 inputs of each corpus, today beside $before (3 rounds)"
  for name in "${names[@]}"; do
    local sample=build/fuzz-sample/$name
    rm -rf "$sample" && mkdir -p "$sample"
    local inputs
    mapfile -t inputs < <(find "build/fuzz-corpus/$name" -type f | sort)
    cp -t "$sample" "${inputs[@]:0:300}"
    local today=() earlier=()
    for _ in 1 2 3; do
      today+=("$(replay_seconds "build/fuzz/fuzz/${name}_fuzzer" "$sample")")
      earlier+=("$(replay_seconds "$out/fuzz/${name}_fuzzer" "$sample")")
    done
    python3 - "$name" "${today[*]}" "${earlier[*]}" <<'PY'
import sys
def mmm(text):
    s = sorted(float(x) for x in text.split())
    return f"{s[0]:6.2f} / {s[1]:6.2f} / {s[2]:6.2f} s"
print(f"{sys.argv[1]:17} today {mmm(sys.argv[2])}   before {mmm(sys.argv[3])}")
PY
  done
}

# Seconds one fuzzer takes to run every input of a folder once, as scripts/fuzz runs it.
replay_seconds() { # fuzzer folder
  local start end
  start=$(date +%s.%N)
  ASAN_OPTIONS=malloc_context_size=5 "$1" -runs=0 -timeout=10 -rss_limit_mb=2048 "$2" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.2f}')"
}
