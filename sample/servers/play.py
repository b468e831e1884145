"""Packs the sample, serves it on loopback and plays it.

    python3 sample/servers/play.py [--build build/release] [--work build/sample] [--headless | --no-graphics] [--rate BYTES]

It starts the gateway, the resource server and the game server on free ports, packs the content with those
addresses, and runs the player against them. Without a display the player runs headless with driver.lua, which
presses the buttons itself and saves a screenshot of each stage. The servers end with the player. The data folder
is kept between runs, so a second run downloads nothing and an edit downloads only the file that holds it.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import game_server  # noqa: E402
import web  # noqa: E402

SERVERS = Path(__file__).resolve().parent
SAMPLE = SERVERS.parent
ROOT = SAMPLE.parent
# What of the sample is content for the packer; the rest (servers, the .proto, the art scripts) is not shipped.
CONTENT = ("Assets", "NetFiles", "Resources", "Pack.json", "Player.json", "BaseHotfix.lua")


def stage_content(sample, target, gateway_url):
    """Copies the content to `target`, names the gateway in Config.txt and compiles the messages into
    NetFiles/Proto/game.pb."""
    if target.exists():
        shutil.rmtree(target)
    target.mkdir(parents=True)
    for name in CONTENT:
        source = sample / name
        if source.is_dir():
            shutil.copytree(source, target / name)
        elif source.is_file():
            shutil.copy2(source, target / name)
    (target / "Config.txt").write_text(f'{{"Gateways": ["{gateway_url}"], "PackageVersion": "1", "PackageID": "1"}}\n')
    proto = target / "NetFiles" / "Proto"
    proto.mkdir(parents=True, exist_ok=True)
    subprocess.run(["protoc", f"--proto_path={sample / 'proto'}", f"--descriptor_set_out={proto / 'game.pb'}",
                    "game.proto"], check=True)


def pack(build, content, work, url):
    subprocess.run([str(build / "morvane-pack"), "--content", str(content), "--package", str(work / "package"),
                    "--key", str(work / "key.pem"), "--server", str(work / "server"), "--url", url], check=True)


def has_display():
    return bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "release")
    parser.add_argument("--work", type=Path, default=ROOT / "build" / "sample",
                        help="where the package, the server folder, the key and the data folder are kept")
    parser.add_argument("--content", type=Path, default=SAMPLE, help="the sample's folder")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--headless", action="store_true", help="no window, even with a display")
    mode.add_argument("--no-graphics", action="store_true", help="no GL context; no screenshots")
    parser.add_argument("--rate", type=int, default=None,
                        help="bytes per second at which the resource server sends its files (default: at once when "
                             "a window is shown, 4096 when driven, so that each stage of the download can be seen)")
    parser.add_argument("--timeout", type=float, default=600, help="seconds before the player is stopped")
    parser.add_argument("--location", default=None,
                        help="the region to play, such as JP (default: the one in the sample's Player.json)")
    options, player_options = parser.parse_known_args(arguments)
    work = options.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    (work / "server").mkdir(exist_ok=True)

    driven = options.headless or options.no_graphics or not has_display()
    rate = options.rate if options.rate is not None else (4096 if driven else 0)
    game = game_server.GameServer()
    resources = web.ResourceServer(work / "server", rate=rate or None)
    gateway = web.Gateway(work / "server", ("127.0.0.1", game.port))
    try:
        stage_content(options.content.resolve(), work / "content", gateway.url)
        if options.location:
            settings_file = work / "content" / "Player.json"
            settings = json.loads(settings_file.read_text()) if settings_file.exists() else {}
            settings["location"] = options.location
            settings_file.write_text(json.dumps(settings, indent=2, ensure_ascii=False) + "\n")
        pack(options.build.resolve(), work / "content", work, resources.url)
        print(f"gateway {gateway.url}, resources {resources.url}, game server 127.0.0.1:{game.port}", flush=True)

        shots = work / "screenshots"
        command = [str(options.build.resolve() / "morvane"), "--package", str(work / "package"),
                   "--data", str(work / "data")]
        # The software rasteriser would otherwise take every core.
        environment = {"LP_NUM_THREADS": "2", **os.environ}
        if driven:
            if shots.exists():
                shutil.rmtree(shots)
            command += ["--no-graphics" if options.no_graphics else "--headless", "--fixed-dt", "0.0333333",
                        "--script", str(SERVERS / "driver.lua")]
            environment["SAMPLE_SCREENSHOTS"] = "" if options.no_graphics else str(shots)
        try:
            result = subprocess.run(command + player_options, env=environment, timeout=options.timeout)
            code = result.returncode
        except subprocess.TimeoutExpired:
            print(f"the player did not finish within {options.timeout:g} s", flush=True)
            code = 124

        fetched = resources.downloads()
        total = sum(size for _, size in fetched)
        print(f"downloaded {len(fetched)} files, {total} bytes" + "".join(f"\n  {path} ({size} bytes)"
                                                                         for path, size in fetched))
        print(f"logins {game.logins}, hits reported {game.hits}")
        if driven and not options.no_graphics and shots.is_dir():
            print(f"screenshots in {shots}:" + "".join(f"\n  {path.name}" for path in sorted(shots.glob("*.png"))))
        return code
    finally:
        for server in (gateway, resources, game):
            server.stop()


if __name__ == "__main__":
    sys.exit(main())
