"""The player's options and exit codes."""

import unittest

import harness


class Player(unittest.TestCase):
    def setUp(self):
        self.folder = harness.scratch(self)
        self.package = self.folder / "package"
        self.package.mkdir()

    def play(self, *options, script=None):
        if script:
            (self.folder / "run.lua").write_text(script)
            options = (*options, "--script", self.folder / "run.lua")
        return harness.run_player(self.package, self.folder / "data", "--no-boot", "--no-graphics", *options)

    def assert_refused(self, result, reason):
        self.assertEqual((result.returncode, result.stdout.count("\n")), (2, 1), result.stdout)
        self.assertIn(reason, result.stdout)

    def test_a_mistake_gives_one_line_and_exit_code_2(self):
        for options in (["--bogus"], ["--screen", "12"], ["--fixed-dt", "0"], ["--frames", "0"], ["--script", "no.lua"]):
            with self.subTest(options):
                self.assert_refused(self.play(*options), options[0])
        for settings in ("{", '{"platform": 3}', '{"bogus": 1}'):
            with self.subTest(settings):
                (self.package / "Player.json").write_text(settings)
                self.assert_refused(self.play("--frames", 1), "Player.json")
        self.package.joinpath("Player.json").unlink()
        self.package.rmdir()
        self.assert_refused(self.play(), "--package")

    def test_a_script_that_raises_exits_1_with_its_traceback(self):
        result = self.play(script="local function inner() error('boom') end\ncoroutine.yield()\ninner()")
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stdout, r"(?s)\[error\] .*run.lua:1: boom\nstack traceback:.*run.lua:3")

    def test_frames_settings_and_package_modules_reach_the_script(self):
        (self.package / "Player.json").write_text('{"platform": "Other"}')
        (self.package / "greeting.lua").write_text("return 'hello'")
        result = self.play("--frames", 2, "--fixed-dt", 0.25, "--screen", "64x32", script="""
            local E = CS.Engine
            while true do
                print(require "greeting", E.Application.platform, E.Screen.height, E.Time.time)
                coroutine.yield()
            end""")
        self.assertEqual((result.returncode, result.stdout),
                         (0, "[info] hello\tOther\t32\t0.25\n[info] hello\tOther\t32\t0.5\n"))
