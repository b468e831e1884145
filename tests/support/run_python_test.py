"""Runs the unittest cases of one *_test.py; a file without any fails."""

import sys
import unittest
from pathlib import Path

if __name__ == "__main__":
    file = Path(sys.argv[1]).resolve()
    sys.path.insert(0, str(file.parent))
    result = unittest.main(file.stem, argv=[file.name, *sys.argv[2:]], exit=False).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
