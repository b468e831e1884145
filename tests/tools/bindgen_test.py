"""The generator refuses what it cannot bind, naming the file and line."""

import subprocess
import sys
import unittest

import harness

PRELUDE = '#include "core/Collections.h"\nclass Thing : public RefCounted {\npublic:\n'


class Refusals(unittest.TestCase):
    def generate(self, members):
        root = harness.scratch(self)
        header = root / "host/thing/Thing.h"
        header.parent.mkdir(parents=True)
        header.write_text(PRELUDE + members + "\n};\n")
        (root / "core").symlink_to(harness.ROOT / "src/core")
        return subprocess.run([sys.executable, harness.ROOT / "tools/bindgen/bindgen.py", "bindings", header, "--root",
                               root, "--pch", harness.BUILD / "pch/generator.pch", "--output", root / "out.cpp",
                               "--reference", root / "out.lua"], capture_output=True, text=True)

    def test_a_member_that_cannot_be_bound_or_hooked_fails_the_build(self):
        for members in ("Thing* Next();", "std::vector<int> numbers;", "void Fill(int& count);", "int One() { return 1; }",
                        "template <class T> void Take(T);", "private: void Run(std::function<void()> action);"):
            with self.subTest(members):
                result = self.generate(members)
                self.assertEqual(result.returncode, 1)
                self.assertIn("Thing.h:4: error: cannot bind", result.stderr)

    def test_a_host_operation_whose_types_lua_holds_has_a_hook_or_a_reason(self):
        for members in ("NATIVE_ONLY int Count() const;", "private: NATIVE_ONLY void Step(int index);",
                        "NATIVE_ONLY Thing(int size);"):
            with self.subTest(members):
                result = self.generate(members)
                self.assertEqual(result.returncode, 1)
                self.assertIn("Thing.h:4: error: ", result.stderr)
                self.assertIn("is NATIVE_ONLY, but Lua can hold its types", result.stderr)
        result = self.generate('NO_PATCH("a step of an inner loop") int Count() const; '
                               'private: NATIVE_ONLY void Step(int* at);')
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_native_only_and_private_fields_are_exempt(self):
        result = self.generate("NATIVE_ONLY Thing* Next(); private: int* m_pointer;")
        self.assertEqual(result.returncode, 0, result.stderr)
