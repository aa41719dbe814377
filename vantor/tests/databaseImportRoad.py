#!/usr/bin/env python3
"""`vantor -import-database` as a user runs it, with a copy of the built tool and its shipped data
file, on the test schema of each engine (SQLite always; MariaDB and PostgreSQL on the servers the
VK_TEST_* variables name):

    databaseImportRoad.py VANTOR VANTOR_GFS DATA_FOLDER SAVER

SAVER is the session-services test program, whose DatabaseImportSave test imports the database
named in its environment with the shipped configuration and saves the session's project.

The exported PDF holds every table and column the engine's own client lists; a database without
tables exports an empty diagram; a wrong password ends with one "Error: ..." line, a non-zero
status and no output file, and neither the console nor the log shows the password.
"""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

VANTOR, GFS, DATA, SAVER = sys.argv[1], sys.argv[2], Path(sys.argv[3]).resolve(), sys.argv[4]
sys.path.insert(0, str(DATA / "tests"))
sys.argv = [sys.argv[0], str(DATA)]
import checkVantorData as data  # noqa: E402  (the engines and their clients)
import xml.etree.ElementTree as ET  # noqa: E402

ROOT = Path(tempfile.mkdtemp(prefix="vantor-db-road-"))
BIN, WORK, HOME, LOGS, TMP, RUNTIME = (ROOT / n for n in ("bin", "work", "home", "logs", "tmp", "runtime"))
for folder in (BIN, WORK, HOME, LOGS, TMP, RUNTIME):
    folder.mkdir(mode=0o700)
shutil.copy(VANTOR, BIN / "vantor")
shutil.copy(GFS, BIN / "Vantor.gfs")
(BIN / "vantor.ini").write_text(f"[system]\nlog-path={LOGS}\n")
ENV = dict(os.environ, HOME=str(HOME), XDG_CONFIG_HOME=str(HOME / ".config"), QT_QPA_PLATFORM="offscreen",
           LC_ALL="C.UTF-8", TMPDIR=str(TMP), XDG_RUNTIME_DIR=str(RUNTIME))


def LeftInTemporaryFolder():
    """What the runs left in their temporary folder, apart from the installation's marker file,
    which stays in the tool's own folder there by design."""
    app = TMP / f"vantor-{os.getuid()}"
    kept = {app, app / "Vantor", app / "Vantor" / "uvDEjaewDja.tmp"}
    return sorted(str(p.relative_to(TMP)) for p in TMP.rglob("*") if p not in kept)


def Tool(*arguments, timeout=300):
    try:
        result = subprocess.run([str(BIN / "vantor"), *arguments], cwd=WORK, env=ENV, capture_output=True, text=True,
                                timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, f"still running after {timeout} s"
    return result.returncode, result.stdout + result.stderr


def PdfText(path):
    info = data.Run(["pdfinfo", str(path)])
    data.Check(re.search(r"^Pages:\s+1$", info, re.M), f"{path}: not one page:\n{info}")
    return data.Run(["pdftotext", "-raw", str(path), "-"])


def Shown(name, text):
    """The name starts a word of the text (names made unique by case carry a suffix)."""
    return re.search(r"(?<![A-Za-z0-9_])" + re.escape(name), text) is not None


def Import(engine, connection, output, *extra, timeout=300):
    return Tool(*extra, "-import-database", "-orm", "doctrine2", "-type", engine, "-connection-string", connection,
                "-export-image", str(output), timeout=timeout)


def Available(name):
    """The engine of the road, or None where its server is not there (its folder removed)."""
    engine = data.Engine(name)
    if not engine.Available():
        shutil.rmtree(engine.folder, ignore_errors=True)
        return None
    return engine


def Road(name, schema):
    engine = Available(name)
    if not engine:
        return False
    engine.cleanup = []  # statements run after the database is dropped
    try:
        engine.Create(DATA / "tests" / "schema" / schema)
        columns = engine.Columns()
        output = WORK / f"{name}.pdf"
        for log in LOGS.glob("*.vklog"):
            log.unlink()
        status, text = Import(name, data.ConnectionString(engine), output, "-log")
        if not data.Check(status == 0 and output.exists(), f"{name}: status {status}, no {output.name}:\n{text}"):
            return True
        # The import ends with a line naming the database read and what it made of it.
        named = (f"SQLite database [{engine.path}]" if name == "sqlite" else
                 {"mysql": f"MySQL catalog [{engine.database}]",
                  "postgres": f"PostgreSQL database [{engine.database}], schema [public]"}[name])
        keys = data.ForeignKeyCount(engine)
        summary = (f"{named} imported: {len({t for t, _, _ in columns})} entities, {keys} "
                   f"association{'' if keys == 1 else 's'}")
        data.Check(summary in text.splitlines(), f"{name}: no line [{summary}]:\n{text}")
        shown = PdfText(output)
        for table, column, _ in columns:
            data.Check(Shown(table, shown), f"{name}: table {table} is not in the diagram")
            data.Check(Shown(column, shown), f"{name}: column {table}.{column} is not in the diagram")
        print(f"{name}: {len(columns)} columns of {len({t for t, _, _ in columns})} tables in the diagram")
        # The importer's document is current: no update step runs on it.
        logs = list(LOGS.glob("*.vklog"))
        data.Check(logs and all("Updating Maroka project" not in log.read_text(errors="replace") for log in logs),
                   f"{name}: no log, or an update step ran on the imported document")
        project = SavedProject(name, engine, columns)
        ReadOnlyLogin(name, engine, project)
        OtherFrameworks(name, engine)
        left = LeftInTemporaryFolder()
        data.Check(not left, f"{name}: temporary files left: {left}")
    finally:
        engine.Drop()
        for statement in engine.cleanup:
            engine.Client(statement)
    return True


def Saved(name, engine, orm, connection=None):
    """The engine's database imported for the ORM in a session whose project is saved (with the
    test's login or the given connection string): the saved document, and the catalogue document
    the importer read."""
    label = f"{name}-{orm}" + ("" if connection is None else "-other-login")
    saved, catalog = ROOT / f"{label}.maroka", ROOT / f"{label}.catalog.xml"
    connection = data.ConnectionString(engine) if connection is None else connection
    env = dict(ENV, VK_IMPORT_SAVE_ENGINE=name, VK_IMPORT_SAVE_CONNECTION=connection,
               VK_IMPORT_SAVE_ORM=orm, VK_IMPORT_SAVE_OUTPUT=str(saved), VK_IMPORT_SAVE_CATALOG=str(catalog))
    result = subprocess.run([SAVER, "--gtest_filter=DatabaseImportSave.*"], env=env, capture_output=True, text=True,
                            timeout=300)
    if not data.Check(result.returncode == 0 and saved.exists(),
                      f"{name}: the {orm} import could not be saved:\n{result.stdout[-3000:]}{result.stderr[-2000:]}"):
        return None, None
    data.Run(["xmllint", "--noout", str(saved)])
    return ET.parse(saved).getroot(), catalog


def OtherFrameworks(name, engine):
    """Imports for other frameworks type their fields in those frameworks' data types, apart from
    the engine types the importer lists as unmapped."""
    for orm in ("Laravel", "Propel", "MongoDbOdm"):
        project, catalog = Saved(name, engine, orm)
        if project is None:
            continue
        report = ET.fromstring(data.Transform(catalog, orm, report="unmapped-types").encode())
        allowed = data.DataTypes(orm) | {t for t in report.get("list").split(", ") if t}
        types = {f.get("type") for f in project.iter("field")}
        data.Check(types and types <= allowed, f"{name}: {orm} fields typed {sorted(types - allowed)}")


def SavedProject(name, engine, columns):
    """The project of a Doctrine2 import, saved: one entity per table, one association per foreign
    key, the design's keys and flags, and every field typed as DBAL reads its column."""
    project, _ = Saved(name, engine, "Doctrine2")
    if project is None:
        return None
    # Saved names are full names under the root namespace ("\\Customer"); the design names tables.
    for entity in project.iter("entity"):
        entity.set("name", entity.get("local-name") or entity.get("name").lstrip("\\"))
    for association in project.iter("association"):
        for end in ("from", "to"):
            association.set(end, association.get(end).lstrip("\\"))
    entities = project.findall("module/entity")
    data.Check(len(entities) == len({t for t, _, _ in columns}), f"{name}: {len(entities)} entities saved")
    keys = len(project.findall("module/association"))
    data.Check(keys == data.ForeignKeyCount(engine), f"{name}: {keys} associations, {data.ForeignKeyCount(engine)} keys")
    data.CheckDesign(name, project)
    dbal = engine.DbalColumns()
    for entity in entities:
        table = data.DatabaseValue(entity, "table-name")
        for field in entity.findall("field"):
            column = data.DatabaseValue(field, "column-name")
            data.Check(field.get("type") == dbal.get((table, column)),
                       f"{name}: saved {table}.{column} is [{field.get('type')}], DBAL [{dbal.get((table, column))}]")
    print(f"{name}: the saved project holds {len(entities)} entities and {keys} associations")
    return project


def Associations(project):
    """The associations of a saved project: ends and field pairs, in a fixed order."""
    return sorted((a.get("from").lstrip("\\"), a.get("to").lstrip("\\"),
                   tuple((f.get("from"), f.get("to")) for f in a.iter("association-field")))
                  for a in project.iter("association"))


def SelectOnlyLogin(name, engine):
    """A login of the server that may only read the test database: its connection string."""
    user, password = f"vk_reader_{os.getpid()}", f"Rd-{os.getpid()}-pw"
    if name == "mysql":
        engine.Client(f"CREATE USER '{user}'@'%' IDENTIFIED BY '{password}'; "
                      f"GRANT SELECT ON `{engine.database}`.* TO '{user}'@'%';")
        engine.cleanup.append(f"DROP USER IF EXISTS '{user}'@'%';")
    else:
        engine.Client(f"CREATE ROLE \"{user}\" LOGIN PASSWORD '{password}'; "
                      f"GRANT CONNECT ON DATABASE \"{engine.database}\" TO \"{user}\";")
        engine.Client(f"GRANT USAGE ON SCHEMA public TO \"{user}\"; "
                      f"GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"{user}\";", engine.database)
        engine.cleanup.append(f"DROP ROLE IF EXISTS \"{user}\";")
    return re.sub(r"user=[^;]*;password=[^;]*;", f"user={user};password={password};", data.ConnectionString(engine))


def ReadOnlyLogin(name, engine, project):
    """A login with no right but SELECT draws (association captions included) and saves the same
    associations as the owner."""
    if name == "sqlite":
        return
    reader = SelectOnlyLogin(name, engine)
    words = []
    for login, connection in (("owner", data.ConnectionString(engine)), ("reader", reader)):
        output = WORK / f"{name}-{login}.pdf"
        status, text = Import(name, connection, output)
        data.Check(status == 0 and output.exists(), f"{name} as {login}: status {status}:\n{text}")
        words.append(sorted(PdfText(output).split()) if output.exists() else [])
    data.Check(words[0] == words[1], f"{name}: the read-only login draws {words[1]}, the owner {words[0]}")
    read, _ = Saved(name, engine, "Doctrine2", reader)
    if project is not None and read is not None:
        data.Check(Associations(read) == Associations(project),
                   f"{name}: the read-only login saves {Associations(read)}, the owner {Associations(project)}")


def ConnectionStrings():
    """Connection strings the records would misread end with one error line naming the key,
    status 1 and no output, before any connection is made."""
    output = WORK / "refused.png"
    cases = [
        ("mysql", "host=127.0.0.1;port=3306;user=u;password=p;", "The MySQL connection string names no `catalog`"),
        ("mysql", "host=127.0.0.1;port=abc;catalog=c;user=u;password=p;",
         "The port [abc] of the MySQL connection string is not a number from 1 to 65535"),
        ("mysql", "host=127.0.0.1;Catalog=c;user=u;password=p;",
         "Unknown key [Catalog] in the MySQL connection string; its keys are host, port, catalog, user, password"),
        ("mysql", "host=127.0.0.1;catalog=c;User=u;password=p;", "Unknown key [User] in the MySQL connection string"),
        ("mysql", "host=127.0.0.1;catalog=c;host=other;", "The key [host] is given twice in the MySQL connection"),
        ("postgres", "host=127.0.0.1;catalog=c;", "Unknown key [catalog] in the PostgreSQL connection string"),
        ("sqlite", "Filename=x.db;", "Unknown key [Filename] in the SQLite connection string"),
    ]
    for engine, connection, expected in cases:
        output.unlink(missing_ok=True)
        status, text = Import(engine, connection, output)
        errors = [line for line in text.splitlines() if line.startswith("Error: ")]
        data.Check(status == 1 and len(errors) == 1 and errors[0].startswith("Error: " + expected),
                   f"{engine} [{connection}]: status {status}, errors {errors}, not [{expected}]:\n{text}")
        data.Check(not output.exists(), f"{engine} [{connection}]: wrote {output.name}")


def SilentServer():
    """A server that takes the connection and never answers ends the run at the time limit of the
    setting, with one error line naming host, port and the limit."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    port = listener.getsockname()[1]
    ini = BIN / "vantor.ini"
    defaults = ini.read_text()
    ini.write_text(defaults + "[cfg]\ndatabase\\server-timeout=2\n")
    output = WORK / "silent.png"
    try:
        for engine, prefix, connection in (
                ("mysql", "MySql", f"host=127.0.0.1;port={port};catalog=c;user=u;password=p;"),
                ("postgres", "Postgres", f"host=127.0.0.1;port={port};database=d;user=u;password=p;")):
            start = time.monotonic()
            status, text = Import(engine, connection, output, timeout=60)
            seconds = time.monotonic() - start
            errors = [line for line in text.splitlines() if line.startswith("Error: ")]
            expected = (f"Error: {prefix} connection failed (host 127.0.0.1, port {port}): "
                        "no answer within 2 s (setting cfg/database/server-timeout)")
            data.Check(status == 1 and errors == [expected], f"{engine} silent server: status {status}, {errors}")
            data.Check(seconds < 15, f"{engine} silent server: the run took {seconds:.1f} s")
            data.Check(not output.exists(), f"{engine} silent server: wrote {output.name}")
    finally:
        ini.write_text(defaults)
        listener.close()


def CutMidRead(name):
    """A server connection lost while the catalogue is read ends the run with one error line naming
    the database that was being read, besides the server's words."""
    if name == "sqlite":
        return
    engine = Available(name)
    if not engine:
        return
    prefix = {"mysql": "VK_TEST_MYSQL_", "postgres": "VK_TEST_PG_"}[name]
    # A query of the catalogue read, as the client sends it (the test servers speak without TLS).
    marker = {"mysql": b"information_schema.columns", "postgres": b"pg_attrdef"}[name]
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    seen = []

    def Forward(source, target, watch):
        try:
            while True:
                chunk = source.recv(65536)
                if not chunk or (watch and marker in chunk):
                    seen.append(bool(chunk))
                    break
                target.sendall(chunk)
        except OSError:
            pass
        for side in (source, target):
            try:
                side.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def Serve():
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            server = socket.create_connection((os.environ[prefix + "HOST"], int(os.environ[prefix + "PORT"])))
            threading.Thread(target=Forward, args=(server, client, False), daemon=True).start()
            threading.Thread(target=Forward, args=(client, server, True), daemon=True).start()

    thread = threading.Thread(target=Serve, daemon=True)
    thread.start()
    try:
        engine.Create(Path(os.devnull))
        engine.Client("CREATE TABLE item (id int PRIMARY KEY);", engine.database)
        port = listener.getsockname()[1]
        connection = re.sub(r"port=[0-9]+;", f"port={port};", data.ConnectionString(engine))
        output = WORK / f"{name}-cut.png"
        status, text = Import(name, connection, output, timeout=60)
        errors = [line for line in text.splitlines() if line.startswith("Error: ")]
        where = {"mysql": f"(MySQL catalog [{engine.database}])",
                 "postgres": f"(PostgreSQL database [{engine.database}], schema [public])"}[name]
        data.Check(True in seen, f"{name} connection lost mid-read: the proxy never saw the catalogue query")
        data.Check(status == 1 and len(errors) == 1 and where in errors[0],
                   f"{name} connection lost mid-read: status {status}, {errors}, not naming {where}")
        data.Check(not output.exists(), f"{name} connection lost mid-read: wrote {output.name}")
    finally:
        listener.close()
        engine.Drop()


def EmptyDatabase(name):
    engine = Available(name)
    if not engine:
        return
    try:
        if name == "sqlite":
            engine.path = os.path.join(engine.folder, "empty.db")
            engine.Client("CREATE TABLE t(x); DROP TABLE t;")
        else:
            engine.Create(Path(os.devnull))
        output = WORK / f"{name}-empty.png"
        status, text = Import(name, data.ConnectionString(engine), output)
        data.Check(status == 0 and output.exists(), f"{name} without tables: status {status}:\n{text}")
        warnings = [line for line in text.splitlines() if line.startswith(("Warning: ", "Error: "))]
        expected = ["Warning: The database holds no table; the diagram is empty"]
        data.Check(warnings == expected or name == "postgres", f"{name} without tables: {warnings}")
        if name != "postgres":
            return
        # PostgreSQL reads one schema, "public" unless the string names another: an empty one is named,
        # tables in another schema are not the database's lacking any.
        engine.Client("CREATE SCHEMA other; CREATE TABLE other.item (id int PRIMARY KEY);", engine.database)
        schemaless = re.sub(r"schema=public;", "", data.ConnectionString(engine))
        for connection, schema in ((data.ConnectionString(engine), "public"), (schemaless, "public"),
                                   (schemaless.replace("user=", "schema=other;user="), None)):
            output.unlink(missing_ok=True)
            status, text = Import(name, connection, output)
            warnings = [line for line in text.splitlines() if line.startswith(("Warning: ", "Error: "))]
            expected = [] if schema is None else [
                "Warning: The schema holds no table; the diagram is empty; a schema= pair of the connection string "
                f"names another (PostgreSQL database [{engine.database}], schema [{schema}])"]
            data.Check(status == 0 and output.exists() and warnings == expected,
                       f"{name}, tables in another schema than [{schema}]: status {status}, {warnings}")
    finally:
        engine.Drop()


def ExpressionIndexes(name):
    """An index key that is an expression names no column: each such index is said once, with the
    key as the server writes it, and left out, or drawn without the key where another names a column."""
    if name != "postgres":
        return
    engine = Available(name)
    if not engine:
        return
    schema = Path(engine.folder) / "expressions.sql"
    schema.write_text('CREATE TABLE tag (id int PRIMARY KEY, name varchar(40), "Code" text);\n'
                      "CREATE INDEX tag_lower ON tag (lower(name));\n"
                      'CREATE INDEX tag_mixed ON tag (lower(name), "Code");\n'
                      'CREATE INDEX tag_code ON tag ("Code");\n')
    try:
        engine.Create(schema)
        status, text = Import(name, data.ConnectionString(engine), WORK / f"{name}-expressions.pdf")
        warnings = [line for line in text.splitlines() if line.startswith(("Warning: ", "Error: "))]
        where = f"(PostgreSQL database [{engine.database}], schema [public])"
        expected = [f"Warning: The index [tag_lower] of table [tag] has a key that names no column: "
                    f"[lower(name::text)]; the index is left out {where}",
                    f"Warning: The index [tag_mixed] of table [tag] has a key that names no column: "
                    f"[lower(name::text)]; it is left out of the index {where}"]
        data.Check(status == 0 and warnings == expected, f"{name} expression indexes: status {status}, {warnings}")
    finally:
        engine.Drop()


def RepeatedKeys(name):
    """Two foreign keys of a table with the same column to the same table: one association, the
    summary counting it once and a warning naming both keys and the table."""
    engine = Available(name)
    if not engine:
        return
    schema = Path(engine.folder) / "repeated.sql"
    schema.write_text("CREATE TABLE p (id int PRIMARY KEY);\n"
                      "CREATE TABLE c (id int PRIMARY KEY, pid int, CONSTRAINT k1 FOREIGN KEY (pid) REFERENCES p (id),"
                      " CONSTRAINT k2 FOREIGN KEY (pid) REFERENCES p (id));\n")
    try:
        engine.Create(schema)
        status, text = Import(name, data.ConnectionString(engine), WORK / f"{name}-repeated.pdf")
        lines = text.splitlines()
        where = (f"SQLite database [{engine.path}]" if name == "sqlite" else
                 {"mysql": f"MySQL catalog [{engine.database}]",
                  "postgres": f"PostgreSQL database [{engine.database}], schema [public]"}[name])
        # SQLite keeps no key names in its catalogue, but lists them in the order written, the last first.
        first, later = ("k1", "k2") if name != "sqlite" else (None, None)
        told = [line for line in lines if line.startswith("Warning: ")]
        expected = [f"Warning: The foreign key {f'[{later}] ' if later else ''}of table [c] on (pid) to [p] repeats "
                    f"{f'[{first}]' if first else 'an earlier one'}; the two are drawn as one association"
                    f"{f', captioned [{first}]' if first else ''} ({where})"]
        data.Check(status == 0 and told == expected and f"{where} imported: 2 entities, 1 association" in lines,
                   f"{name} repeated foreign keys: status {status}, {told}:\n{text}")
    finally:
        engine.Drop()


def WrongPassword(name):
    if name == "sqlite":
        return
    engine = Available(name)
    if not engine:
        return
    secret = "Wr0ng-p4ss-" + str(os.getpid())
    try:
        engine.Create(Path(os.devnull))
        connection = re.sub(r"password=[^;]*;", f"password={secret};", data.ConnectionString(engine))
        output = WORK / f"{name}-denied.pdf"
        for extra, expected in (((), 1), (("-log", "-verbose"), None)):
            status, text = Import(name, connection, output, *extra)
            errors = [line for line in text.splitlines() if line.startswith("Error: ")]
            data.Check(status != 0 and (expected is None or status == expected),
                       f"{name} with a wrong password {extra}: status {status}")
            data.Check(len(errors) == 1 or extra, f"{name} with a wrong password: error lines {errors}:\n{text}")
            # One line: what failed, where, and the server's reason.
            prefix = {"mysql": "MySql", "postgres": "Postgres"}[name]
            reason = {"mysql": "Access denied for user", "postgres": "password authentication failed"}[name]
            data.Check(extra or errors and errors[-1].startswith(f"Error: {prefix} connection failed (host ") and
                       reason in errors[-1], f"{name} with a wrong password: {errors}")
            data.Check(not output.exists(), f"{name} with a wrong password wrote {output.name}")
            data.Check(secret not in text, f"{name}: the password is on the console {extra}")
        logs = list(LOGS.glob("*.vklog"))
        data.Check(logs, f"{name}: -log wrote no log file")
        for log in logs:
            data.Check(secret not in log.read_text(errors="replace"), f"{name}: the password is in {log.name}")
    finally:
        engine.Drop()


def Main():
    schemas = {"sqlite": "importSchema.sqlite.sql", "mysql": "importSchema.mariadb.sql",
               "postgres": "importSchema.postgres.sql"}
    skipped = []
    try:
        ConnectionStrings()
        SilentServer()
        for name, schema in schemas.items():
            if not Road(name, schema):
                skipped.append(name)
                continue
            EmptyDatabase(name)
            CutMidRead(name)
            ExpressionIndexes(name)
            RepeatedKeys(name)
            WrongPassword(name)
    finally:
        shutil.rmtree(ROOT, ignore_errors=True)
    if skipped:
        text = "server tests skipped, no login variables for: " + ", ".join(skipped)
        if os.environ.get("CI") == "true":
            data.Fail(text)
        else:
            print(text)
    if data.FAILURES:
        print("\n".join("FAIL: " + f for f in data.FAILURES))
        return 1
    print("database import road: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(Main())
