"""bench/run.py's verdicts and its reading of reglin-bench's figures."""
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
import run  # noqa: E402


def within(limit):
    return lambda value, yardstick: value <= limit * yardstick


class Decide(unittest.TestCase):
    def test_verdicts(self):
        # (program's figures, yardstick's figures, limit, verdict)
        cases = [
            ([100, 101, 102], [100, 100, 101], 1.02, "met"),       # worst 102 <= 1.02 x best 100
            ([100, 101, 103], [100, 100, 101], 1.02, "undecided"),  # 103 > 102, 100 <= 103.02
            ([104, 105], [100, 102], 1.02, "undecided"),            # best 104 <= 1.02 x 102
            ([104, 105], [100, 101.9], 1.02, "missed"),             # best 104 > 103.938
            ([103], [101], 1.02, "met"),                            # 103 <= 103.02: the limit holds
            ([28, 29.5], [100, 104], 0.3, "met"),
            ([31, 32], [100, 101], 0.3, "missed"),
        ]
        for values, yardsticks, limit, verdict in cases:
            with self.subTest(values=values, yardsticks=yardsticks, limit=limit):
                self.assertEqual(run.decide(values, yardsticks, within(limit)), verdict)

    def test_a_difference(self):
        def holds(value, yardstick):
            return value - yardstick <= 4096
        self.assertEqual(run.decide([34000, 34096], [30000, 30100], holds), "met")
        self.assertEqual(run.decide([34000, 34200], [30000, 30100], holds), "undecided")
        self.assertEqual(run.decide([34200, 34300], [30000, 30100], holds), "missed")


class Repetitions(unittest.TestCase):
    def test_every_repetition_in_ns_with_the_counters_that_time_a_yardstick(self):
        report = {"benchmarks": [
            {"run_name": "NumberText", "run_type": "iteration", "real_time": 50, "time_unit": "ns"},
            {"run_name": "NumberText", "run_type": "iteration", "real_time": 52, "time_unit": "ns"},
            {"run_name": "NumberText", "run_type": "aggregate", "aggregate_name": "median",
             "real_time": 51, "time_unit": "ns"},
            {"run_name": "Traitement/Jeu1", "run_type": "iteration", "real_time": 120.5,
             "time_unit": "us"},
            {"run_name": "Traitement/Jeu2", "run_type": "iteration", "real_time": 1,
             "time_unit": "us", "error_occurred": True},
            {"run_name": "WindowTraitement/Jeu2/manual_time", "run_type": "iteration",
             "real_time": 3.5, "time_unit": "ms", "MemoSetPlainText/Jeu2": 3.1e6, "items_per_second": 7},
        ]}
        self.assertEqual(run.repetitions(report), {
            "NumberText": [50, 52],
            "Traitement/Jeu1": [120500.0],
            "WindowTraitement/Jeu2": [3.5e6],
            "MemoSetPlainText/Jeu2": [3.1e6],
        })


class Table(unittest.TestCase):
    def test_the_summary_names_what_is_undecided_and_what_was_not_measured(self):
        rows = [("a", "1", "t", "e", "met"), ("b", "1", "t", "e", "undecided"),
                ("c", "1", "t", "e", "missed")]
        text = run.table(rows, ["peak memory: no X server"])
        self.assertIn("1 met, 1 missed, 1 undecided, 1 not measured\n", text)
        self.assertIn("not measured: peak memory: no X server\n", text)
        self.assertIn("undecided (the run's figures lie on both sides of the target): b\n", text)
        self.assertNotIn("): a\n", text)


if __name__ == "__main__":
    unittest.main()
