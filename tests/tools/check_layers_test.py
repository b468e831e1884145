"""The layer check finds includes that point up, circles of folders and a library wrapped in two places."""

import contextlib
import io
import sys
import unittest

import harness

sys.path.insert(0, str(harness.ROOT / "tools"))
import check_layers  # noqa: E402


class Layers(unittest.TestCase):
    def check(self, files):
        root = harness.scratch(self)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        check_layers.SOURCES = root
        shown = io.StringIO()
        with contextlib.redirect_stdout(shown):
            failed = check_layers.main()
        return failed, shown.getvalue()

    def test_a_clean_tree_passes(self):
        failed, shown = self.check({"core/Log.cpp": "#include <fmt/format.h>\n#include <vector>\n#include <unistd.h>\n",
                                    "host/services/config/C.cpp": '#include "host/resources/files/A.h"\n',
                                    "engine/math/Color.cpp": '#include "core/Log.h"\n#include <sys/stat.h>\n',
                                    "pack/Options.cpp": "#include <CLI/CLI.hpp>\n",
                                    "player/Options.cpp": "#include <CLI/CLI.hpp>\n"})
        self.assertFalse(failed, shown)

    def test_each_fault_is_named(self):
        cases = {
            "engine must not include host/x/A.h": {"engine/a/B.cpp": '#include "host/x/A.h"\n'},
            "include each other in a circle": {"host/a/A.cpp": '#include "host/b/B.h"\n',
                                               "host/b/B.cpp": '#include "host/a/A.h"\n'},
            "the headers of fmt belong in one folder, not in src/core/Log.cpp, src/engine/math/Color.cpp":
                {"core/Log.cpp": "#include <fmt/format.h>\n", "engine/math/Color.cpp": "#include <fmt/core.h>\n"},
            "the headers of Bullet belong in one folder": {"engine/physics/A.cpp": "#include <btBulletDynamicsCommon.h>\n",
                                                           "engine/water/B.cpp": "#include <LinearMath/btVector3.h>\n"},
            "the headers of CLI belong in one folder": {"pack/A.cpp": "#include <CLI/CLI.hpp>\n",
                                                        "host/boot/B.cpp": "#include <CLI/CLI.hpp>\n"},
            "belongs in a .cpp file": {"engine/io/Zip.h": "#include <zip.h>\n"},
            "host/resources/files lies below host/services/config: src/host/resources/files/A.cpp includes "
            "host/services/util; src/host/services/util/B.cpp includes host/services/config":
                {"host/resources/files/A.cpp": '#include "host/services/util/B.h"\n',
                 "host/services/util/B.cpp": '#include "host/services/config/C.h"\n'},
        }
        for message, files in cases.items():
            with self.subTest(message):
                failed, shown = self.check(files)
                self.assertTrue(failed)
                self.assertIn(message, shown)


if __name__ == "__main__":
    unittest.main()
