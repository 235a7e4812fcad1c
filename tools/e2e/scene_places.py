"""What the input scripts' generators share: their options, where the scene the scene generator
wrote (scenes/main.json) puts its objects, found by object id, and the script being said.

Positions are UI units (1920 x 1080, origin at the centre, y up)."""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHOTS = "@SHOTS@"  # replaced by the test with its output folder


def options(doc):
    """--out (the folder tests/e2e/ is written under) and --scene (the scene read)."""
    args = argparse.ArgumentParser(description=doc.splitlines()[0])
    args.add_argument("--out", default=ROOT, help="write tests/e2e/ under this folder (default: the source tree)")
    args.add_argument("--scene", default=os.path.join(ROOT, "scenes", "main.json"),
                      help="the scene to read places from")
    return args.parse_args()


def read_scene(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("//"):  # the scene loader allows one comment line at the top
        text = text.split("\n", 1)[1] if "\n" in text else ""
    return json.loads(text)


def _stop(text):
    sys.exit("%s: %s" % (os.path.basename(sys.argv[0]), text))


class Places:
    """Where the scene puts its objects in UI units, with every screen shown at rest (popups at
    full size); found by id, then by the names of objects below it (each the nearest of its name)."""

    def __init__(self, scene):
        self.by_id = {}
        self.frames = {}  # python id of an object -> (its parent's frame, its own frame, below a turned object)
        for o in scene["objects"]:
            self._visit(o, (0, 0, 1, 1), False)

    def _visit(self, o, parent, turned):
        # a frame: where the origin is and its scale, (x, y, scale x, scale y)
        x, y = (o.get("position") or [0, 0])[:2]
        sx, sy = (o.get("scale") or [1, 1])[:2]
        mine = (parent[0] + x * parent[2], parent[1] + y * parent[3], parent[2] * sx, parent[3] * sy)
        self.frames[id(o)] = (parent, mine, turned)
        if o.get("id"):
            self.by_id[o["id"]] = o
        for child in o.get("children", []):
            self._visit(child, mine, turned or bool(o.get("rotation")))

    def find(self, id_, *names):
        o = self.by_id.get(id_)
        if o is None:
            _stop("the scene has no object with the id '%s'" % id_)
        for name in names:
            o = self._below(o, name)
            if o is None:
                _stop("the object '%s' has nothing named %s below it" % (id_, "/".join(names)))
        if self.frames[id(o)][2]:
            _stop("'%s' is below a turned object" % "/".join((id_,) + names))
        return o

    @staticmethod
    def _below(o, name):
        """The first object of that name below `o`, the nearest first."""
        level = o.get("children", [])
        while level:
            for c in level:
                if c["name"] == name:
                    return c
            level = [g for c in level for g in c.get("children", [])]
        return None

    def frame(self, id_, *names):
        return self.frames[id(self.find(id_, *names))][1]

    def at(self, id_, *names):
        """Where the object stands."""
        f = self.frame(id_, *names)
        return (f[0], f[1])

    def scale(self, id_, *names):
        return self.frame(id_, *names)[2]

    def name_of(self, id_):
        return self.find(id_)["name"]

    def component(self, o, cls):
        return next((c.get("fields", {}) for c in o.get("components", []) if c["class"] == cls), None)

    def slid_to(self, id_):
        """Where the object's position tween takes it (the menu bar's row slid out)."""
        o = self.find(id_)
        parent = self.frames[id(o)][0]
        to = self.component(o, "PositionTween")["to"]
        return (parent[0] + to[0] * parent[2], parent[1] + to[1] * parent[3])

    def tip(self, id_):
        """Where a tool lies and where its working end is from there: its contact shape that
        touches the girl (the one the finger does not grab)."""
        o = self.find(id_)
        f = self.frames[id(o)][1]
        for c in o.get("components", []):
            fields = c.get("fields", {})
            if c["class"].endswith("Shape") and fields.get("touchable") is False:
                off = fields.get("offset", [0, 0])
                return (f[0], f[1]), (off[0] * f[2], off[1] * f[3])
        _stop("the tool '%s' has no working end" % id_)

    def grid_cell(self, id_, k):
        """Where the grid lays out its k-th cell (0 first), as Grid::Arrange (platform/ui/layout.cpp)
        does: the block of cells centred on the grid, rows of perRow from the top left."""
        o = self.find(id_)
        g = self.component(o, "Grid")
        n = len(o.get("children", []))
        per_line = g.get("perRow") or n
        cols, rows = min(per_line, n), (n + per_line - 1) // per_line
        w, h = g.get("cellWidth", 200), g.get("cellHeight", 200)
        x = -0.5 * (cols - 1) * w + (k % per_line) * w
        y = 0.5 * (rows - 1) * h - (k // per_line) * h
        f = self.frames[id(o)][1]
        return (f[0] + x * f[2], f[1] + y * f[3])


def fmt(p):
    return "%d %d" % (round(p[0]), round(p[1]))


class Script:
    """An input script's lines, said one at a time, then written under the --out folder."""

    def __init__(self, out):
        self.out = out
        self.lines = []

    def say(self, *parts):
        self.lines.append(" ".join(str(p) for p in parts))

    def tap(self, p):
        self.say("tap", fmt(p))

    def shot(self, name):
        self.say("screenshot", SHOTS + "/" + name + ".png")

    def write(self, rel, head=()):
        """`head` and the lines said since the last write into <out>/<rel>; the next script
        starts empty."""
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("\n".join(list(head) + self.lines) + "\n")
        print("wrote", os.path.relpath(path, self.out))
        self.lines = []
