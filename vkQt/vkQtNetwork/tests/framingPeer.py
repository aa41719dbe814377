#!/usr/bin/env python3
"""A raw TCP peer on 127.0.0.1 and a free port for the framed TCP tests.

Prints the port on the first line of its standard output, accepts one connection, then:
  record          reads until the other side closes and prints what came as one hex line;
  send HEX [S]    sends the bytes, holds the connection S seconds (default 0), then closes;
                  HEX "-" reads the hex text from standard input (for frames too long for an argument).
"""
import socket
import sys
import time

mode = sys.argv[1]
payload = b""
if mode == "send":
    payload = bytes.fromhex(sys.stdin.read().strip() if sys.argv[2] == "-" else sys.argv[2])
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
listener.settimeout(30)
print(listener.getsockname()[1], flush=True)
connection, _ = listener.accept()
connection.settimeout(30)
if mode == "record":
    received = b""
    while True:
        piece = connection.recv(65536)
        if not piece:
            break
        received += piece
    print("RECORD " + received.hex(), flush=True)
else:
    connection.sendall(payload)
    time.sleep(float(sys.argv[3]) if len(sys.argv) > 3 else 0)
    connection.close()
