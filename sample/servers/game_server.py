"""The game server: framed TCP messages whose bodies are the messages of proto/game.proto.

A frame is an 8-byte header, the message kind and then the body's length (both signed 32-bit big-endian), followed
by the body. The server answers a Login with a Welcome, each Sortie with a Fleet at full strength, and each Hit with
a HitResult.
"""

import socketserver
import struct
import threading

LOGIN, WELCOME, HIT, HIT_RESULT, SORTIE, FLEET = 1, 2, 3, 4, 5, 6
HEADER = struct.Struct(">ii")
MAX_BODY = 1 << 20

# Field numbers and kinds of the messages that the server reads or writes.
SCHEMAS = {
    "Login": {1: ("name", "string"), 2: ("version", "string")},
    "Welcome": {1: ("playerId", "int"), 2: ("greeting", "string"), 3: ("enemies", "Ship*")},
    "Ship": {1: ("id", "int"), 2: ("name", "string"), 3: ("hp", "int")},
    "Hit": {1: ("shipId", "int"), 2: ("shot", "int")},
    "HitResult": {1: ("shipId", "int"), 2: ("damage", "int"), 3: ("hpLeft", "int"), 4: ("critical", "bool")},
    "Sortie": {},
    "Fleet": {1: ("enemies", "Ship*")},
}

ENEMIES = [{"id": 1, "name": "Corsair", "hp": 2600}, {"id": 2, "name": "Raider", "hp": 2200},
           {"id": 3, "name": "Warden", "hp": 3000}]


def _varint(value):
    value &= (1 << 64) - 1  # Negative numbers take ten bytes, as in any protobuf encoder.
    out = bytearray()
    while value > 0x7F:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def _read_varint(data, at):
    value, shift = 0, 0
    while True:
        if at >= len(data) or shift > 63:
            raise ValueError("a varint runs past the end")
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at, shift = at + 1, shift + 7
        if byte < 0x80:
            return value, at


def encode(schema, message):
    out = bytearray()
    for number, (name, kind) in sorted(SCHEMAS[schema].items()):
        value = message.get(name)
        if value is None:
            continue
        if kind.endswith("*"):
            for item in value:
                body = encode(kind[:-1], item)
                out += _varint(number << 3 | 2) + _varint(len(body)) + body
        elif kind == "string":
            body = value.encode()
            out += _varint(number << 3 | 2) + _varint(len(body)) + body
        else:
            out += _varint(number << 3) + _varint(int(value))
    return bytes(out)


def decode(schema, data):
    fields, message, at = SCHEMAS[schema], {}, 0
    while at < len(data):
        key, at = _read_varint(data, at)
        number, wire = key >> 3, key & 7
        if wire == 0:
            value, at = _read_varint(data, at)
            if value >= 1 << 63:
                value -= 1 << 64
        elif wire == 2:
            length, at = _read_varint(data, at)
            if at + length > len(data):
                raise ValueError("a field runs past the end")
            value, at = data[at:at + length], at + length
        else:
            raise ValueError(f"wire type {wire} is not used by these messages")
        if number not in fields:
            continue
        name, kind = fields[number]
        if kind == "string":
            message[name] = value.decode()
        elif kind == "bool":
            message[name] = bool(value)
        else:
            message[name] = value
    return message


def frame(kind, body):
    return HEADER.pack(kind, len(body)) + body


class Game:
    """What one connection has seen: the enemies and their hit points."""

    def __init__(self):
        self.hp = {ship["id"]: ship["hp"] for ship in ENEMIES}

    def login(self, message):
        name = message.get("name") or "captain"
        return WELCOME, encode("Welcome", {"playerId": 1001, "greeting": f"Welcome aboard, {name}!",
                                           "enemies": [dict(ship, hp=self.hp[ship["id"]]) for ship in ENEMIES]})

    def sortie(self):
        """Each battle meets the enemies at full strength, so that every battle of a connection plays alike."""
        self.hp = {ship["id"]: ship["hp"] for ship in ENEMIES}
        return FLEET, encode("Fleet", {"enemies": [dict(ship, hp=self.hp[ship["id"]]) for ship in ENEMIES]})

    def hit(self, message):
        ship, shot = message.get("shipId", 0), message.get("shot", 0)
        if ship not in self.hp:
            return None
        # The same shot always does the same damage, so two runs of one battle agree.
        roll = (ship * 7919 + shot * 104729) % 97
        critical = roll > 85
        damage = 80 + roll * 3 + (150 if critical else 0)
        self.hp[ship] = max(0, self.hp[ship] - damage)
        return HIT_RESULT, encode("HitResult", {"shipId": ship, "damage": damage, "hpLeft": self.hp[ship],
                                                "critical": critical})


def _receive(connection, count):
    data = b""
    while len(data) < count:
        piece = connection.recv(count - len(data))
        if not piece:
            raise ConnectionError("closed")
        data += piece
    return data


class _Handler(socketserver.BaseRequestHandler):
    def handle(self):
        game = Game()
        while True:
            try:
                kind, length = HEADER.unpack(_receive(self.request, HEADER.size))
                if not 0 <= length <= MAX_BODY:
                    return
                body = _receive(self.request, length)
            except (ConnectionError, OSError):
                return
            try:
                if kind == LOGIN:
                    self.server.logins += 1
                    answer = game.login(decode("Login", body))
                elif kind == SORTIE:
                    answer = game.sortie()
                elif kind == HIT:
                    self.server.hits += 1
                    answer = game.hit(decode("Hit", body))
                else:
                    answer = None
            except ValueError:
                return  # A body that is no message of its kind ends the connection.
            if answer:
                try:
                    self.request.sendall(frame(answer[0], answer[1]))
                except OSError:
                    return


class GameServer(socketserver.ThreadingTCPServer):
    """Listens on a free loopback port until `stop`."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, host="127.0.0.1"):
        super().__init__((host, 0), _Handler)
        self.logins = 0
        self.hits = 0
        self.port = self.server_address[1]
        threading.Thread(target=self.serve_forever, args=(0.05,), daemon=True).start()

    def stop(self):
        self.shutdown()
        self.server_close()


if __name__ == "__main__":
    server = GameServer()
    print(f"game server on 127.0.0.1:{server.port}")
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.stop()
