"""The gateway and the resource server: plain HTTP over a folder that morvane-pack wrote with --server."""

import http.server
import json
import threading
import time
import urllib.parse
from pathlib import Path


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        route = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        body = self.server.answer(route)
        if body is None:
            self._reply(404, b"no such file")
            return
        with self.server.lock:
            self.server.served.append((route, len(body)))
        self._reply(200, body)

    def do_HEAD(self):
        self.do_GET()

    def _reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command == "HEAD":
            return
        rate = self.server.rate
        if not rate:
            self.wfile.write(body)
            return
        # Paced in small pieces, so that a client's progress can be seen while a file arrives.
        step = max(1, rate // 20)
        for start in range(0, len(body), step):
            self.wfile.write(body[start:start + step])
            self.wfile.flush()
            time.sleep(step / rate)

    def log_message(self, *_):
        pass


class FolderServer(http.server.ThreadingHTTPServer):
    """Serves the files below `root` on a free loopback port; `served` lists (path, bytes) of each answer. A `rate`
    in bytes per second paces the bodies of the answers; none sends them at once."""

    daemon_threads = True

    def __init__(self, root, host="127.0.0.1", rate=None):
        super().__init__((host, 0), _Handler)
        self.rate = rate
        self.root = Path(root).resolve()
        self.lock = threading.Lock()
        self.served = []
        self.port = self.server_address[1]
        self.url = f"http://{host}:{self.port}/"
        threading.Thread(target=self.serve_forever, args=(0.05,), daemon=True).start()

    def answer(self, route):
        path = (self.root / route.lstrip("/")).resolve()
        if not path.is_relative_to(self.root) or not path.is_file():
            return None
        return path.read_bytes()

    def stop(self):
        self.shutdown()
        self.server_close()


class ResourceServer(FolderServer):
    """The two stores of the server folder."""

    def answer(self, route):
        return super().answer(route) if route.startswith("/AssetBundles/") else None

    def downloads(self):
        """The files of the stores that were fetched, as (path, bytes): the manifests and the base patch script, which
        the boot asks for on every start, aside."""
        with self.lock:
            return [(route, size) for route, size in self.served
                    if not route.endswith("/Manifest") and not route.endswith("/BaseHotfix.lua")]


class Gateway(FolderServer):
    """Answers the start-up configuration from the server folder, and names the game server to the scripts."""

    def __init__(self, root, game_address, host="127.0.0.1"):
        self.game_address = game_address
        super().__init__(root, host)

    def answer(self, route):
        if route == "/api/basic/open/resource.json":
            return super().answer(route)
        if route == "/api/game/server.json":
            host, port = self.game_address
            return json.dumps({"host": host, "port": port}).encode()
        return None
