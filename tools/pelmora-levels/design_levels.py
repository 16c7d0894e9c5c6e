#!/usr/bin/env python3
"""Writes the built-in levels data/Levels/level0.json ... level29.json.

Authoring aid, not run by the build: the levels are designed here as a rising difficulty curve and then
checked with `pelmora-levels check data/Levels`. Re-running it rewrites the same files (fixed seed).

Every level runs the same shape on its branch: gates and men alternate along the road, then the
game-end road. Early levels offer clear choices and friendly singles; later levels add traps (a small
amount shown in MONTHS beside a plain one), dividing and subtracting singles to steer round, swaying
gates and secret gates, and more men in tighter formations.
"""
import json
import random
import sys
from pathlib import Path

ADD, SUB, MUL, DIV = 0, 1, 2, 3
YEARS, MONTHS, SECRET = 0, 1, 2
ROAD_PIECE = 10.0  # length of one "Road" template
LEVELS = 30


def obj(name, x, z, **extra):
    record = {"posX": round(x, 3), "posY": 0.0, "posZ": round(z, 3), "objectName": name}
    record.update(extra)
    return record


def gate(op, val, amount, side="left"):
    return {f"{side}GateOperation": op, f"{side}GateValuation": val, f"{side}GateAmount": amount}


def single(x, z, op, val, amount, moving=False):
    return obj("MovingMathGate" if moving else "MathGate", x, z, **gate(op, val, amount))


def pair(z, left, right):
    return obj("DualMathGate", 0.0, z, **gate(*left, "left"), **gate(*right, "right"))


def men_row(z, count):
    xs = [-1.6 + 3.2 * i / (count - 1) for i in range(count)] if count > 1 else [0.0]
    return [obj("KissableDude", x, z) for x in xs]


def men_cluster(rng, z, count):
    cx = rng.choice([-1.0, 0.0, 1.0])
    return [obj("KissableDude", max(-2.0, min(2.0, cx + rng.uniform(-0.8, 0.8))), z + rng.uniform(-1.5, 1.5))
            for _ in range(count)]


def choice_pair(rng, level, scale):
    """A pair with a better and a worse gate; which side is better is random."""
    hard = level >= 8
    kinds = [
        ((MUL, YEARS, 2), (ADD, YEARS, scale)),                       # doubling against a plain add
        ((ADD, YEARS, scale), (SUB, YEARS, scale // 2)),              # gain against loss
        ((MUL, YEARS, 2), (DIV, YEARS, 2)),                           # double or halve
        ((ADD, YEARS, scale), (ADD, MONTHS, max(1, scale // 6))),     # big-looking months, few years
    ]
    if level >= 4:
        kinds.append(((ADD, SECRET, scale * 2), (ADD, YEARS, scale)))  # a secret that pays off
    if hard:
        kinds.append(((MUL, YEARS, 3), (ADD, MONTHS, scale // 2)))     # months tempt, triple wins
        kinds.append(((SUB, SECRET, scale), (ADD, YEARS, scale // 2)))  # a secret trap
        kinds.append(((ADD, MONTHS, scale // 3), (MUL, YEARS, 2)))
    good, bad = rng.choice(kinds)
    return (good, bad) if rng.random() < 0.5 else (bad, good)


def single_gate(rng, level, scale, z):
    x = rng.choice([-1.3, 0.0, 1.3])
    if level < 3 or rng.random() < 0.45:
        op = rng.choice([(ADD, YEARS, scale), (ADD, MONTHS, max(1, scale // 4)), (MUL, YEARS, 2)])
    else:
        op = rng.choice([(SUB, YEARS, scale // 2), (DIV, YEARS, 2), (SUB, MONTHS, max(1, scale // 4))])
    moving = level >= 3 and rng.random() < 0.3
    return single(-0.5 if moving and x <= 0 else (0.5 if moving else x), z, *op, moving=moving)


START_YEARS = json.loads((Path(__file__).resolve().parents[2] / "data/incrementalPrices.json").read_text())["yearStart"]


def apply(year, op, amount):
    if op == ADD:
        return year + amount
    if op == SUB:
        return max(0, year - amount)
    if op == MUL:
        return year * amount
    return year // amount if amount else 0


def year_range(objects, start):
    """Worst and best year through the gates: singles always taken, the worse or better gate of a pair."""
    low = high = start
    for o in sorted(objects, key=lambda o: o["posZ"]):
        left = (o.get("leftGateOperation"), o.get("leftGateAmount"))
        if o["objectName"] in ("MathGate", "MovingMathGate"):
            low, high = apply(low, *left), apply(high, *left)
        elif o["objectName"] == "DualMathGate":
            right = (o["rightGateOperation"], o["rightGateAmount"])
            low = min(apply(low, *left), apply(low, *right))
            high = max(apply(high, *left), apply(high, *right))
    return low, high


def target_best(level):
    """Best-run year aimed at: about 70 on the first level, about 1200 (the last step) on the last."""
    return 70 + (1200 - 70) * (level / (LEVELS - 1)) ** 1.4


def design(level):
    """Of many seeded drafts, the one whose best run lands nearest the target and whose poor run stays low."""
    import math
    best_draft, best_score = None, None
    start = START_YEARS[level // 2]
    for seed in range(300):
        draft = draft_level(level, random.Random(1000 * level + seed))
        low, high = year_range(draft["gameObjects"], start)
        score = abs(math.log(max(high, 1) / target_best(level))) + (1.0 if low > high / 3 else 0.0)
        if best_score is None or score < best_score:
            best_draft, best_score = draft, score
    return best_draft


def draft_level(level, rng):
    scale = 10 + 5 * (level // 2)        # size of the additive amounts
    gates = 4 + level // 3               # gate items on the branch
    spacing = 16.0 - 4.0 * level / (LEVELS - 1)
    objects = []
    z = 20.0
    for i in range(gates):
        if i % 2 == 0 or level < 2:
            objects.append(pair(z, *choice_pair(rng, level, scale)))
        else:
            objects.append(single_gate(rng, level, scale, z))
        z += spacing / 2
        count = 3 + min(3, level // 6)
        objects += men_row(z, count) if rng.random() < 0.5 else men_cluster(rng, z, count + 1)
        z += spacing / 2
    length = z + 10.0
    roads = [obj("Road", 0.0, ROAD_PIECE * (k + 0.5)) for k in range(int(length // ROAD_PIECE) + 1)]
    # The expected outcome scales the game-end obstacles: a share of what a middling run brings, for a
    # player who bought a starting-age upgrade every other level.
    low, high = year_range(objects, START_YEARS[level // 2])
    expected = max(5, 5 * round(0.3 * (low + high) / 2 / 5))
    end = obj("GameEndRoad", 0.0, ROAD_PIECE * (int(length // ROAD_PIECE) + 1), integerData=expected)
    return {"gameObjects": roads + objects + [end]}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/Levels")
    out.mkdir(parents=True, exist_ok=True)
    for level in range(LEVELS):
        (out / f"level{level}.json").write_text(json.dumps(design(level), indent=1) + "\n")


if __name__ == "__main__":
    main()
