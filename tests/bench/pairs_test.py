"""bench/pairs.py's interleaved pairs, driven by a stand-in for reglin-first-frame that fails its
runs as long as the reference pictures were made while the window system lost a click."""
import os
import pathlib
import sys
import tempfile
import unittest

os.environ.update({"PAIRS": "8", "WARM_UP": "1", "MAX_PAIRS": "8"})
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "bench"))
sys.dont_write_bytecode = True
import pairs  # noqa: E402

SIDES = {"program": (["reglin"], [(1, 2)]), "bare": (["bare"], [(1, 2)])}


class LostClicks:
    """The first `bad` makings of the pictures miss a click; until they are made once more, every
    measured run fails as reglin-first-frame does when the window never shows its picture."""

    def __init__(self, bad, failing_program_runs=()):
        self.bad = bad
        # Runs of the program that fail whatever the pictures, counted from 0.
        self.failing_program_runs = set(failing_program_runs)
        self.pictures_made = 0
        self.runs = 0
        self.program_runs = 0

    def __call__(self, tool, display, mode, picture, command, clicks, cwd):
        if mode == "reference":
            self.pictures_made += 1
            return None
        self.runs += 1
        if command == SIDES["program"][0]:
            self.program_runs += 1
            if self.program_runs - 1 in self.failing_program_runs:
                raise RuntimeError("no complete frame within 30 s after the start")
        if self.pictures_made <= self.bad * len(SIDES):
            raise RuntimeError("no complete frame within 30 s after a click")
        return pairs.Run("40000000 30000000 7000000 1700")


class CompareTest(unittest.TestCase):
    def compare(self, fake):
        pairs.first_frame = fake
        with tempfile.TemporaryDirectory() as work:
            return pairs.compare("tool", None, pathlib.Path(work), "runs", SIDES)

    def test_pictures_are_made_again_after_pairs_left_out_in_a_row(self):
        # (pictures made with a lost click, program runs that fail anyway, pairs measured, runs
        # left out, makings of the pictures)
        cases = [
            (0, (), 8, 0, 1),
            # The warm-up pair and the first counted one are lost; the pictures are made again.
            (1, (), 7, 4, 2),
            (2, (), 5, 8, 3),
            # Pairs 2 and 4 lost, with a measured pair between: the pictures stay.
            (0, (2, 3, 5, 6), 6, 2, 1),
            # Pairs 2 and 3 lost, one after the other: the pictures are made again.
            (0, (2, 3, 4, 5), 6, 2, 2),
        ]
        for bad, failing, measured, lost, made in cases:
            with self.subTest(bad=bad, failing=failing):
                fake = LostClicks(bad, failing)
                runs = self.compare(fake)
                self.assertEqual(len(runs["program"]), measured)
                self.assertEqual(len(runs["bare"]), measured)
                self.assertEqual(runs["lost"], lost)
                self.assertEqual(fake.pictures_made, made * len(SIDES))

    def test_gives_up_when_pictures_made_again_do_not_help(self):
        fake = LostClicks(bad=pairs.REMAKES + 1)
        with self.assertRaisesRegex(RuntimeError, "pairs in a row left out"):
            self.compare(fake)
        # Each run is tried twice; it stops after the last row, not at the end of the pairs.
        rows = pairs.REMAKES + 1
        self.assertEqual(fake.runs, rows * pairs.LOST_IN_A_ROW * len(SIDES) * 2)


if __name__ == "__main__":
    unittest.main()
