#!/usr/bin/env python3
"""Fills fuzz/corpus/<target>/ with seed inputs taken from the test tables: the first string of
every table row of the evaluator's tests, the catalogue texts of the tests and the shipped
catalogues, and the example forms. Run it again when the tables grow; it only adds files."""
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


if __name__ == "__main__":
    main()
