"""Serves web_images_cases.lua."""

import struct
import unittest
import zlib
from pathlib import Path

import harness
import servers


def png(width, height):
    """A plain grey RGBA image."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"\x80\x80\x80\xff" * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


class WebImages(unittest.TestCase):
    def test_cases(self):
        server = servers.HttpServer(self, routes={
            "/icon.png": servers.respond(png(4, 2)),
            "/broken.png": servers.respond(b"not an image"),
        })
        harness.run_cases(self, Path(__file__).with_name("web_images_cases.lua"), SERVER=server.url,
                          SMALL=png(8, 8).hex())


if __name__ == "__main__":
    unittest.main()
