#!/usr/bin/env python3
"""The layer check on small trees: it passes what the order allows and names what it does not."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


def run(files, *flags):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(SCRIPT), *flags, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_includes_by_layer(self):
        cases = [
            # (file, its include, allowed)
            ("game/hud/A.cpp", "game/core/GameManager.h", True),  # down
            ("game/ball/A.cpp", "game/world/Zones.h", True),  # one layer
            ("game/ui/panels/A.cpp", "game/ui/UIManager.h", True),  # a subfolder is its folder
            ("game/scene/A.cpp", "game/services/AdsManager.h", True),  # the top sees all
            ("game/core/A.cpp", "game/ball/Ball.h", False),  # up one layer
            ("game/hud/A.cpp", "game/ui/UIManager.h", False),
            ("game/content/prefabs/A.cpp", "game/hud/DistanceCall.h", False),
            ("game/services/A.cpp", "game/scene/GameScene.h", False),
        ]
        for file, include, allowed in cases:
            with self.subTest(file=file, include=include):
                code, out = run({file: f'#include "{include}"\n'})
                self.assertEqual(code, 0 if allowed else 1, out)
                if not allowed:
                    self.assertIn(f"{file}:1:", out)
                    self.assertIn(include, out)

    def test_a_folder_without_a_layer_is_refused(self):
        code, out = run({"game/extras/A.cpp": '#include "game/core/Vessa.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("extras", out)

    def test_stats_count_lines_and_mutual_pairs(self):
        code, out = run({
            "game/ball/A.cpp": '#include "game/world/B.h"\n',
            "game/world/B.cpp": '#include "game/ball/A.h"\n#include "game/hud/H.h"\n',
        }, "--stats")
        self.assertEqual(code, 1)
        self.assertIn("against-order includes: 1 in 1 folder pairs", out)
        self.assertIn("mutual folder pairs: 1 ball<->world", out)


if __name__ == "__main__":
    unittest.main()
