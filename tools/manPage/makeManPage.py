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
    # The three inputs written out: -import-database takes no value (the help's ARG is not read).
    page += [".PP", ".nf",
             roff("vantor -import-project DIR -orm ORM [-mvc MVC] -export-image OUT ..."),
             roff("vantor -import-database -orm ORM [-mvc MVC] -type TYPE -connection-string STRING "
                  "-export-image OUT ..."),
             roff("vantor -open-project FILE -export-image OUT ..."), ".fi", ".PP",
             "\\-import\\-database takes no value: the database is the one \\-type and \\-connection\\-string "
             "name; a value given to it is not read, and a warning says so."]
    page += [".SH DESCRIPTION",
             "vantor reads a data model from a PHP project's ORM definitions, from a live MySQL, PostgreSQL or "
             "SQLite database, or from a Maroka project file, lays its diagram out and writes it as a PDF, PNG or "
             "JPEG file, chosen by the extension of the output file. Progress goes to standard output; errors and "
             "warnings go to standard error."]
    for heading, body in sections(lines[3:]):
        page += [f".SH {roff(heading.upper())}", ".nf"]
        page += [roff(line) for line in body if line.strip() and not set(line.strip()) <= {"-"}]
        page += [".fi"]
    page += [".SH OPTIONS THE HELP DOES NOT LIST", ".TP", ".B \\-version",
             "Prints the version and ends.", ".TP", ".B \\-self\\-check",
             "Checks the libraries' versions and the shipped configuration's ORM and MVC frameworks.", ".TP",
             ".B \\-log",
             "Also writes the run's messages to a log file DATE\\-TIME\\-PID.vklog: in the folder that log\\-path "
             "of the [system] section of vantor.ini names, else in $TMPDIR/vantor\\-UID/Vantor/log (TMPDIR "
             "defaults to /tmp).", ".TP", ".BI \\-xslt \" STYLESHEET INPUT OUTPUT\"",
             "Writes OUTPUT by applying the XSLT STYLESHEET to the XML document INPUT, and ends.", ".TP",
             ".BI \\-center\\-entities\\-horizontally \" BOOL\\fR, \\fP\\-center\\-entities\\-vertically "
             "\" BOOL",
             "With \\-export\\-image: true centres the entities across or down the diagram (true, false, yes, no, "
             "1 or 0).", ".TP", ".B \\-clear\\-settings",
             "Empties the user's settings before the run; give it beside another command, \\-version say.", ".TP",
             ".B \\-unittask", "Runs the built\\-in unit\\-task runner, which holds no task (status 1).",
             ".SH NOTES",
             "\\-import\\-database takes no value of its own: \\-type and \\-connection\\-string name the "
             "database. The type is written in lower case; sqlserver is listed but not supported by this build. "
             "The pairs of a connection string may come in any order; PostgreSQL reads the schema public unless "
             "schema= names another, MySQL takes port 3306 when port= is left out.",
             ".PP",
             "The output's extension, in any letter case, chooses its format: pdf a PDF document, png, jpg or jpeg "
             "those images; other extensions Qt writes (bmp, ppm, pgm, pbm, xpm, xbm) are written in that format "
             "too, and an extension Qt writes no image for (gif, svg, tif, webp) or a name without one is refused "
             "before the input is read. The \\-orm and \\-mvc names are read in any letter case.",
             ".SH EXIT STATUS", ".TP", "0", "The job is done, or the help or the version was printed.", ".TP", "1",
             "An error was reported on standard error in one line \"Error: message (file:line)\" naming what "
             "failed; no output file was written. A command line the tool refuses before it reads anything (an "
             "option given twice or unknown, two inputs, a value no option takes, no \\-export\\-image) ends so "
             "also with \\-verbose. With \\-xslt: the input could not be read.", ".TP", "2",
             "With \\-xslt: the stylesheet could not be read.", ".TP", "3",
             "With \\-xslt: the transformation failed, the output is an input of the run, or the three paths "
             "were not given.", ".TP", "231",
             "An exception escaped; with \\-verbose also an error met while importing, opening or exporting. Its "
             "report goes to standard error.", ".TP", "128+N",
             "The run was ended by signal N; a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) first writes a dump "
             "record and starts vantor \\-crash\\-report, which asks for Enter before it sends the report.",
             ".SH ENVIRONMENT", ".TP", "SOURCE_DATE_EPOCH",
             "Seconds since 1970 written as the creation date of PDF exports, so that one project gives one file.",
             ".TP", "TMPDIR",
             "The folder below which crash dumps and, unless log\\-path names another, log files are written "
             "(default /tmp).",
             ".TP", "XDG_CONFIG_HOME", "The folder of the user's settings (default ~/.config).",
             ".TP", "PGPASSWORD, MYSQL_PWD",
             "Database passwords that stay off the command line, as the database clients read them; PostgreSQL "
             "also reads ~/.pgpass.",
             ".SH FILES", ".TP", "Vantor.gfs",
             "The application data file (frameworks, configurations, import scripts), beside the executable.",
             ".TP", "~/.config/Tribolt s.r.o./Vantor/vantor.ini",
             "The user's settings (the run counter); a vantor.ini beside the executable gives defaults.",
             ".TP", "$TMPDIR/vantor\\-UID/Vantor/log/*.vklog", "The log files of runs with \\-log.",
             ".TP", "$TMPDIR/vantor\\-UID/Vantor/dumps/*.dmp", "The dump records of crashes, until a report "
             "sends them.",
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
