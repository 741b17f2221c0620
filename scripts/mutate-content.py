#!/usr/bin/env python3
"""Damages copies of the shipped content/ one way at a time and runs the game on each.

Each mutation changes one thing in one file: a number to an extreme (1e308, -1e308, 2^31, a
NaN-like text), to a negative or to 0; a text to a number; an object to a list or a list to an
object; a field removed; or the whole file replaced by a folder, a pipe, nothing, its first half
or 200 KB of brackets. The game then runs headless into a level with SKYGUARD_CONTENT_DIR on the
copy, and the outcome must be one of:
  - exit 3 with the first log line naming the file and a field on the mutated path;
  - exit 0 with at most one new log line (the value was valid, or read as a default in one
    line); an extreme value, a changed type or a damaged file must not pass without a line.
A signal, a hang (timeout) or anything else is a failure. The sample is deterministic for a
count and a seed.

Usage: mutate-content.py [--binary B] [--jobs J] [--seed S] [--kind K] [COUNT]
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
LEVELS = 20
EXTREMES = [1e308, -1e308, 2**31, "NaN"]
WHOLE_FILE = ["directory", "fifo", "empty", "truncated", "deep"]


def load_files():
    files = {}
    for dirpath, _, names in os.walk(CONTENT):
        for name in names:
            if name.endswith(".json"):
                path = os.path.join(dirpath, name)
                with open(path) as f:
                    files[os.path.relpath(path, CONTENT)] = json.load(f)
    return dict(sorted(files.items()))


def walk(value, path=()):
    """Every place in a document, with its value: (path, value)."""
    yield path, value
    if isinstance(value, dict):
        for key, item in value.items():
            yield from walk(item, path + (key,))
    elif isinstance(value, list):
        for i, item in enumerate(value):
            yield from walk(item, path + (i,))


def candidates(files):
    """Every mutation, in a fixed order: (file, kind, path, new value)."""
    out = []
    for rel, doc in files.items():
        for kind in WHOLE_FILE:
            out.append((rel, kind, (), None))
        for path, value in walk(doc):
            if not path:
                continue
            if isinstance(value, bool):
                out.append((rel, "type", path, 7))
            elif isinstance(value, (int, float)):
                for extreme in EXTREMES:
                    out.append((rel, "extreme", path, extreme))
                out.append((rel, "negative", path, -abs(value) if value else -1))
                out.append((rel, "zero", path, 0))
            elif isinstance(value, str):
                out.append((rel, "type", path, 12345))
            elif isinstance(value, dict):
                out.append((rel, "type", path, []))
            elif isinstance(value, list):
                out.append((rel, "type", path, {}))
            if isinstance(path[-1], str):
                out.append((rel, "removed", path, None))
    return out


def sample(all_mutations, count, seed):
    """count mutations, one in five of them of whole files, the same for the same seed."""
    rng = random.Random(seed)
    whole = [m for m in all_mutations if m[2] == ()]
    inner = [m for m in all_mutations if m[2] != ()]
    n_whole = min(len(whole), max(1, count // 5))
    picked = rng.sample(whole, n_whole) + rng.sample(inner, min(len(inner), count - n_whole))
    rng.shuffle(picked)
    return picked


def set_at(doc, path, value, remove):
    parent = doc
    for step in path[:-1]:
        parent = parent[step]
    if remove:
        del parent[path[-1]]
    else:
        parent[path[-1]] = value


def apply(content_dir, files, mutation):
    rel, kind, path, value = mutation
    target = os.path.join(content_dir, rel)
    if kind in WHOLE_FILE:
        os.remove(target)
        if kind == "directory":
            os.mkdir(target)
        elif kind == "fifo":
            os.mkfifo(target)
        else:
            with open(os.path.join(CONTENT, rel)) as f:
                text = f.read()
            with open(target, "w") as f:
                f.write({"empty": "", "truncated": text[: len(text) // 2],
                         "deep": "[" * 200000}[kind])
        return
    doc = json.loads(json.dumps(files[rel]))
    set_at(doc, path, value, kind == "removed")
    with open(target, "w") as f:
        json.dump(doc, f, indent=1)


def shown_path(path):
    text = ""
    for step in path:
        text += f"[{step}]" if isinstance(step, int) else ("." if text else "") + step
    return text


def log_lines(output):
    return [l for l in output.splitlines() if l.startswith("[error]") or l.startswith("[warning]")]


def run_game(binary, content_dir, data_dir, level):
    env = dict(os.environ, SKYGUARD_CONTENT_DIR=content_dir)
    try:
        done = subprocess.run(
            [binary, "--headless", "--level", str(level), "--seconds", "3", "--seed", "1",
             "--data-dir", data_dir],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60, text=True,
            errors="replace")
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) \
            else (e.stdout or "")


def readers_of(files):
    """Files a change may be reported against besides its own: the levels stand in the city,
    and a model built on another ("base") uses its parts and materials."""
    out = {"city.json": ["levels.json"]}
    for rel, doc in files.items():
        if rel.startswith("models/") and isinstance(doc, dict) and isinstance(doc.get("base"), str):
            out.setdefault("models/" + doc["base"] + ".json", []).append(os.path.basename(rel))
    return out


def judge(mutation, code, output, baseline, readers):
    rel, kind, path, _ = mutation
    name = os.path.basename(rel)
    new_lines = [l for l in log_lines(output) if l not in baseline]
    if code is None:
        return "hang (no exit in 60 s)"
    if code < 0 or code >= 128:
        return f"crash (exit {code})"
    if code == 3:
        lines = log_lines(output)
        first = lines[0] if lines else ""
        named = [n for n in [name] + readers.get(rel, []) if n in first]
        if not named:
            return f"exit 3, but the first line does not name {name}: {first!r}"
        name = named[0]
        keys = [step for step in path if isinstance(step, str)]
        # A field may be named as the reader calls it ("joint 'Chest' part #1" for
        # joints[3].parts[1]), or be the one the change left without its referent
        # ("levels[7].near: unknown place" for a landmark removed): "file: field: what".
        names_field = any(k in first or k.rstrip("s") in first for k in keys) or \
            re.search(re.escape(name) + r": [^:]+: ", first)
        if keys and not names_field:
            return f"exit 3, but the first line names no field of {shown_path(path)}: {first!r}"
        if len(lines) != 1:
            return f"exit 3 with {len(lines)} log lines for one cause"
        return None
    if code == 0:
        if len(new_lines) > 1:
            return f"exit 0 with {len(new_lines)} log lines for one cause: {new_lines[:3]}"
        if not new_lines and kind in ("extreme", "type") + tuple(WHOLE_FILE):
            return "exit 0 without a line: the damaged value passed silently"
        return None
    return f"exit {code}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("count", nargs="?", type=int, default=360)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/default/skyguard"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=19)
    parser.add_argument("--kind", help="only mutations of one kind (extreme, type, removed, ...)")
    args = parser.parse_args()

    files = load_files()
    pool_of = [m for m in candidates(files) if not args.kind or m[1] == args.kind]
    mutations = sample(pool_of, args.count, args.seed)
    readers = readers_of(files)
    work = tempfile.mkdtemp(prefix="skyguard-mutate-")
    try:
        # What the game logs on sound content, per level: not counted against a mutation.
        baselines = {}

        def baseline(level):
            data = os.path.join(work, f"base-data-{level}")
            code, output = run_game(args.binary, CONTENT, data, level)
            if code != 0:
                sys.exit(f"mutate-content: the shipped content fails level {level}: exit {code}")
            return set(log_lines(output))

        levels = sorted({i % LEVELS for i in range(len(mutations))})
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for level, lines in zip(levels, pool.map(baseline, levels)):
                baselines[level] = lines

        def one(index):
            mutation = mutations[index]
            level = index % LEVELS
            content = os.path.join(work, f"content-{index}")
            shutil.copytree(CONTENT, content)
            apply(content, files, mutation)
            code, output = run_game(args.binary, content, os.path.join(work, f"data-{index}"),
                                    level)
            shutil.rmtree(content, ignore_errors=True)
            shutil.rmtree(os.path.join(work, f"data-{index}"), ignore_errors=True)
            return mutation, level, code, judge(mutation, code, output, baselines[level], readers), output

        failures = 0
        outcomes = {}
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for mutation, level, code, verdict, output in pool.map(one, range(len(mutations))):
                outcomes[code] = outcomes.get(code, 0) + 1
                if verdict:
                    failures += 1
                    rel, kind, path, value = mutation
                    first = (log_lines(output) or [""])[0]
                    print(f"FAIL {rel} {kind} {shown_path(path)} = {value!r:.30} (level {level}):"
                          f" {verdict}\n     first line: {first[:160]}")
        summary = ", ".join(f"exit {c}: {n}" for c, n in sorted(outcomes.items(),
                                                                 key=lambda x: str(x[0])))
        print(f"mutate-content: {len(mutations)} mutations, {failures} failed ({summary})")
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
