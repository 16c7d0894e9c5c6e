"""The balancing tool against a stand-in game: the plan's rows whatever the jobs and shards, and bad
input named by its line with exit 2 and no CSV left behind."""
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
TOOL = ROOT / "tools" / "pelmora-balance" / "pelmora-balance"
FAKE = HERE / "fake-game"


def balance(*args):
    return subprocess.run([str(TOOL), *map(str, args), "--binary", str(FAKE)],
                          capture_output=True, text=True, check=False)


class BalanceRun(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def variants(self, text, name="variants.jsonl"):
        path = self.dir / name
        path.write_text(text)
        return path

    def test_the_plan_gives_the_same_csv_whatever_the_jobs_and_the_shards_merge_back_into_it(self):
        variants = self.variants('{}\n# the drain halved\n{"YearDecreasePerSecond_1_3": 218}\n')
        plan = ["--levels", "1-3,5", "--seeds", "3", "--skills", "poor,best", "--variants", variants]
        one = balance("run", *plan, "--jobs", "1", "--out", self.dir / "one", "--no-report")
        self.assertEqual(one.returncode, 0, one.stderr)
        many = balance("run", *plan, "--jobs", "5", "--out", self.dir / "many")
        self.assertEqual(many.returncode, 0, many.stderr)
        whole = (self.dir / "one" / "plays.csv").read_text()
        self.assertEqual(whole, (self.dir / "many" / "plays.csv").read_text())
        self.assertEqual(len(whole.splitlines()), 1 + 2 * 4 * 2 * 3)
        self.assertIn("poor", whole.splitlines()[1])  # the plan's order: skills as given
        self.assertIn(",1,5,poor,", whole)  # the second variant's rows
        for shard in ("1/3", "2/3", "3/3"):
            part = balance("run", *plan, "--jobs", "2", "--shard", shard, "--out",
                           self.dir / shard.replace("/", "-"), "--no-report")
            self.assertEqual(part.returncode, 0, part.stderr)
        merged = balance("merge", "--out", self.dir / "merged",
                         *(self.dir / f"{i}-3" / "plays.csv" for i in (3, 1, 2)))
        self.assertEqual(merged.returncode, 0, merged.stderr)
        self.assertEqual((self.dir / "merged" / "plays.csv").read_text(), whole)
        report = (self.dir / "merged" / "report.md").read_text()
        for plot in ("win-rate-v0.png", "zone-share-v1.png", "years-v0.png", "coins-v1.png", "road-time-v0.png"):
            self.assertIn(plot, report)
            self.assertTrue((self.dir / "merged" / plot).stat().st_size > 1000, plot)

    def test_bad_input_names_its_line_exits_with_two_and_leaves_no_csv(self):
        cases = [
            (["--variants", self.variants('{}\n{"GateChangePeriod": 4\n', "a")], "a:2: not JSON"),
            (["--variants", self.variants('{"NoSuchKey": 1}\n', "b")], "b:1: unknown remote key 'NoSuchKey'"),
            (["--variants", self.variants('{"GateChangePeriod": 2.5}\n', "c")], "c:1: 'GateChangePeriod'"),
            (["--variants", self.variants('[1, 2]\n', "d")], "d:1: not a JSON object"),
            (["--skills", "good,expert"], "unknown skill 'expert'"),
            (["--shard", "3/2"], "--shard: 3/2 is out of range"),
            (["--shard", "two"], "--shard: 'two' is not I/N"),
            (["--levels", "5-2"], "--levels: '5-2'"),
        ]
        for extra, message in cases:
            done = balance("run", "--levels", "1", "--out", self.dir / "bad", *extra)
            self.assertEqual(done.returncode, 2, extra)
            self.assertIn(message, done.stderr, extra)
            self.assertFalse((self.dir / "bad" / "plays.csv").exists(), extra)
        (self.dir / "short.csv").write_text("play,variant\n1,0\n")
        done = balance("merge", "--out", self.dir / "bad", self.dir / "short.csv")
        self.assertEqual(done.returncode, 2)
        self.assertIn("short.csv:1: the header", done.stderr)

    def test_the_economy_plays_on_level_after_level_per_skill(self):
        done = balance("economy", "--levels", "12", "--skills", "poor,best", "--out", self.dir / "economy")
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = (self.dir / "economy" / "economy.csv").read_text().splitlines()
        self.assertEqual(len(rows), 1 + 2 * 12)
        self.assertTrue(rows[1].startswith("poor,1,1,"), rows[1])
        self.assertTrue(rows[-1].startswith("best,1,12,"), rows[-1])
        report = (self.dir / "economy" / "economy.md").read_text()
        self.assertIn("| best | 12 |", report)
        self.assertTrue((self.dir / "economy" / "economy-coins-by-time.png").exists())

    def test_the_check_fails_a_measure_outside_its_band_and_refuses_an_unknown_measure(self):
        self.assertEqual(balance("run", "--levels", "1-4", "--seeds", "2", "--skills", "good,poor", "--out",
                                 self.dir / "plan", "--no-report").returncode, 0)
        bands = self.dir / "bands.json"
        cases = [
            ({"good": {"win_rate": [0.95, 1.0], "median_seconds": [30, 40]}}, 0, "ok      good win_rate 1.000"),
            ({"poor": {"median_seconds": [40, 50]}}, 1, "OUTSIDE poor median_seconds 32.500"),
            ({"poor": {"slowness": [0, 1]}}, 2, "unknown measure 'slowness'"),
            ({"best": {"win_rate": [0, 1]}}, 2, "no plays of skill 'best'"),
        ]
        for band, code, line in cases:
            bands.write_text(json.dumps(band))
            done = balance("check", self.dir / "plan", "--bands", bands)
            self.assertEqual(done.returncode, code, band)
            self.assertIn(line, done.stdout + done.stderr, band)

    def test_a_game_that_fails_stops_the_run_without_a_csv(self):
        done = balance("run", "--levels", "98-99", "--out", self.dir / "failed")
        self.assertEqual(done.returncode, 1)
        self.assertIn("level 99", done.stderr)
        self.assertEqual(os.listdir(self.dir / "failed"), [])


if __name__ == "__main__":
    unittest.main()
