"""setuptools' half of the wheel: build_ext runs CMake, which builds the module
and puts the package zembranox, Python files and extension, into the wheel's
folder. Nothing but the engine, the records and the module is built: no
terminal program, tests, benchmarks or manual pages, and none of their tools."""

import email.utils
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


def project_version():
    """The one version, set by project() in CMakeLists.txt."""
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(zembranox\s+VERSION\s+([0-9.]+)", text).group(1)


def release_epoch():
    """The release's date, from debian/changelog's latest entry, as
    dpkg-buildpackage takes it for the Debian packages."""
    text = (SOURCE / "debian" / "changelog").read_text(encoding="utf-8")
    date = re.search(r"^ -- .*?>  (.+)$", text, re.MULTILINE).group(1)
    return int(email.utils.parsedate_to_datetime(date).timestamp())


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        # The folder that holds the package in the wheel.
        packages = Path(self.get_ext_fullpath(ext.name)).resolve().parents[1]
        build = Path(self.build_temp).resolve() / "cmake"
        configure = ["-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DZEMBRANOX_TERMINAL=OFF", "-DZEMBRANOX_TESTS=OFF", "-DZEMBRANOX_BENCH=OFF", "-DZEMBRANOX_MAN=OFF",
                     f"-DZEMBRANOX_PYTHON_EXECUTABLE={sys.executable}", f"-DZEMBRANOX_PYTHON_OUTPUT_DIR={packages}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        try:
            import pybind11
            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # CMake finds pybind11-dev's own configuration
        configure += os.environ.get("CMAKE_ARGS", "").split()
        jobs = ["-j", str(self.parallel)] if self.parallel else []
        subprocess.run(["cmake", *configure], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "zembranox_python", *jobs], check=True)


# The wheel's files are dated by the release, not by the build, so that a
# wheel built again from the same tree is the same to the byte.
os.environ.setdefault("SOURCE_DATE_EPOCH", str(release_epoch()))
setup(
    version=project_version(),
    # CMake puts the whole package in the wheel's folder; setuptools adds none
    # of its own.
    packages=[],
    ext_modules=[CMakeExtension("zembranox._zembranox")],
    cmdclass={"build_ext": CMakeBuild},
    # Out of build/, which is CMake's.
    options={"build": {"build_base": "build-wheel"}},
)
