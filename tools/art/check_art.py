#!/usr/bin/env python3
"""Runs every art generator over a scratch copy of the content and lists what it would change.

The committed pictures, models and effects are what the game shows; a generator that no longer reproduces
them byte for byte would undo a mend the next time someone runs it. Exits 1 naming each file that a
generator rewrites or adds, 0 when the tree and the generators agree.

    python3 tools/art/check_art.py [--keep DIR]
"""

import argparse
import filecmp
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
PROJECT = HERE.parents[1]

# In the order docs/art.md gives: game_art reads the class plates theme_art draws, and draws the buildings.
GENERATORS = ("theme_art", "game_art", "title_art", "city_ui_art", "shop_art", "dialogue_art", "monster_models",
              "city_models", "leaderboard_art", "news_art", "tutorial_art")


def run(work, project):
    """Runs the generators in `work` (a copy of tools/art and content) and compares with `project`'s content.

    Returns the generators' failures and the files they rewrote or added."""
    failures = []
    for name in GENERATORS:
        done = subprocess.run([sys.executable, "-B", str(work / "tools" / "art" / f"{name}.py")],
                              cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            failures.append(f"{name}.py failed:\n{done.stderr}")
    changed = []
    for made in sorted(p for p in (work / "content").rglob("*") if p.is_file()):
        rel = made.relative_to(work)
        committed = project / rel
        if not committed.is_file() or not filecmp.cmp(committed, made, shallow=False):
            changed.append(str(rel))
    return failures, changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", type=Path, help="run in this folder and leave it, to diff by hand")
    parser.add_argument("--project", type=Path, default=PROJECT, help="the tree to check (default: this one)")
    args = parser.parse_args()

    work = args.keep or Path(tempfile.mkdtemp(prefix="torv-art-"))
    try:
        if args.keep:
            shutil.rmtree(work, ignore_errors=True)
        shutil.copytree(args.project / "tools" / "art", work / "tools" / "art",
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(args.project / "content", work / "content")
        failures, changed = run(work, args.project.resolve())
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(failure, file=sys.stderr)
    for path in changed:
        print(f"the generators rewrite {path}: fold the committed version into its script, or regenerate it",
              file=sys.stderr)
    return 1 if failures or changed else 0


if __name__ == "__main__":
    sys.exit(main())
