#!/usr/bin/env python3
"""Writes the manual page vantor.1 from the help text of the built tool: its usage, options and
lists as the tool prints them, then the exit statuses, the files it reads and one example per input.

    python3 tools/manPage/makeManPage.py VANTOR OUTPUT
"""
import os
import re
import subprocess
import sys
import tempfile


def fail(text):
    sys.exit(f"makeManPage: {text}")


def help_text(vantor):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), QT_QPA_PLATFORM="offscreen",
                   LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=home)
        try:
            done = subprocess.run([vantor, "-help"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                  cwd=home, timeout=120)
        except (OSError, subprocess.TimeoutExpired) as error:
            fail(f"{vantor} -help failed: {error}")
    if done.returncode != 0:
        fail(f"{vantor} -help ended with status {done.returncode}: {done.stderr.decode(errors='replace')[-500:]}")
    text = done.stdout.decode("utf-8", "replace")
    start = text.find("Usage:")
    if start < 0:
        fail(f"{vantor} -help printed no usage")
    version = re.search(r" version (\S+)", text[:start])
    return text[start:], version.group(1) if version else ""


def roff(text):
    """Text as a roff line: backslashes doubled, hyphens as minus signs, no control character first."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def sections(help_lines):
    """The help's blocks: a heading line ending in ':' and the lines under it, up to the next one."""
    blocks = []
    for line in help_lines:
        stripped = line.rstrip()
        if stripped.startswith("Example of usage"):
            break
        if re.match(r"^[A-Z][A-Za-z ,]+:\s*$", stripped) and not stripped.startswith("Note:"):
            blocks.append((stripped.rstrip(": "), []))
        elif blocks:
            blocks[-1][1].append(stripped)
    return blocks


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    vantor, output = argv
    text, version = help_text(vantor)
    lines = text.splitlines()
    usage = [line.strip() for line in lines[:3] if line.strip()]
    title = f"vantor {version}" if version else "vantor"
    page = [f'.TH VANTOR 1 "" "{title}" "User Commands"']
    page += [".SH NAME", "vantor \\- draw entity\\-relationship diagrams of an application's data model",
             ".SH SYNOPSIS"]
    for line in usage:
        page += [".nf", roff(line.replace("Usage: ", "")), ".fi"]
    page += [".SH DESCRIPTION",
             "vantor reads a data model from a PHP project's ORM definitions, from a live MySQL, PostgreSQL or "
             "SQLite database, or from a Maroka project file, lays its diagram out and writes it as a PDF, PNG or "
             "JPEG file, chosen by the extension of the output file. Progress goes to standard output; errors and "
             "warnings go to standard error."]
    for heading, body in sections(lines[3:]):
        page += [f".SH {roff(heading.upper())}", ".nf"]
        page += [roff(line) for line in body if line.strip() and not set(line.strip()) <= {"-"}]
        page += [".fi"]
    page += [".SH EXIT STATUS", ".TP", "0", "The job is done, or the help or the version was printed.", ".TP", "1",
             "An error was reported on standard error in one line \"Error: message (file:line)\" naming what "
             "failed; no output file was written.", ".TP", "231",
             "An exception escaped (with \\-verbose also for reported errors); its report goes to standard error.",
             ".SH ENVIRONMENT", ".TP", "SOURCE_DATE_EPOCH",
             "Seconds since 1970 written as the creation date of PDF exports, so that one project gives one file.",
             ".TP", "PGPASSWORD, MYSQL_PWD",
             "Database passwords that stay off the command line, as the database clients read them.",
             ".SH FILES", ".TP", "Vantor.gfs",
             "The application data file (frameworks, configurations, import scripts), beside the executable.",
             ".TP", "~/.config/Tribolt s.r.o./Vantor/vantor.ini",
             "The user's settings (the run counter); a vantor.ini beside the executable gives defaults.",
             ".SH EXAMPLES", ".TP", "A project file",
             ".B vantor \\-open\\-project shop.maroka \\-export\\-image shop.pdf", ".TP", "A PHP project",
             ".B vantor \\-import\\-project ~/src/app \\-orm doctrine2 \\-export\\-image app.png", ".TP",
             "A database",
             ".B vantor \\-import\\-database \\-orm doctrine2 \\-type sqlite \\-connection\\-string "
             "\\(dqfilename=shop.db;\\(dq \\-export\\-image shop.jpg",
             ".SH SEE ALSO", "dot(1)"]
    partial = output + ".part"
    with open(partial, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")
    os.replace(partial, output)


if __name__ == "__main__":
    main(sys.argv[1:])
