#!/usr/bin/env python3
"""A bad connection between two copies of the game, for tests: a UDP relay on 127.0.0.1 that
passes datagrams between the first client that writes to it and a target port, each one late by
a random 20-200 ms (so they also arrive out of order), and drops 5 % of them.

    udp_relay.py TARGET_PORT [SEED]

Prints the port it listens on, then relays until it is killed."""
import heapq
import random
import select
import socket
import sys
import time


def main():
    target = ("127.0.0.1", int(sys.argv[1]))
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    front.bind(("127.0.0.1", 0))
    back = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    back.bind(("127.0.0.1", 0))
    print(front.getsockname()[1], flush=True)
    client = None
    pending = []  # (due, order, socket, data, address)
    order = 0
    while True:
        timeout = max(0.0, pending[0][0] - time.monotonic()) if pending else 0.5
        ready, _, _ = select.select([front, back], [], [], timeout)
        for s in ready:
            data, address = s.recvfrom(65536)
            if s is front:
                client = address
                out, to = back, target
            elif client is not None:
                out, to = front, client
            else:
                continue
            if rng.random() < 0.05:
                continue
            order += 1
            heapq.heappush(pending, (time.monotonic() + rng.uniform(0.02, 0.2), order, out, data, to))
        now = time.monotonic()
        while pending and pending[0][0] <= now:
            _, _, out, data, to = heapq.heappop(pending)
            out.sendto(data, to)


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
