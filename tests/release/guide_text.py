#!/usr/bin/env python3
"""The user's texts as a reader copies from them and reads them:
- LISEZMOI.txt: lines of at most 80 characters; a command only ever on an indented line of its
  own, runnable as printed (no placeholder the shell reads as a redirection, no punctuation after
  it); in the Debian part, each sudo command has its su - -c twin; French spacing outside the
  commands (no breaking space before a colon, a semicolon, a question or exclamation mark or a
  closing guillemet, nor after an opening one);
- the manual pages: each points to the other's language, the French one without English
  sentence spacing (checked on the page as man shows it at 80 columns, where man is installed);
- the French summary is the same, in the infinitive, in the desktop entry, the metainfo and the
  Start-menu shortcut.
    guide_text.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys

source, build = sys.argv[1:3]
failures = []


def fail(text):
    failures.append(text)


def read(*path):
    with open(os.path.join(*path), encoding="utf-8") as f:
        return f.read()


guide = read(source, "LISEZMOI.txt").split("\n")
for number, line in enumerate(guide, 1):
    if len(line) > 80:
        fail(f"LISEZMOI.txt:{number} is {len(line)} characters long")

commands = [(n, line[4:]) for n, line in enumerate(guide, 1) if re.match(r"    \S", line)]
# The indented lines that are not commands: the example listing of "Traitement".
commands = [(n, c) for n, c in commands if not re.match(r"(Point\s+X|\d|\s)", c)]
for number, command in commands:
    if re.search(r"<[^>]*>", command):
        fail(f"LISEZMOI.txt:{number}: the shell reads <...> as a redirection: {command}")
    if re.search(r"[.,;:]$", command):
        fail(f"LISEZMOI.txt:{number}: punctuation after the command: {command}")

# A command in running text would be copied with the words around it.
command_words = re.compile(r"apt (install|remove)|LC_ALL=|\bcd ~|su - -c")
for number, line in enumerate(guide, 1):
    if not line.startswith("    ") and command_words.search(line):
        fail(f"LISEZMOI.txt:{number}: a command outside an indented line: {line}")

debian = []
inside = False
for number, line in enumerate(guide, 1):
    if line.startswith("Sous Debian"):
        inside = True
    elif inside and re.match(r"-{3,}$", line):
        break
    elif inside and re.match(r"    \S", line):
        debian.append(line[4:])
if not any(c.startswith("sudo apt install ") for c in debian):
    fail("the guide's Debian part gives no sudo apt install")
for command in debian:
    if command.startswith("sudo "):
        # "sudo apt install ./x" is run by root's login shell as "apt install $PWD/x".
        twin = 'su - -c "' + command[5:].replace(" ./", " $PWD/") + '"'
        if twin not in debian:
            fail(f"the guide gives no way without sudo for {command}: {twin}")

for number, line in enumerate(guide, 1):
    if line.startswith("    "):
        continue
    for bad, what in ((r" [:;»?!]", "a breaking space before"), (r"« ", "a breaking space after")):
        for match in re.finditer(bad, line):
            fail(f"LISEZMOI.txt:{number}: {what} {match.group().strip()}: {line}")

english = read(build, "packaging", "reglin.1")
french = read(build, "packaging", "fr", "reglin.1")
if not re.search(r"^\.SH SEE ALSO\n(.*\n)*\.B man \\-L fr reglin$", english, re.M):
    fail("the English manual page does not point to man -L fr reglin")
if not re.search(r"^\.SH VOIR AUSSI\n(.*\n)*\.B man \\-L en reglin$", french, re.M):
    fail("the French manual page does not point to man -L en reglin")
if shutil.which("man"):
    shown = subprocess.run(
        ["man", "-E", "UTF-8", "-l", os.path.join(build, "packaging", "fr", "reglin.1")],
        env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", MANROFFSEQ="", LC_ALL="C.UTF-8"),
        capture_output=True, text=True, check=True).stdout
    for line in shown.split("\n"):
        if re.search(r"\S  \S", line):
            fail(f"fr/reglin.1 at 80 columns has a double blank: {line.strip()}")
else:
    print("man is not installed: the spacing of the French page is not checked")

desktop = re.search(r"^Comment\[fr\]=(.*)$", read(source, "packaging",
                                                 "io.github.reglin.Reglin.desktop"), re.M)
metainfo = re.search(r'<summary xml:lang="fr">(.*)</summary>',
                     read(source, "packaging", "io.github.reglin.Reglin.metainfo.xml"))
shortcut = re.search(r'<Shortcut [^>]*Description="([^"]*)"', read(source, "win32", "reglin.wxs"))
summaries = {m.group(1) if m else None for m in (desktop, metainfo, shortcut)}
if len(summaries) != 1:
    fail(f"the French summaries differ: {summaries}")
elif not re.match(r"\w+er ", summaries.pop()):
    fail("the French summary does not begin with an infinitive")

for text in failures:
    print("FAIL: " + text, file=sys.stderr)
sys.exit(1 if failures else 0)
