#!/usr/bin/env python3
"""Writes a history file (verlauf.jsonl) of N entries for benchmarks and fuzz seeds.

Usage: make-history.py N FOLDER
Every 500th entry changes the governor and every 2000th the version, so that the
timeline has condition marks to draw.
"""
import json
import sys
from datetime import datetime, timedelta, timezone


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    start = datetime(2026, 1, 1, tzinfo=timezone.utc)
    with open(f"{folder}/verlauf.jsonl", "w", encoding="utf-8") as out:
        out.write('{"kringelwert_history":1}\n')
        for i in range(count):
            runs = [{"elapsed_ms": 25000 + (i * 7 + r) % 300, "score": 10000 + (i * 13 + r * 31) % 400, "valid": True}
                    for r in range(3 if i % 2 else 1)]
            entry = {
                "time": (start + timedelta(minutes=37 * i)).strftime("%Y-%m-%dT%H:%M:%S.000Z"),
                "source": "command_line" if i % 2 else "window",
                "runs": runs,
                "clock_mhz": {"before": None, "after": 3700 + i % 5},
                "environment": {"processor_model": "AMD Ryzen 5 5600X", "online_processors": 12,
                                "governor": "performance" if (i // 500) % 2 else "powersave",
                                "load_average_1min": 0.2, "on_battery": False, "virtual_machine": False},
                "build": {"type": "Release", "compiler": "GNU 12.2.0", "optimized": True, "sanitized": False},
                "version": f"1.{i // 2000}.0",
                "kernel": "6.1.0-28-amd64",
            }
            out.write(json.dumps(entry, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
