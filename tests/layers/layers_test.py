"""The source tree keeps the rules between its folders (layers.py), and the check finds each
kind of breach in a small tree made for it."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402

SOURCE_ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                              os.path.join(os.path.dirname(__file__), "..", ".."))

# A tree that keeps every rule: each layer including what lies under it, a unit's source its own
# header, a back end its toolkit and our libraries PUBLIC.
SOUND = {
    "Zarnock.cpp": '#include "platform/Application.h"\n#include "ui/Unit1.h"\n',
    "draw/Surface.h": "#include <cstdint>\n#include <vector>\n",
    "draw/Surface.cpp": '#include "draw/Surface.h"\n',
    "model/BurstFire.h": "#include <cstdint>\n",
    "model/WaveRecord.h": '#include "model/BurstFire.h"\n',
    "model/Cycle.cpp": "#include <cmath>\n",
    "teach/FigureWords.h": '#include "model/BurstFire.h"\n',
    "teach/Tasks.cpp": '#include "teach/FigureWords.h"\n#include "draw/Trace.h"\n',
    "session/Session.h": '#include "teach/FigureWords.h"\n#include "draw/Trace.h"\n',
    "draw/Trace.h": '#include "draw/Surface.h"\n#include "model/BurstFire.h"\n',
    "web/Binding.cpp": '#include <emscripten/bind.h>\n#include "draw/Trace.h"\n',
    "platform/Events.h": "#include <functional>\n",
    "platform/Events.cpp": '#include "platform/Events.h"\n#include "draw/Surface.h"\n',
    "platform/Application.h": '#include "platform/Events.h"\n',
    "platform/Application.cpp": '#include "platform/Application.h"\n#include "platform/Form.h"\n',
    "platform/Form.h": '#include "platform/Events.h"\n// #include <QWidget> in a comment\n',
    "platform/qt/Widgets.h": '#include <QWidget>\n#include "platform/Form.h"\n',
    "platform/qt/Form.cpp": '#include "platform/Form.h"\n#include "platform/qt/Widgets.h"\n',
    "platform/qt/CMakeLists.txt":
        "target_link_libraries(zarnock_platform_qt PUBLIC zarnock_core PRIVATE Qt6::Widgets)\n",
    "platform/win32/Win32.h": "#include <windows.h>\n",
    "platform/win32/CMakeLists.txt": "target_compile_definitions(zarnock_platform_win32 PRIVATE UNICODE)\n",
    "ui/Unit1.h": '#include "platform/Form.h"\n#include "draw/Trace.h"\n',
    "ui/Unit1.cpp": '#include "ui/Unit1.h"\n#include <string>\n',
}

# Each breach: the files changed from the sound tree, and a part of the line that must report it.
BREACHES = [
    ("a toolkit header in the window", {"ui/Unit1.cpp": "#include <QWidget>\n"}, "ui/Unit1.cpp: includes <QWidget>"),
    ("a system header in the interface", {"platform/Form.h": "#include <windows.h>\n"},
     "platform/Form.h: includes <windows.h>"),
    ("a toolkit header in the core", {"draw/Trace.h": "#include <QImage>\n"}, "draw/Trace.h: includes <QImage>"),
    ("the core including the interface", {"draw/Trace.h": '#include "platform/Form.h"\n'},
     'draw/Trace.h: includes "platform/Form.h"'),
    ("the interface including the window", {"platform/Timer.cpp": '#include "ui/Unit1.h"\n'},
     'platform/Timer.cpp: includes "ui/Unit1.h"'),
    ("the window including a back end", {"ui/Unit1.cpp": '#include "platform/qt/Widgets.h"\n'},
     'ui/Unit1.cpp: includes "platform/qt/Widgets.h"'),
    ("the interface including a back end", {"platform/Application.cpp": '#include "platform/win32/Win32.h"\n'},
     'platform/Application.cpp: includes "platform/win32/Win32.h"'),
    ("one back end including the other", {"platform/qt/Form.cpp": '#include "platform/win32/Win32.h"\n'},
     'platform/qt/Form.cpp: includes "platform/win32/Win32.h"'),
    ("the web edition including the window", {"web/Binding.cpp": '#include "ui/Unit1.h"\n'},
     'web/Binding.cpp: includes "ui/Unit1.h"'),
    ("a unit's source reaching back to whoever includes its header",
     {"platform/Events.cpp": '#include "platform/Events.h"\n#include "platform/Application.h"\n'},
     "circle: platform/Application, platform/Events, platform/Form"),
    ("two headers including each other", {"model/BurstFire.h": '#include "model/WaveRecord.h"\n'},
     "circle: model/BurstFire, model/WaveRecord"),
    ("the drawing including the session", {"draw/Pictures.cpp": '#include "session/Session.h"\n'},
     'draw/Pictures.cpp: includes "session/Session.h"'),
    ("the teaching including the session", {"teach/Tasks.cpp": '#include "session/Session.h"\n'},
     'teach/Tasks.cpp: includes "session/Session.h"'),
    ("the model including the teaching", {"model/Cycle.cpp": '#include "teach/FigureWords.h"\n'},
     'model/Cycle.cpp: includes "teach/FigureWords.h"'),
    ("a toolkit linked PUBLIC",
     {"platform/qt/CMakeLists.txt": "target_link_libraries(zarnock_platform_qt PUBLIC zarnock_core Qt6::Widgets)\n"},
     "PUBLIC Qt6::Widgets"),
    ("a system library linked INTERFACE",
     {"platform/win32/CMakeLists.txt": "target_link_libraries(zarnock_platform_win32\n  INTERFACE gdi32)\n"},
     "INTERFACE gdi32"),
    ("a system definition PUBLIC",
     {"platform/win32/CMakeLists.txt": "target_compile_definitions(zarnock_platform_win32 PUBLIC UNICODE)\n"},
     "PUBLIC UNICODE"),
]


def make_tree(folder, files):
    for path, text in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class LayersTest(unittest.TestCase):
    maxDiff = None

    def test_source_tree_keeps_the_rules(self):
        self.assertEqual(layers.breaches(SOURCE_ROOT), [])

    def test_sound_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            make_tree(folder, SOUND)
            self.assertEqual(layers.breaches(folder), [])

    def test_each_breach_is_found(self):
        for name, changes, expected in BREACHES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                make_tree(folder, {**SOUND, **changes})
                found = layers.breaches(folder)
                self.assertEqual(len([line for line in found if expected in line]), 1, found)
                self.assertEqual(len(found), 1, found)


if __name__ == "__main__":
    unittest.main()
