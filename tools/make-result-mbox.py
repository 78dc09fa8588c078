#!/usr/bin/env python3
"""Writes an mbox of N result mails, as the window sends them, to standard output: a
deterministic corpus for timing `kringelwert-sammler importieren`. Every third sender sends
again (N / 3 senders), with scores and clock rates spread over a plausible range.

    python3 tools/make-result-mbox.py 50000 > /tmp/results.mbox
"""
import base64
import sys

MASK = 0x5A  # result.bh's byte mask (store/ResultRecord.h)


def result_file(clock_mhz, score):
    clock, points = str(clock_mhz), str(score)
    record = f"{len(clock)}{clock}{len(points)}{points}".encode()
    return bytes(b ^ MASK for b in record) + b"\r\n"


def mail(i, senders):
    sender = i % senders
    clock = 1000 + (i * 37) % 4000
    score = 2000 + (i * 7919) % 12000
    attachment = base64.b64encode(result_file(clock, score)).decode()
    return (
        f"From sender{sender}@example.org Tue Dec 15 10:00:00 2026\n"
        f"From: Tester {sender} <sender{sender}@example.org>\n"
        "To: Kringelwert-Auswertung <ergebnisse@example.org>\n"
        "Subject: Kringelwert-Ergebnis\n"
        "Date: Tue, 15 Dec 2026 10:00:00 +0000\n"
        f"Message-Id: <corpus-{i}@example.org>\n"
        "MIME-Version: 1.0\n"
        'Content-Type: multipart/mixed; boundary="b1"\n'
        "\n"
        "--b1\n"
        "Content-Type: text/plain; charset=utf-8\n"
        "\n"
        "Kringelwert-Ergebnis\n"
        "--b1\n"
        'Content-Type: application/octet-stream; name="Ergebnis.bh"\n'
        "Content-Transfer-Encoding: base64\n"
        'Content-Disposition: attachment; filename="Ergebnis.bh"\n'
        "\n"
        f"{attachment}\n"
        "--b1--\n"
        "\n"
    )


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 50000
    senders = max(1, count // 3)
    out = sys.stdout
    for i in range(count):
        out.write(mail(i, senders))


if __name__ == "__main__":
    main()
