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
import math
import random
import re
import sys
from pathlib import Path

ADD, SUB, MUL, DIV = 0, 1, 2, 3
YEARS, MONTHS, SECRET = 0, 1, 2
ROAD_PIECE = 10.0  # length of one "Road" template
# The game's own count of built-in levels, so the files written are the ones it loads.
LEVELS = int(re.search(r"kBuiltInLevelCount = (\d+);",
                       (Path(__file__).resolve().parents[2] / "src/levels/BuiltInLevels.h").read_text()).group(1))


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


# Men face the runner (the model's front is its +z; she runs towards +z).
FACING_RUNNER = 180.0


def man(x, z):
    return obj("KissableDude", x, z, rotY=FACING_RUNNER)


# The powers' reach: a probe sphere of radius 0.5 swept straight ahead meets a man (0.35 wide each side)
# whose centre lies within 0.85 of her line. A kiss reaches 14 ahead and has no pause, so a crowd at one
# depth is kissed man by man as she sweeps across it. A weapon strikes one man, waits for the blow's clip
# (0.8 s, about 7 units at the runner's 8 units per second) and only then looks again, so the men of a
# group stand one behind the other over the whole stretch between two gates, up to a blow apart.
MAN_STAGGER = 7.0  # most depth between two men of a row
GATE_CLEARANCE = 1.5  # least depth between a man and the gates either side of his group


def men_row(z, count, depth):
    """A diagonal file across the road: each man deeper and a little further across than the last."""
    stagger = min(MAN_STAGGER, depth / max(1, count - 1))
    side = 1.0 if int(z) % 2 else -1.0  # alternate the diagonal's direction from row to row
    xs = [side * (-1.2 + 2.4 * i / (count - 1)) for i in range(count)] if count > 1 else [0.0]
    return [man(x, z + stagger * (i - (count - 1) / 2)) for i, x in enumerate(xs)]


MIN_MAN_GAP = 0.5  # centre to centre; the checker refuses men closer than half a body (0.35)


def men_cluster(rng, z, count, depth):
    """A loose crowd about one lane, deep enough that a weapon finds more than its first man; each man
    keeps clear of the others so none overlap."""
    cx = rng.choice([-1.0, 0.0, 1.0])
    placed = []
    while len(placed) < count:
        x, dz = max(-2.0, min(2.0, cx + rng.uniform(-0.8, 0.8))), rng.uniform(-1.5, 1.5)
        if all(math.hypot(x - px, dz - pz) >= MIN_MAN_GAP for px, pz in placed):
            placed.append((x, dz))
    # Drawn in a 3-deep band and then stretched in depth only: the men only move further apart.
    return [man(x, z + dz * depth / 3.0) for x, dz in placed]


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


# The girl's reach as the checker (pelmora-levels) works it out from the game's templates: her centre
# stays within +-LIMIT, the probe sphere has radius PROBE, a gate's shape is 2 * HALF_SHAPE wide, a
# pair's gates stand at +-PAIR_OFFSET and take the side of her centre, a swaying gate sways +-SWAY.
LIMIT, PROBE, HALF_SHAPE, PAIR_OFFSET, SWAY = 2.0, 0.45, 1.1, 1.3, 1.25
REACH = HALF_SHAPE + PROBE


def ways(o):
    """The gates (or None for passing untouched) a player can take at a record, and the unsteered one."""
    left = (o["leftGateOperation"], o["leftGateAmount"])
    if o["objectName"] == "DualMathGate":
        return [left, (o["rightGateOperation"], o["rightGateAmount"])], (o["rightGateOperation"], o["rightGateAmount"])
    if o["objectName"] == "MovingMathGate":
        return [left, None] if LIMIT > REACH else [left], (left if SWAY < REACH else None)
    x = o["posX"]
    return [left] + ([None] if LIMIT > REACH - abs(x) else []), (left if abs(x) < REACH else None)


def through(year, gate):
    return year if gate is None else apply(year, *gate)


def year_range(objects, start):
    """Worst, best and unsteered year over the ways the road really offers (each gate on its own is
    monotonic in the year, so the best pick at each gate gives the extremes)."""
    low = high = unsteered = start
    for o in sorted(objects, key=lambda o: o["posZ"]):
        if o["objectName"] not in ("MathGate", "MovingMathGate", "DualMathGate"):
            continue
        options, centre = ways(o)
        low = min(through(low, g) for g in options)
        high = max(through(high, g) for g in options)
        unsteered = through(unsteered, centre)
    return low, high, unsteered


# The game-end road as the game builds it: the drain (437 years a second, 7 a frame at 60 frames a
# second) against the game-end speed (7 units a second) costs 60 years a unit; zones are ZONE units long,
# and the road check sees the next zone ZONE_LEAD before it begins.
YEARS_PER_UNIT, ZONE, ZONE_LEAD = 60.0, 1.5, 0.5


def zone_count(best):
    """The zones of a level's game end: the best run, dodging every obstacle, just reaches the last."""
    return max(2, int((best / YEARS_PER_UNIT + ZONE_LEAD) / ZONE) + 1)


def target_best(level):
    """Best-run year aimed at: about 70 on the first level, about 1200 (the last step) on the last."""
    return 70 + (1200 - 70) * (level / (LEVELS - 1)) ** 1.4


def design(level):
    """Of many seeded drafts, the one whose best run lands nearest the target and whose poor run stays low."""
    best_draft, best_score = None, None
    start = START_YEARS[level // 2]
    for seed in range(300):
        draft = draft_level(level, random.Random(1000 * level + seed))
        low, high, unsteered = year_range(draft["gameObjects"], start)
        score = abs(math.log(max(high, 1) / target_best(level))) + (1.0 if low > high / 3 else 0.0)
        # A player who never steers must not get the best run.
        score += 10.0 if unsteered >= high else 0.0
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
        if i == 0 and level == 0:
            # The very first choice teaches the game: a plain gain against a plain loss.
            objects.append(pair(z, (ADD, YEARS, scale), (SUB, YEARS, scale // 2)))
        elif i % 2 == 0 or level < 2:
            objects.append(pair(z, *choice_pair(rng, level, scale)))
        else:
            objects.append(single_gate(rng, level, scale, z))
        z += spacing / 2
        count = 3 + min(3, level // 6)
        depth = spacing - 2 * GATE_CLEARANCE
        objects += men_row(z, count, depth) if rng.random() < 0.5 else men_cluster(rng, z, count + 1, depth)
        z += spacing / 2
    length = z + 10.0
    roads = [obj("Road", 0.0, ROAD_PIECE * (k + 0.5)) for k in range(int(length // ROAD_PIECE) + 1)]
    # The expected outcome scales the game-end obstacles: a share of what a middling run brings, for a
    # player who bought a starting-age upgrade every other level.
    low, high, _ = year_range(objects, START_YEARS[level // 2])
    expected = max(5, 5 * round(0.3 * (low + high) / 2 / 5))
    end = obj("GameEndRoad", 0.0, ROAD_PIECE * (int(length // ROAD_PIECE) + 1), integerData=expected,
              gameEndMultiplierCount=zone_count(high))
    return {"gameObjects": roads + objects + [end]}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/Levels")
    out.mkdir(parents=True, exist_ok=True)
    for level in range(LEVELS):
        (out / f"level{level}.json").write_text(json.dumps(design(level), indent=1) + "\n")


if __name__ == "__main__":
    main()
