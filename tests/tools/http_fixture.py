#!/usr/bin/env python3
"""A small HTTP server for tests: it binds a free loopback port, prints the port on its first
line, and answers each path from a JSON table of canned replies until it is killed.

Usage: http_fixture.py ROUTES.json
ROUTES.json maps a path ("/time") to a reply:
  {"status": 200, "headers": {"Date": "..."}, "body": "text", "delay": 0.0, "silent": false}
"silent" accepts the connection and never answers; "delay" waits that many seconds first;
"body_file" answers with the bytes of a file instead of "body".
A path not in the table gets 404. Standard library only."""
import json
import socket
import sys
import threading
import time


def serve(conn, routes):
    with conn:
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = conn.recv(4096)
            if not chunk:
                return
            data += chunk
            if len(data) > 65536:
                return
        line = data.split(b"\r\n", 1)[0].decode("latin-1")
        parts = line.split(" ")
        path = parts[1] if len(parts) > 1 else "/"
        method = parts[0] if parts else "GET"
        reply = routes.get(path, {"status": 404, "body": "not found"})
        if reply.get("silent"):
            while True:
                time.sleep(3600)
        time.sleep(float(reply.get("delay", 0)))
        body = reply.get("body", "").encode("utf-8")
        if "body_file" in reply:  # bytes that are no text, e.g. a picture
            with open(reply["body_file"], "rb") as f:
                body = f.read()
        if "body_repeat" in reply:
            body = body * int(reply["body_repeat"])
        status = int(reply.get("status", 200))
        head = "HTTP/1.1 %d X\r\n" % status
        headers = {"Content-Length": str(len(body)), "Connection": "close"}
        headers.update(reply.get("headers", {}))
        for k, v in headers.items():
            head += "%s: %s\r\n" % (k, v)
        head += "\r\n"
        conn.sendall(head.encode("latin-1") + (b"" if method == "HEAD" else body))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        routes = json.load(f)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(64)
    print(server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, routes), daemon=True).start()


if __name__ == "__main__":
    main()
