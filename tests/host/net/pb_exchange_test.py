"""A script logs in to a game server over TCP with "pb" messages: pb_exchange_cases.lua."""

import struct
import subprocess
import unittest
from pathlib import Path

import harness
import servers

PROTO = """syntax = "proto3";
package game;
message Login { string name = 1; repeated int32 items = 2; }
message Welcome { string greeting = 1; int32 count = 2; }
"""


def read_varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at, shift = at + 1, shift + 7
        if byte < 0x80:
            return value, at


def varint(value):
    out = b""
    while value > 0x7F:
        out += bytes([value & 0x7F | 0x80])
        value >>= 7
    return out + bytes([value])


def parse_login(body):
    """The name and the items of a game.Login, whose items may be packed or not."""
    name, items, at = "", [], 0
    while at < len(body):
        key, at = read_varint(body, at)
        if key == 0x0A:
            length, at = read_varint(body, at)
            name, at = body[at:at + length].decode(), at + length
        elif key == 0x12:
            length, at = read_varint(body, at)
            end = at + length
            while at < end:
                item, at = read_varint(body, at)
                items.append(item)
        elif key == 0x10:
            item, at = read_varint(body, at)
            items.append(item)
        else:
            raise ValueError(f"unexpected key {key}")
    return name, items


def serve(connection):
    """Answers each Login with a Welcome: the frame is an 8-byte header whose second half is the body length."""
    while True:
        try:
            kind, length = struct.unpack(">ii", servers.receive_exactly(connection, 8))
        except ConnectionError:
            return
        name, items = parse_login(servers.receive_exactly(connection, length))
        greeting = f"welcome, {name}".encode()
        body = b"\x0A" + varint(len(greeting)) + greeting + b"\x10" + varint(sum(items))
        connection.sendall(struct.pack(">ii", kind + 1, len(body)) + body)


class PbExchange(unittest.TestCase):
    def test_cases(self):
        folder = harness.scratch(self)
        (folder / "game.proto").write_text(PROTO)
        subprocess.run(["protoc", f"--proto_path={folder}", f"--descriptor_set_out={folder / 'game.pb'}",
                        "game.proto"], check=True)
        server = servers.TcpServer(self, serve)
        harness.run_cases(self, Path(__file__).with_name("pb_exchange_cases.lua"), PORT=str(server.port),
                          DESCRIPTORS=str(folder / "game.pb"))


if __name__ == "__main__":
    unittest.main()
