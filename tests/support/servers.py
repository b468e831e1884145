"""Loopback servers for tests. Each listens on a free port and stops when its unittest case ends.

    server = servers.HttpServer(self, root=store)                 # serves a folder
    server.routes["/m1/a.ab"] = servers.truncated(b"abcdef", 3)   # and misbehaves for one path
    ... server.url, server.requests ...
"""

import contextlib
import gzip
import hashlib
import http.server
import socket
import socketserver
import ssl
import subprocess
import threading
import time
import urllib.parse
from pathlib import Path


class _Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, test, handler, host="127.0.0.1"):
        self.address_family = socket.AF_INET6 if ":" in host else socket.AF_INET
        super().__init__((host, 0), handler)
        self.port = self.server_address[1]
        self.stopping = threading.Event()
        threading.Thread(target=self.serve_forever, args=(0.05,), daemon=True).start()
        test.addCleanup(self.stop)

    def stop(self):
        self.stopping.set()
        self.shutdown()
        self.server_close()

    def finish_request(self, request, client_address):
        with contextlib.suppress(OSError):  # Clients vanish on purpose.
            super().finish_request(request, client_address)


class TcpServer(_Server):
    """Calls `serve(connection)`, with a socket, on a thread of its own for each client."""

    def __init__(self, test, serve, host="127.0.0.1"):
        super().__init__(test, lambda connection, _address, _server: serve(connection), host)


def receive_exactly(connection, count):
    """Raises ConnectionError when the peer closes first."""
    data = b""
    while len(data) < count:
        piece = connection.recv(count - len(data))
        if not piece:
            raise ConnectionError("closed")
        data += piece
    return data


class Request(http.server.BaseHTTPRequestHandler):
    """What a route gets. Beside the standard members it has `route` (the decoded path), `query` and `body`."""

    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def answer(self):
        address = urllib.parse.urlsplit(self.path)
        self.route = urllib.parse.unquote(address.path)
        self.query = dict(urllib.parse.parse_qsl(address.query))
        self.body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.server.requests.append((self.command, self.route))
        self.server.routes.get(self.route, self.server.fallback)(self)

    do_GET = do_POST = do_PUT = do_HEAD = do_DELETE = do_CREATE = answer

    def begin(self, length, status=200, **headers):
        self.send_response(status)
        for name, value in {"Content_Length": length, **headers}.items():
            self.send_header(name.replace("_", "-"), value)
        self.end_headers()

    def reply(self, body=b"", status=200, **headers):
        self.begin(len(body), status, **headers)
        if self.command != "HEAD":
            self.wfile.write(body)

    def log_message(self, *_):
        pass


class HttpServer(_Server):
    """`routes` maps a path to a function of the `Request`. Other paths go to `fallback`, which serves the files
    under `root`. `requests` lists (method, path) as they arrive. `certificate` is a result of `make_certificate`."""

    def __init__(self, test, root=None, routes=None, certificate=None):
        self.root = root and Path(root)
        self.routes = dict(routes or {})
        self.fallback = self.serve_file
        self.requests = []
        self.tls = certificate and ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        if certificate:
            self.tls.load_cert_chain(*certificate)
        super().__init__(test, Request)
        self.url = f"{'https' if certificate else 'http'}://127.0.0.1:{self.port}"

    def get_request(self):
        connection, address = super().get_request()
        if self.tls:
            connection = self.tls.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, address

    def serve_file(self, request):
        path = self.root and self.root / request.route.lstrip("/")
        if path and path.is_file():
            request.reply(path.read_bytes())
        else:
            request.reply(b"no such file", 404)

    def count(self, path):
        return sum(route == path for _, route in self.requests)


def make_certificate(folder, name="server"):
    """A self-signed certificate for 127.0.0.1, as the paths of its PEM file and its key."""
    certificate, key = Path(folder) / f"{name}.pem", Path(folder) / f"{name}.key"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-days", "2", "-subj", f"/CN={name}", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", certificate], check=True, capture_output=True)
    return certificate, key


def respond(body=b"", status=200, **headers):
    return lambda request: request.reply(body, status, **headers)


def redirect(location):
    return respond(b"moved", 302, Location=location)


def in_turn(*routes):
    """Each request takes the next route, and the last one stays."""
    remaining = list(routes)
    return lambda request: (remaining.pop(0) if len(remaining) > 1 else remaining[0])(request)


def truncated(body, count):
    """Announces the whole body and closes after `count` bytes."""
    def route(request):
        request.begin(len(body))
        request.wfile.write(body[:count])
        request.close_connection = True
    return route


def stalled(body=b"x", count=0):
    """Announces the whole body and falls silent after `count` bytes."""
    def route(request):
        truncated(body, count)(request)
        request.server.stopping.wait()
    return route


def trickled(body, piece=1, pause=0.002):
    def route(request):
        request.begin(len(body))
        for start in range(0, len(body), piece):
            request.wfile.write(body[start:start + piece])
            time.sleep(pause)
    return route


def endless(request):
    """A body without a length and without an end."""
    request.wfile.write(b"HTTP/1.1 200 OK\r\n\r\n")
    while True:
        request.wfile.write(b"x" * 65536)


def manifest_text(files, version=1, step=0):
    """The manifest of `files`, a dictionary from path to content."""
    lines = [f"commit\tdate\t{version}\t{len(files)}"]
    lines += [f"{Path(url).name}\t{url}\t{hashlib.md5(content).hexdigest()}\t{len(content)}\t{step}"
              for url, content in files.items()]
    return "".join(line + "\r\n" for line in lines).encode()


def write_store(folder, files, version=1):
    """Lays out one store as a resource server holds it."""
    for url, content in {**files, "Manifest": gzip.compress(manifest_text(files, version))}.items():
        path = Path(folder) / url
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
