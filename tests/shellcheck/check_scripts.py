#!/usr/bin/env python3
"""Runs shellcheck over every shell script of the project.

  check_scripts.py SOURCE_DIR

A shell script is a file whose name ends in .sh or .bash, or whose first line
is a #! line that runs sh, bash, dash or ksh. They are found in SOURCE_DIR and
its folders but .git and build folders (any folder that holds a
CMakeCache.txt), so a new script is checked without being listed anywhere.
shellcheck reads the project's .shellcheckrc; its findings are printed and
fail the check, and so does a search that finds no script.
"""
import os
import re
import shutil
import subprocess
import sys

SHEBANG = re.compile(rb"^#!\s*\S*?(?:/|env\s+(?:-\S+\s+)*)(?:sh|bash|dash|ksh)\b")


def is_shell_script(path):
    if path.endswith((".sh", ".bash")):
        return True
    try:
        with open(path, "rb") as file:
            return bool(SHEBANG.match(file.readline(256)))
    except OSError:
        return False


def shell_scripts(source_dir):
    scripts = []
    for folder, subfolders, files in os.walk(source_dir):
        subfolders[:] = sorted(name for name in subfolders
                               if name != ".git" and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and not os.path.islink(path) and is_shell_script(path):
                scripts.append(path)
    return scripts


def main():
    source_dir = os.path.abspath(sys.argv[1])
    shellcheck = shutil.which("shellcheck")
    if not shellcheck:
        print("shellcheck is not installed (scripts/setup installs it)")
        return 1
    scripts = shell_scripts(source_dir)
    if not scripts:
        print(f"no shell script found in {source_dir}")
        return 1
    names = [os.path.relpath(path, source_dir) for path in scripts]
    print(f"shellcheck: {' '.join(names)}", flush=True)
    return 1 if subprocess.run([shellcheck, *names], cwd=source_dir).returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
