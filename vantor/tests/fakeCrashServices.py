#!/usr/bin/env python3
"""Fake file-storage and crash-report services on 127.0.0.1 and a free port.

Usage: fakeCrashServices.py RECORD_FOLDER PORT_FILE MODE
Each request is recorded as NNN.path (method and path) and NNN.body (the raw body) in the
folder. Uploads answer "id-N" (N counts uploads), or status 500 with an error JSON in the mode
"fail-uploads"; a report answers "report-ok". The port is written to PORT_FILE once listening.
"""
import http.server
import os
import sys
import threading

folder, port_file, mode = sys.argv[1], sys.argv[2], sys.argv[3]
lock = threading.Lock()
counts = {"requests": 0, "uploads": 0}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with lock:
            counts["requests"] += 1
            number = counts["requests"]
            upload = "/file-storage-server/" in self.path
            if upload:
                counts["uploads"] += 1
            uploads = counts["uploads"]
        base = os.path.join(folder, "%03d" % number)
        with open(base + ".body", "wb") as out:
            out.write(body)
        with open(base + ".path", "w") as out:
            out.write(self.command + " " + self.path + "\n")
        if upload and mode == "fail-uploads":
            self.answer(500, b'{"state":"error","message":"storage is full","exceptionInfo":"","debug":""}')
        elif upload:
            self.answer(200, ("id-%d" % uploads).encode())
        else:
            self.answer(200, b"report-ok")

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
