"""The type stubs against the module at run time, as a type checker cannot
hold them: the same public names in each module, and for every function
each of its stub's signatures (one, or each overload) one the runtime takes.
A stub parameter is the runtime's own, in its place and of its kind; it has
a default only where the runtime has one of its own (a term that must be
given, such as the speed of year_end_balances, has only the marker of one),
and the runtime's own defaults are the stub's too; the overloads together
name every runtime parameter."""

import ast
import inspect
import pathlib

import pytest

import zembranox
import zembranox.dask
import zembranox.plot
from zembranox._arguments import _REQUIRED

PACKAGE = pathlib.Path(zembranox.__file__).parent
MODULES = {"__init__": zembranox, "dask": zembranox.dask, "plot": zembranox.plot}
P = inspect.Parameter


def is_public(name):
    return not name.startswith("_") or name == "__version__"


def stub_tree(module):
    return ast.parse((PACKAGE / f"{module}.pyi").read_text())


def stub_names(tree):
    names = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):
            names.update(target.id for target in node.targets)
        elif isinstance(node, ast.ImportFrom) and node.level:
            # "from . import dask as dask": the package's own submodule.
            names.update(alias.asname for alias in node.names if alias.asname == alias.name)
    return {name for name in names if is_public(name)}


@pytest.mark.parametrize("module", MODULES)
def test_the_stubs_name_what_the_module_has(module):
    runtime = {name for name in dir(MODULES[module]) if is_public(name)}
    assert stub_names(stub_tree(module)) == runtime


def stub_functions(tree):
    """(qualified name, [each signature's FunctionDef]) of every function and
    method, and of every name the stub makes another function's."""
    found = {}
    for node in tree.body:
        members = node.body if isinstance(node, ast.ClassDef) else [node]
        prefix = f"{node.name}." if isinstance(node, ast.ClassDef) else ""
        for member in members:
            if isinstance(member, ast.FunctionDef) and (is_public(member.name) or member.name == "__init__"):
                found.setdefault(prefix + member.name, []).append(member)
            elif isinstance(member, ast.Assign) and isinstance(member.value, ast.Name) and member.value.id in found:
                found.update((target.id, found[member.value.id]) for target in member.targets)
    return found


def stub_parameters(function):
    """Each parameter as (name, kind, has a default)."""
    arguments = function.args
    positional = arguments.posonlyargs + arguments.args
    defaulted = len(positional) - len(arguments.defaults)
    parameters = [(a.arg, P.POSITIONAL_ONLY if a in arguments.posonlyargs else P.POSITIONAL_OR_KEYWORD, k >= defaulted)
                  for k, a in enumerate(positional)]
    if arguments.vararg:
        parameters.append((arguments.vararg.arg, P.VAR_POSITIONAL, False))
    parameters += [(a.arg, P.KEYWORD_ONLY, d is not None) for a, d in zip(arguments.kwonlyargs, arguments.kw_defaults)]
    if arguments.kwarg:
        parameters.append((arguments.kwarg.arg, P.VAR_KEYWORD, False))
    return parameters


def mismatches(runtime, overloads):
    """What each stub signature says that the runtime does not."""
    given = list(inspect.signature(runtime).parameters.values())
    by_name = {parameter.name: parameter for parameter in given}
    found = []
    for number, function in enumerate(overloads, 1):
        for place, (name, kind, default) in enumerate(stub_parameters(function)):
            actual = by_name.get(name)
            if actual is None:
                found.append(f"signature {number}: {name} is no parameter at run time")
                continue
            own_default = actual.default is not P.empty and actual.default is not _REQUIRED
            if kind in (P.POSITIONAL_ONLY, P.POSITIONAL_OR_KEYWORD) and (given.index(actual) != place
                                                                         or actual.kind != kind):
                found.append(f"signature {number}: {name} is not in place {place} at run time, or of another kind")
            elif kind == P.KEYWORD_ONLY and actual.kind not in (P.KEYWORD_ONLY, P.POSITIONAL_OR_KEYWORD):
                found.append(f"signature {number}: {name} cannot be a keyword at run time")
            elif kind in (P.VAR_POSITIONAL, P.VAR_KEYWORD) and actual.kind != kind:
                found.append(f"signature {number}: *{name} or **{name} is not so at run time")
            if default and not own_default:
                found.append(f"signature {number}: {name} has a default, but must be given at run time")
            if own_default and not default and kind not in (P.VAR_POSITIONAL, P.VAR_KEYWORD):
                found.append(f"signature {number}: {name} must be given, but has a default at run time")
    named = {name for function in overloads for name, _, _ in stub_parameters(function)}
    found += [f"{name} is in no signature of the stub" for name in by_name if name not in named]
    return found


def runtime_function(module, qualified):
    owner = MODULES[module]
    for part in qualified.split("."):
        owner = getattr(owner, part)
    return owner


STUBBED = [(module, name) for module in MODULES for name in stub_functions(stub_tree(module))]


@pytest.mark.parametrize("module, function", STUBBED, ids=[f"{m}.{f}" for m, f in STUBBED])
def test_each_stub_signature_is_one_the_runtime_takes(module, function):
    overloads = stub_functions(stub_tree(module))[function]
    assert mismatches(runtime_function(module, function), overloads) == []
