"""Serves http_requests_cases.lua."""

import json
import unittest
from pathlib import Path

import harness
import servers


def echo(request):
    extras = [f"{name}={value}" for name, value in request.headers.items() if name.startswith("X-")]
    request.reply("|".join([request.command, request.headers.get("Content-Type", "-"), request.body.decode(),
                            *extras]).encode())


class HttpRequests(unittest.TestCase):
    def test_cases(self):
        failure = servers.respond(b"busy", 503)
        server = servers.HttpServer(self, routes={
            "/echo": echo,
            "/json": servers.respond(json.dumps({"x": 1.5, "y": 7}).encode()),
            "/third": servers.in_turn(failure, failure, servers.respond(b"third")),
            "/sixth": servers.in_turn(*[failure] * 5, servers.respond(b"sixth")),
            "/stall": servers.stalled(),
        })
        harness.run_cases(self, Path(__file__).with_name("http_requests_cases.lua"), SERVER=server.url)


if __name__ == "__main__":
    unittest.main()
