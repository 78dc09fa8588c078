#!/usr/bin/env python3
"""Loopback SMTP sink for the mail tests.

Listens on 127.0.0.1 at a free port and stores every message it accepts as
NNNN.eml (the bytes received) and NNNN.json (envelope and the parsed parts),
so that a test without a MIME parser of its own can check what arrived.
Addresses whose local part starts with "reject-" are refused, so that tests
can watch a real client report a refused sender or recipient. With --maildir
each message is also delivered into that Maildir (tmp/, then renamed into new/),
as a local mail system would hand it to a mailbox.

Once listening it writes "<port> <pid>" to the ready file (atomically).
It stops on SIGTERM/SIGINT, when the owner process is gone, or after
--max-seconds, so that a crashed test leaves nothing running for long.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import signal
import sys
import time

from aiosmtpd.smtp import SMTP


def write_atomically(path, data):
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)


def refused(address):
    return address.split("@", 1)[0].lower().startswith("reject-")


def plain_address(address):
    """The address as written, without the quoting a re-encoding would add."""
    return address.username + ("@" + address.domain if address.domain else "")


def mailbox(header):
    if header is None:
        return {"name": "", "address": "", "raw": ""}
    try:
        first = header.addresses[0]
        return {"name": first.display_name, "address": plain_address(first), "raw": str(header)}
    except (AttributeError, IndexError):
        return {"name": "", "address": "", "raw": str(header)}


def summary(envelope):
    content = envelope.original_content or envelope.content
    if isinstance(content, str):
        content = content.encode("utf-8", "surrogateescape")
    message = email.message_from_bytes(content, policy=email.policy.default)
    body = message.get_body(preferencelist=("plain",))
    return content, {
        "envelope_from": envelope.mail_from,
        "envelope_recipients": list(envelope.rcpt_tos),
        "header_names": list(message.keys()),
        "from": mailbox(message["From"]),
        "to": [{"name": a.display_name, "address": plain_address(a)} for a in
               (message["To"].addresses if message["To"] is not None else [])],
        "subject": str(message["Subject"] or ""),
        "body": body.get_content() if body is not None else "",
        "attachments": [{
            "filename": part.get_filename() or "",
            "content_type": part.get_content_type(),
            "transfer_encoding": part.get("Content-Transfer-Encoding", ""),
            "data": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
        } for part in message.iter_attachments()],
    }


def deliver_to_maildir(maildir, number, raw):
    for sub in ("tmp", "new", "cur"):
        os.makedirs(os.path.join(maildir, sub), exist_ok=True)
    name = "%d.%d_%d.kringelwert-sink" % (int(time.time()), os.getpid(), number)
    temp = os.path.join(maildir, "tmp", name)
    with open(temp, "wb") as f:
        f.write(raw)
    os.rename(temp, os.path.join(maildir, "new", name))


class Spool:
    def __init__(self, folder, maildir=None):
        self.folder = folder
        self.maildir = maildir
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if refused(address):
            return "553 5.7.1 Sender refused by the test sink"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if refused(address):
            return "550 5.1.1 Recipient refused by the test sink"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.folder, "%04d" % self.count)
        raw = envelope.original_content or b""
        try:
            raw, parsed = summary(envelope)
        except Exception as error:  # keep the raw bytes even if parsing fails
            parsed = {"envelope_from": envelope.mail_from,
                      "envelope_recipients": list(envelope.rcpt_tos),
                      "error": repr(error)}
        write_atomically(stem + ".eml", raw)
        if self.maildir:
            deliver_to_maildir(self.maildir, self.count, raw)
        # Undecodable 8-bit header bytes become U+FFFD rather than failing the delivery.
        text = json.dumps(parsed, ensure_ascii=False).encode("utf-8", "replace")
        write_atomically(stem + ".json", text)
        return "250 Message accepted"


def owner_alive(pid):
    if pid <= 0:
        return True
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


async def main(arguments):
    loop = asyncio.get_running_loop()
    stop = asyncio.Event()
    for number in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(number, stop.set)

    spool = Spool(arguments.dir, arguments.maildir)
    server = await loop.create_server(
        lambda: SMTP(spool, hostname="kringelwert-sink", enable_SMTPUTF8=True),
        host="127.0.0.1", port=0)
    port = server.sockets[0].getsockname()[1]
    write_atomically(arguments.ready, ("%d %d\n" % (port, os.getpid())).encode("ascii"))

    deadline = loop.time() + arguments.max_seconds
    while not stop.is_set() and loop.time() < deadline and owner_alive(arguments.owner_pid):
        try:
            await asyncio.wait_for(stop.wait(), timeout=0.5)
        except asyncio.TimeoutError:
            pass
    server.close()
    await server.wait_closed()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True, help="folder for the received messages")
    parser.add_argument("--ready", required=True, help="file that receives '<port> <pid>'")
    parser.add_argument("--owner-pid", type=int, default=0, help="stop when this process is gone")
    parser.add_argument("--max-seconds", type=float, default=600.0)
    parser.add_argument("--maildir", help="also deliver every message into this Maildir")
    asyncio.run(main(parser.parse_args()))
    sys.exit(0)
