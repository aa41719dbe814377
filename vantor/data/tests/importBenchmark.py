#!/usr/bin/env python3
"""Database import benchmark (not a timed test).

    importBenchmark.py sql mysql|postgres [TABLES]        print the generated schema
    importBenchmark.py catalog [TABLES]                   time the importer's stylesheet on the
                                                          same design in catalogue form
    importBenchmark.py run mysql|postgres VANTOR [TABLES] load the schema into a new database,
                                                          import it with VANTOR -log into a PNG and
                                                          print the log's timeline and peak memory

The design: TABLES tables (500 by default) of about 8 columns, 1.3 foreign keys and 2 indexes
each. "run" takes the server logins from the VK_TEST_MYSQL_* and VK_TEST_PG_* variables and
drops its database afterwards.
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

STYLESHEET = Path(__file__).resolve().parent.parent / "files" / "Scripts" / "Database" / "catalogInfoToMaroka.xslt"
COLUMNS = [("title", "VARCHAR(120)", "varchar", "120"), ("note", "TEXT", "text", None),
           ("amount", "DECIMAL(10,2)", "numeric", "10"), ("active", "BOOLEAN", "bool", None),
           ("created", "TIMESTAMP", "timestamp", None), ("ratio", "DOUBLE PRECISION", "float8", "53")]


def Design(tables):
    """Per table: its foreign keys' targets (earlier tables, so the script loads in order)."""
    chance = random.Random(1584)
    design = []
    for t in range(tables):
        keys = [] if t == 0 else [chance.randrange(t)]
        if t > 1 and chance.random() < 0.3:
            keys.append(chance.randrange(t))
        design.append(keys)
    return design


def Sql(engine, tables):
    quote = "`" if engine == "mysql" else '"'
    lines = []
    for t, keys in enumerate(Design(tables)):
        name = f"{quote}Table{t:04d}{quote}"
        identity = "INT NOT NULL AUTO_INCREMENT PRIMARY KEY" if engine == "mysql" else "SERIAL PRIMARY KEY"
        body = [f"{quote}id{quote} {identity}"]
        body += [f"{quote}{c}{quote} {sql_type.replace('DOUBLE PRECISION', 'DOUBLE') if engine == 'mysql' else sql_type}"
                 for c, sql_type, _, _ in COLUMNS]
        body += [f"{quote}ref{k}_id{quote} INT" for k in range(len(keys))]
        body += [f"CONSTRAINT {quote}fk{t}_{k}{quote} FOREIGN KEY ({quote}ref{k}_id{quote}) "
                 f"REFERENCES {quote}Table{target:04d}{quote} ({quote}id{quote})" for k, target in enumerate(keys)]
        lines.append(f"CREATE TABLE {name} (\n  " + ",\n  ".join(body) + ");")
        lines.append(f"CREATE INDEX {quote}ix{t}_title{quote} ON {name} ({quote}title{quote});")
        lines.append(f"CREATE UNIQUE INDEX {quote}ix{t}_created{quote} ON {name} ({quote}created{quote}, {quote}id{quote});")
    return "\n".join(lines) + "\n"


def Catalog(tables):
    out = ['<?xml version="1.0"?>', '<catalog-info name="benchmark" schema="public" engine="postgres">']
    none = "18446744073709551615"
    for t, keys in enumerate(Design(tables)):
        out.append(f'  <table name="Table{t:04d}">')
        out.append(f'    <column name="id" type="int4" size="32" default="nextval(\'seq{t}\'::regclass)" '
                   'primary="true" not-null="true"/>')
        for c, _, kind, size in COLUMNS:
            out.append(f'    <column name="{c}" type="{kind}" size="{size or none}" scale="{none}"/>')
        for k in range(len(keys)):
            out.append(f'    <column name="ref{k}_id" type="int4" size="32"/>')
        for k, target in enumerate(keys):
            out.append(f'    <foreign-key name="fk{t}_{k}" destination="Table{target:04d}" on-delete="NO ACTION" '
                       f'on-update="NO ACTION"><foreign-key-column from="ref{k}_id" to="id"/></foreign-key>')
        out.append(f'    <index name="ix{t}_title" unique="false"><index-column name="title"/></index>')
        out.append(f'    <index name="ix{t}_created" unique="true"><index-column name="created"/>'
                   '<index-column name="id"/></index>')
        out.append('  </table>')
    out.append('</catalog-info>')
    return "\n".join(out) + "\n"


def Client(engine, sql, database=None):
    if engine == "mysql":
        env = dict(os.environ, MYSQL_PWD=os.environ["VK_TEST_MYSQL_PASSWORD"])
        arguments = ["mariadb", "-h", os.environ["VK_TEST_MYSQL_HOST"], "-P", os.environ["VK_TEST_MYSQL_PORT"],
                     "-u", os.environ["VK_TEST_MYSQL_USER"]] + ([database] if database else [])
    else:
        env = dict(os.environ, PGPASSWORD=os.environ["VK_TEST_PG_PASSWORD"])
        arguments = ["psql", "-h", os.environ["VK_TEST_PG_HOST"], "-p", os.environ["VK_TEST_PG_PORT"], "-U",
                     os.environ["VK_TEST_PG_USER"], "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database or "postgres"]
    subprocess.run(arguments, input=sql, text=True, env=env, check=True, timeout=600)


def Run(engine, vantor, tables):
    database = f"vk_benchmark_{os.getpid()}"
    quote = "`" if engine == "mysql" else '"'
    Client(engine, f"CREATE DATABASE {quote}{database}{quote};")
    try:
        Client(engine, Sql(engine, tables), database)
        if engine == "mysql":
            connection = (f"host={os.environ['VK_TEST_MYSQL_HOST']};port={os.environ['VK_TEST_MYSQL_PORT']};"
                          f"catalog={database};user={os.environ['VK_TEST_MYSQL_USER']};"
                          f"password={os.environ['VK_TEST_MYSQL_PASSWORD']};")
        else:
            connection = (f"host={os.environ['VK_TEST_PG_HOST']};port={os.environ['VK_TEST_PG_PORT']};"
                          f"database={database};schema=public;user={os.environ['VK_TEST_PG_USER']};"
                          f"password={os.environ['VK_TEST_PG_PASSWORD']};")
        logs = Path(tempfile.gettempdir()) / f"vantor-{os.getuid()}" / "Vantor" / "log"
        before = set(logs.glob("*.vklog")) if logs.is_dir() else set()
        with tempfile.TemporaryDirectory() as folder:
            image = os.path.join(folder, "benchmark.png")
            started = time.monotonic()
            result = subprocess.run(["/usr/bin/time", "-f", "peak-rss-kb %M", vantor, "-import-database", "-orm",
                                     "doctrine2", "-type", engine, "-connection-string", connection,
                                     "-export-image", image, "-log"], capture_output=True, text=True, timeout=900)
            elapsed = time.monotonic() - started
        print(f"{engine}: {tables} tables, exit {result.returncode}, {elapsed:.2f} s wall")
        print(" ".join(re.findall(r"peak-rss-kb \d+", result.stderr)))
        for log in sorted(set(logs.glob("*.vklog")) - before if logs.is_dir() else []):
            Timeline(log)
    finally:
        Client(engine, f"DROP DATABASE IF EXISTS {quote}{database}{quote};")


def Timeline(log):
    """The progress and message lines of a log with their offsets from the first line."""
    print(f"log {log}")
    first = None
    for line in log.read_text(errors="replace").splitlines():
        fields = line.split("\t")
        if len(fields) < 6 or fields[3] not in ("progress", "message"):
            continue
        stamp = re.search(r"(\d+):(\d+):(\d+(?:\.\d+)?)", fields[1])
        if not stamp:
            continue
        seconds = int(stamp.group(1)) * 3600 + int(stamp.group(2)) * 60 + float(stamp.group(3))
        first = seconds if first is None else first
        print(f"  {seconds - first:8.3f}  {fields[3]:8}  {fields[5][:100]}")


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("sql", "catalog", "run"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if sys.argv[1] == "sql":
        sys.stdout.write(Sql(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 500))
    elif sys.argv[1] == "catalog":
        tables = int(sys.argv[2]) if len(sys.argv) > 2 else 500
        with tempfile.TemporaryDirectory() as folder:
            catalog = Path(folder) / "catalog-info.xml"
            catalog.write_text(Catalog(tables))
            for orm in ("Doctrine2", "Laravel"):
                started = time.monotonic()
                subprocess.run(["xsltproc", "--stringparam", "orm", orm, "-o", str(Path(folder) / "out.maroka"),
                                str(STYLESHEET), str(catalog)], check=True)
                print(f"{orm}: {tables} tables transformed in {time.monotonic() - started:.3f} s")
    else:
        Run(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 500)


if __name__ == "__main__":
    main()
