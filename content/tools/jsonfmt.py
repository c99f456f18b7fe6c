"""Writes content JSON the way people read it: short objects and lists on one line, the rest
indented, numbers rounded to what the eye can tell apart."""
import json
import os

WIDTH = 100


def _num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(v, 4)
    if r == int(r) and abs(r) < 1e9:
        return str(int(r))
    return repr(r)


def _flat(v):
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + _flat(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_flat(x) for x in v) + "]"
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return _num(v)
    return json.dumps(v, ensure_ascii=False)


def _fmt(v, indent):
    flat = _flat(v)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + _fmt(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    # Lists of numbers or short vectors pack several to a line.
    if all(not isinstance(x, (dict, list)) or len(_flat(x)) < 24 for x in v):
        lines, cur = [], ""
        for x in v:
            piece = _flat(x)
            if cur and len(cur) + len(piece) + 2 + indent + 2 > WIDTH:
                lines.append(cur)
                cur = piece
            else:
                cur = piece if not cur else cur + ", " + piece
        lines.append(cur)
        return "[\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * indent + "]"
    items = [pad + _fmt(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(root, name, value, header=None):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = _fmt(value, 0) + "\n"
    if header:
        text = "".join("// " + line + "\n" for line in header.split("\n")) + text
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
