"""What the sample's content must agree on with the system: the layers it declares and the links of its texts."""

import json
import re
import shutil
import unittest

import harness

SAMPLE = harness.ROOT / "sample"


class Content(unittest.TestCase):
    def test_the_sample_declares_the_layers_of_the_scene_contract(self):
        package = harness.scratch(self) / "package"
        package.mkdir()
        shutil.copy(SAMPLE / "Player.json", package / "Player.json")
        harness.run_cases(self, harness.ROOT / "tests" / "sample" / "sample_content_cases.lua", package=package)

    def test_the_agreement_links_to_the_privacy_policy_that_it_shows_itself(self):
        texts = json.loads((SAMPLE / "Resources" / "Language" / "BaseLanguage.json").read_text())
        languages = texts.values() if all(isinstance(value, dict) for value in texts.values()) else [texts]
        for language in languages:
            for key, text in language.items():
                for target in re.findall(r'href="([^"]*)"', text):
                    with self.subTest(key=key, target=target):
                        self.assertTrue(target == "privacy_policy" or re.match(r"https?://", target))


if __name__ == "__main__":
    unittest.main()
