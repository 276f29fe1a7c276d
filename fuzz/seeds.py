#!/usr/bin/env python3
"""Fills fuzz/corpus/<target>/ with seed inputs taken from the test tables: the first string of
every table row of the evaluator's tests, the catalogue texts of the tests and the shipped
catalogues, the example forms and form files of every shape the reader must handle (deep, large,
with keys given twice). Run it again when the tables grow; it only adds files."""
import codecs
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
ROW = re.compile(r'^\s*\{\s*"((?:[^"\\]|\\.)*)"', re.M)
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unescape(text):
    return codecs.decode(text.encode("latin-1"), "unicode_escape").encode("latin-1")


def save(target, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def shape_form(properties):
    return ('{"form": "F", "components": [{"name": "S", "class": "TShape", "properties": {'
            + properties + '}}]}').encode()


def form_file_shapes():
    """Form files of the shapes the reader must refuse or carry through: nesting far past its
    limit and just within it, keys given twice, values past the double range, and a large form,
    so the fuzzer starts from deep and long inputs as well as short ones."""
    yield shape_form('"Caption": ' + "[" * 100000 + "]" * 100000)
    yield b"[" * 100001
    yield b'{"a":' * 20000
    yield shape_form('"Caption": ' + "[" * 96 + "]" * 96)
    yield shape_form('"Left": 1, "Top": 2, "Left": 3')
    yield b'{"form": "F", "form": "G", "components": []}'
    yield shape_form('"Font": {"Size": 1, "Size": 2}')
    yield shape_form('"Scale": "1e400", "Ratio": 1e308, "Angle": "3.4e38"')
    yield shape_form('"Scale": "-1.18973149535723176502e+4932"')
    # The form's own values: all of them, some in another case, a wrong type, and not an object.
    yield (b'{"form": "F", "properties": {"Caption": "Main", "Width": 640, "Height": 480},'
           b' "components": []}')
    yield b'{"properties": {"width": -1, "CAPTION": ""}, "form": "F", "components": []}'
    yield b'{"form": "F", "properties": {"Height": "tall", "Left": 1}, "components": []}'
    yield b'{"form": "F", "properties": [], "components": []}'
    classes = ["TShape", "TButton", "TControl"]
    components = ",\n".join(
        '  {"name": "C%d", "class": "%s", "properties": {"Left": %d, "Caption": "Item %d"}}'
        % (i, classes[i % 3], i % 1000, i) for i in range(3000))
    yield ('{"form": "Big", "components": [\n' + components + "\n]}\n").encode()


def main():
    for test in sorted((ROOT / "tests" / "evaluator").glob("*Test.cpp")):
        for match in ROW.finditer(test.read_text(encoding="latin-1")):
            save("fuzz_evaluator", unescape(match.group(1)))
    # Names of the fuzz component's properties, so the fuzzer starts from working references.
    for text in ["Int + Byt * Card", "Wrd div Small mod Short", "Big", "Chr + WChr", "Flag",
                 "Shade", "Shades", "Sgl / Dbl", "Ext * 2", "Cmp + Cur", "ShortText + Text",
                 "Word", "WideText", "Child", "OnChange", "Failing", "-(Int shl 40) xor $FF"]:
        save("fuzz_evaluator", text.encode())

    for source in sorted(ROOT.glob("tests/**/*.cpp")):
        for match in LITERAL.finditer(source.read_text(encoding="latin-1")):
            if match.group(1).startswith("KESTRUM-CATALOGUE"):
                save("fuzz_catalogue", unescape(match.group(1)))
    for catalogue in sorted((ROOT / "package" / "catalogues").glob("*")):
        if catalogue.is_file():
            save("fuzz_catalogue", catalogue.read_bytes())

    for form in sorted(ROOT.glob("examples/**/*.json")) + sorted(ROOT.glob("tests/**/*.json")):
        save("fuzz_form_file", form.read_bytes())
    for form in form_file_shapes():
        save("fuzz_form_file", form)


if __name__ == "__main__":
    main()
