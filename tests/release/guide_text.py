#!/usr/bin/env python3
"""The user's texts as a reader copies from them and reads them:
- LISEZMOI.txt: lines of at most 80 characters; a command only ever on an indented line of its
  own, runnable as printed (no placeholder the shell reads as a redirection, no punctuation after
  it); in the Debian part, each sudo command has its su - -c twin, and no pager; French spacing
  outside the commands (no breaking space before a colon, a semicolon, a question or exclamation
  mark or a closing guillemet, nor after an opening one); every sentence opens with a capital, so
  none with a command's name; every heading underlined to its length, every other paragraph
  ending as a sentence or an announcement does;
- the manual pages: each points to the other's language, the French one without English
  sentence spacing (checked on the page as man shows it at 80 columns, where man is installed);
  the entries of their files and environment sections open with a capital;
- wherever the guide, the manual pages and the README send a reader to the guide installed on
  Debian: the compressed file's path, and the command that reads it;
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
command_words = re.compile(r"apt (install|remove)|LC_ALL=|\bcd ~|su - -c|\bzless ")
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
    # scripts/check-guide-bare types this part's commands into a terminal, where a pager would
    # wait for a key; the guide is read from its own section.
    if re.match(r"z?(less|more|most)\b", command):
        fail(f"a pager among the Debian part's commands: {command}")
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

# Paragraphs: runs of lines between blank ones. A list item ("- ") is a paragraph of its own.
paragraphs = []
for number, line in enumerate(guide, 1):
    if not line.strip():
        paragraphs.append([])
    elif line.startswith("- ") or not paragraphs:
        paragraphs.append([(number, line)])
    else:
        paragraphs[-1].append((number, line))
paragraphs = [p for p in paragraphs if p]

# A reader skims for headings: each is a title over a line of one mark as long as the title, and
# no other paragraph may stop without the end of a sentence.
underline = re.compile(r"([=~-])\1{2,}$")
for paragraph in paragraphs:
    (number, first), (last_number, last) = paragraph[0], paragraph[-1]
    if first.startswith("    "):
        continue
    if underline.match(last):
        if len(paragraph) != 2 or len(last) != len(first):
            fail(f"LISEZMOI.txt:{last_number}: an underline that does not match its title")
    elif not re.search(r"[.:;]$", last):
        fail(f"LISEZMOI.txt:{number}: a heading without its underline, or a paragraph that "
             f"stops mid-sentence: {first}")

# A sentence never opens with a lower-case word, so never with a command's name ("sudo",
# "apt"...). Only "ou" may follow a command to give its alternative.
after_command = False
for paragraph in paragraphs:
    number, first = paragraph[0]
    if first.startswith("    "):
        after_command = True
        continue
    if underline.match(paragraph[-1][1]):
        after_command = False
        continue
    text = " ".join(line.strip() for _, line in paragraph)
    text = re.sub(r"^- ", "", text)
    for at, sentence in enumerate(re.split(r"(?<=[.?!]) (?=\S)", text)):
        word = re.match(r"\W*(\w+)", sentence)
        if not word or not word.group(1)[0].islower():
            continue
        if at == 0 and after_command and word.group(1) == "ou":
            continue
        fail(f"LISEZMOI.txt:{number}: a sentence opens with {word.group(1)!r}: {sentence[:40]}")
    after_command = False

english = read(build, "packaging", "reglin.1")
french = read(build, "packaging", "fr", "reglin.1")
if not re.search(r"^\.SH SEE ALSO\n(.*\n)*\.B man \\-L fr reglin$", english, re.M):
    fail("the English manual page does not point to man -L fr reglin")
if not re.search(r"^\.SH VOIR AUSSI\n(.*\n)*\.B man \\-L en reglin$", french, re.M):
    fail("the French manual page does not point to man -L en reglin")
# In the files and environment sections, an entry is a sentence under its tag (in the
# description, the tag is the subject of the entry's sentence: "Traitement lists...").
for name, page in (("reglin.1", english), ("fr/reglin.1", french)):
    section = None
    lines = page.split("\n")
    for at, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:]
        elif (line == ".TP" and section in ("FILES", "ENVIRONMENT", "FICHIERS", "ENVIRONNEMENT")
              and not re.match(r"[A-ZÀ-Ý]", lines[at + 2])):
            fail(f"{name}: the entry for {lines[at + 1]} opens in lower case: {lines[at + 2]}")

# The Debian package installs the guide compressed (Debian Policy 12.3): every text that sends
# the reader there names that file and the command that reads it as it is.
installed = "/usr/share/doc/reglin/LISEZMOI.txt"
for name, text in (("LISEZMOI.txt", "\n".join(guide)), ("reglin.1", english),
                   ("fr/reglin.1", french), ("README.md", read(source, "README.md"))):
    plain = text.replace("\\%", "").replace("\\ ", " ")
    if re.search(re.escape(installed) + r"(?!\.gz)", plain):
        fail(f"{name} names the guide on Debian without its .gz")
    if "zless " + installed + ".gz" not in plain:
        fail(f"{name} does not say how to read {installed}.gz")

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
