"""The Python examples of the README and of docs/ (their ```pycon blocks, each
file's one doctest) and the package's own, run in a folder of their own holding
the pools.csv of docs/batch.md."""

import doctest
import pathlib
import re

import pandas as pd
import pytest

import zembranox
import zembranox.plot
import zembranox.rates

ROOT = pathlib.Path(__file__).resolve().parents[2]
DOCUMENTS = [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]
OPTIONS = doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE


def blocks(text, tag):
    """The lines of each fenced block tagged `tag`."""
    return [m.group(1) for m in fenced(text, tag)]


def fenced(text, tag):
    return re.finditer(rf"^```{tag}\n(.*?)^```$", text, re.MULTILINE | re.DOTALL)


def doctests(path):
    """Each ```pycon block of `path` a doctest, the blocks sharing one namespace."""
    text, globs = path.read_text(), {}
    tests = [doctest.DocTestParser().get_doctest(m.group(1), {}, path.name, str(path), text.count("\n", 0, m.start(1)))
             for m in fenced(text, "pycon")]
    for test in tests:
        test.globs = globs  # get_doctest copies the namespace it is given
    return tests


def pools_csv():
    """The file the batch tool's guide writes with `$ cat pools.csv`."""
    for block in blocks((ROOT / "docs" / "batch.md").read_text(), "console"):
        written = re.search(r"^\$ cat pools\.csv\n((?:[^$].*\n)+)", block, re.MULTILINE)
        if written:
            return written.group(1)
    raise AssertionError("docs/batch.md writes no pools.csv")


def run(tests, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "pools.csv").write_text(pools_csv())
    runner = doctest.DocTestRunner(optionflags=OPTIONS)
    for test in tests:
        runner.run(test, clear_globs=False)
    assert runner.summarize(verbose=False).failed == 0


@pytest.mark.parametrize("path", [p for p in DOCUMENTS if blocks(p.read_text(), "pycon")],
                         ids=lambda p: p.relative_to(ROOT).as_posix())
def test_the_docs_python_examples_run(path, tmp_path, monkeypatch):
    tests = doctests(path)
    assert all(test.examples for test in tests)
    run(tests, tmp_path, monkeypatch)
    if path.name == "python.md":
        assert (tmp_path / "runoff.png").exists() and (tmp_path / "figures-0.csv").exists()


@pytest.mark.parametrize("module", [zembranox, zembranox.plot, zembranox.rates], ids=lambda m: m.__name__)
def test_the_packages_examples_run(module, tmp_path, monkeypatch):
    tests = doctest.DocTestFinder().find(module, globs={"zembranox": zembranox, "pandas": pd})
    assert sum(len(test.examples) for test in tests) > 0
    run(tests, tmp_path, monkeypatch)
