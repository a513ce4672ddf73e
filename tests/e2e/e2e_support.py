"""The names that end-to-end tests written before the zarnocktest package imported from here. They
live in that package now (tests/support, on PYTHONPATH through the tests' CMake); import them from
there."""

from zarnocktest import BG, BLACK, CLIENT_H, CLIENT_W, RED, TITLE  # noqa: F401
from zarnocktest.session import (SCREEN_H, SCREEN_W, Failure, Screenshot, Session, check, log,  # noqa: F401
                                 run_test)
from zarnocktest.strip import (STRIP_H, STRIP_LEFT, STRIP_TOP, STRIP_W, TraceModel,  # noqa: F401
                               describe_difference, matching_ticks, strip_history)

