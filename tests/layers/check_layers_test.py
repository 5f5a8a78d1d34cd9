#!/usr/bin/env python3
"""The layer check refuses what it must, with the file and line, and lets the
allowed arrows through."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return run.returncode, run.stdout


class LayerCheck(unittest.TestCase):
    def test_refused_includes_name_file_and_line(self):
        cases = [
            ("content/reader.cpp", '#include <vector>\n#include "sim/game_session.h"\n',
             "content/reader.cpp:2: content/ may not include sim/game_session.h"),
            ("render/scene.cpp", '#include "shell/frame_loop.h"\n',
             "render/scene.cpp:1: render/ may not include shell/frame_loop.h"),
            ("platform/x.cpp", '#include "render/scene.h"\n',
             "platform/x.cpp:1: platform/ may not include render/scene.h"),
            ("sim/step.cpp", "#include <GL/gl.h>\n",
             "sim/step.cpp:1: sim/ is core and may not include <GL/gl.h>"),
            ("render/a.cpp", "#include <SDL.h>\n", "render/a.cpp:1: only platform/ may include <SDL.h>"),
            ("tools/png.cpp", "#include <wincodec.h>\n",
             "tools/png.cpp:1: only platform/ may include <wincodec.h>"),
            ("shell/w.cpp", "#include <emscripten/html5.h>\n",
             "shell/w.cpp:1: only platform/ may include <emscripten/html5.h>"),
            ("sim/b.cpp", '#include "collision.h"\n', 'include "collision.h" by its folder'),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                code, out = check({name: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, out)

    def test_downward_arrows_pass(self):
        code, out = check({
            "shell/main.cpp": '#include "render/gl_frame.h"\n#include "sim/load_level.h"\n',
            "render/gl_frame.cpp": '#include "platform/platform.h"\n#include "sim/game_session.h"\n',
            "sim/load.cpp": '#include "content/level_files.h"\n#include <cmath>\n',
            "content/n.h": "#include <fast_float/fast_float.h>\n",
            "platform/p.cpp": "#include <SDL.h>\n",
        })
        self.assertEqual((code, out), (0, ""))


if __name__ == "__main__":
    unittest.main()
