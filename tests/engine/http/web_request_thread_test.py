"""Serves web_request_cases.lua."""

import gzip
import json
import unittest
from pathlib import Path

import harness
import servers


class WebRequests(unittest.TestCase):
    def test_cases(self):
        package = harness.scratch(self)
        trusted = servers.make_certificate(package, "trusted")
        (package / "Player.json").write_text(json.dumps({"certificateFile": "trusted.pem"}))
        (package / "a b%.txt").write_bytes(b"\xef\xbb\xbfpackaged")
        routes = {
            "/ok": servers.respond(b"fine"),
            "/名 字": servers.respond(b"named"),
            "/to": lambda request: servers.redirect(request.query["url"])(request),
            "/loop": servers.redirect("/loop"),
            "/peer": lambda request: request.reply(str(request.client_address[1]).encode()),
            "/gzip": servers.respond(gzip.compress(b"inner"), Content_Encoding="gzip"),
            "/trickle": servers.trickled(b"a byte at a time"),
            "/truncated": servers.truncated(b"0123456789", 4),
            "/stall": servers.stalled(b"0123456789", 5),
            "/endless": servers.endless,
        }
        plain = servers.HttpServer(self, routes=routes)
        secure = servers.HttpServer(self, routes=routes, certificate=trusted)
        forged = servers.HttpServer(self, routes=routes, certificate=servers.make_certificate(package, "forged"))
        harness.run_cases(self, Path(__file__).with_name("web_request_cases.lua"), package,
                          PLAIN=plain.url, SECURE=secure.url, FORGED=forged.url, http_proxy="http://127.0.0.1:1")
        self.assertEqual(plain.count("/never"), 0)
        self.assertEqual(forged.requests, [])


if __name__ == "__main__":
    unittest.main()
