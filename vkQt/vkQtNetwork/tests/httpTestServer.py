#!/usr/bin/env python3
"""HTTP server on 127.0.0.1 and a free port for the HTTP protocol tests.

Prints the port on the first line of its standard output, then serves until killed or until
its standard input closes. Every request is appended to the file named by the first argument
as one JSON line (method, path, headers, body).
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

RECORD = sys.argv[1]
LOCK = threading.Lock()
# Bound of every wait of the slow answers, so that a stuck test ends.
MAX_WAIT = 15


def pattern(size):
    return bytes((i * 7 + 3) % 256 for i in range(size))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        entry = {"method": self.command, "path": self.path, "headers": [[k, v] for k, v in self.headers.items()],
                 "body": body.decode("latin-1")}
        with LOCK, open(RECORD, "a") as out:
            out.write(json.dumps(entry) + "\n")

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def wait_for_close(self, seconds):
        deadline = time.time() + seconds
        self.connection.settimeout(min(seconds, 0.05))
        while time.time() < deadline:
            try:
                if self.connection.recv(1) == b"":
                    return True
            except TimeoutError:
                pass
            except OSError:
                return True
            finally:
                self.connection.settimeout(None)
        return False

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.record(body)
        self.answer(200, b"posted:" + body, [("Content-Type", "text/plain")])

    def do_GET(self):
        self.record(b"")
        url = urlparse(self.path)
        query = parse_qs(url.query)
        size = int(query.get("size", ["0"])[0])
        if url.path == "/file":
            self.answer(200, pattern(size), [("Content-Type", "application/zip")])
        elif url.path == "/text":
            self.answer(200, "Žluťoučký kůň\0after the NUL".encode("utf-8"), [("Content-Type", "text/plain")])
        elif url.path == "/headers":
            # The request's headers back as text; a repeated answer header.
            text = "".join("%s=%s\n" % (k, v) for k, v in self.headers.items())
            self.answer(200, text.encode("utf-8"), [("X-Repeat", "first"), ("X-Repeat", "second")])
        elif url.path == "/slow":
            # Pieces of 1000 bytes every 20 ms, until the client goes away.
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            data = pattern(size)
            try:
                for start in range(0, size, 1000):
                    self.wfile.write(data[start:start + 1000])
                    if self.wait_for_close(0.02):
                        return
            except OSError:
                pass
        elif url.path == "/stall":
            # A first part, then nothing until the client goes away.
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.write(pattern(size)[:1000])
            self.wait_for_close(MAX_WAIT)
        elif url.path == "/redirect":
            self.answer(302, b"moved", [("Location", "/file?size=10")])
        else:
            self.answer(404, b"no such file", [("Content-Type", "text/plain")])


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
