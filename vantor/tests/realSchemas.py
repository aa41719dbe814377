"""The real schemas and applications the readability checks draw: the test servers and SQLite
files they load into, their load manifests, and the frameworks of the corpus applications."""
import os
import re
import shutil
import subprocess
import time
from contextlib import contextmanager
from pathlib import Path

# The framework of each corpus application (the ORM column of corpus/INDEX.md).
CORPUS_ORM = {
    "cakedc-users": "cakephp", "cakephp-bedita": "cakephp", "cakephp-qobo-roles-capabilities": "cakephp",
    "croogo": "cakephp", "doctrine-elcodi": "doctrine2", "doctrine-orm-2.20": "doctrine2",
    "doctrine-orm-3.3": "doctrine2", "doctrine-sulu-2.6": "doctrine2", "doctrine-sylius": "doctrine2",
    "doctrine1": "doctrine", "symfony1-sfdoctrine": "doctrine", "koel": "laravel", "laravel-akaunting": "laravel",
    "laravel-lychee": "laravel", "laravel-monica-4": "laravel", "laravel-pixelfed": "laravel",
    "laravel-skeleton": "laravel", "laravel-unit3d": "laravel", "laravel-wave": "laravel",
    "mongodb-odm-2.10": "mongodbodm", "mongodb-odm-2.6": "mongodbodm", "mongodb-odm-open-orchestra": "mongodbodm",
    "propel2": "propel",
}
# The PostgreSQL schema a real database is drawn from, where it is not public.
PG_SCHEMA = {"musicbrainz": "musicbrainz"}


def Run(arguments, env=None, input_text=None, timeout=600):
    result = subprocess.run(arguments, env=env, input=input_text, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError("%s ended with status %d:\n%s%s" % (" ".join(map(str, arguments[:3])), result.returncode,
                                                               result.stdout[-2000:], result.stderr[-2000:]))
    return result.stdout


class Server:
    """A test server of an engine (the VK_TEST_* logins), or SQLite files in the work folder."""

    def __init__(self, engine):
        self.engine = engine
        self.prefix = {"mysql": "VK_TEST_MYSQL_", "postgres": "VK_TEST_PG_", "sqlite": None}[engine]

    def Available(self):
        return self.prefix is None or all(os.environ.get(self.prefix + k) for k in ("HOST", "PORT", "USER",
                                                                                     "PASSWORD"))

    def Login(self, key):
        return os.environ[self.prefix + key]

    def Client(self, sql, database=None):
        if self.engine == "sqlite":
            return Run(["sqlite3", "-batch", "-bail", database], input_text=sql)
        if self.engine == "mysql":
            env = dict(os.environ, MYSQL_PWD=self.Login("PASSWORD"))
            return Run(["mariadb", "--protocol=TCP", "-h", self.Login("HOST"), "-P", self.Login("PORT"), "-u",
                        self.Login("USER"), "--default-character-set=utf8mb4", "--batch", "--skip-column-names"] +
                       ([database] if database else []), env, sql)
        env = dict(os.environ, PGPASSWORD=self.Login("PASSWORD"), PGOPTIONS="--client-min-messages=warning")
        return Run(["psql", "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-h", self.Login("HOST"), "-p",
                    self.Login("PORT"), "-U", self.Login("USER"), "-d", database or "postgres", "-f", "-"], env, sql)

    def Create(self, database):
        if self.engine == "mysql":
            self.Client("DROP DATABASE IF EXISTS `%s`; CREATE DATABASE `%s` CHARACTER SET utf8mb4;" % (database,
                                                                                                       database))
        elif self.engine == "postgres":
            self.Client('DROP DATABASE IF EXISTS "%s" WITH (FORCE);' % database)
            self.Client('CREATE DATABASE "%s" TEMPLATE template0 ENCODING \'UTF8\';' % database)

    def Drop(self, database):
        if self.engine == "mysql":
            self.Client("DROP DATABASE IF EXISTS `%s`;" % database)
        elif self.engine == "postgres":
            # The server's own workers (an autovacuum after a large load) may still be connected
            # for a moment; they are not this login's to end.
            for attempt in range(20):
                try:
                    self.Client('DROP DATABASE IF EXISTS "%s";' % database)
                    return
                except RuntimeError:
                    time.sleep(0.5)
            self.Client('DROP DATABASE IF EXISTS "%s" WITH (FORCE);' % database)
        else:
            Path(database).unlink(missing_ok=True)

    def Load(self, database, path):
        text = path.read_text(encoding="utf-8")
        if self.engine == "postgres":
            # A dump taken as another role: its owner statements are not this login's to run.
            text = re.sub(r"(?m)^ALTER [A-Z ]+ .*OWNER TO [^;]+;[ \t]*$", "", text)
        elif self.engine == "mysql":
            text = InOwnDatabase(text, database)
        self.Client(text, database)

    def Tables(self, database, schema):
        if self.engine == "sqlite":
            # A virtual table's shadow tables are left out; the virtual table is drawn.
            return int(self.Client("SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND type IN "
                                   "('table', 'virtual') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\';", database))
        if self.engine == "mysql":
            # The MySQL import draws the views as well.
            return int(self.Client("SELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%s' AND "
                                   "TABLE_TYPE IN ('BASE TABLE', 'VIEW');" % database))
        # Partitions are left out: their partitioned table stands for them.
        return int(self.Client("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = '%s' AND c.relkind IN ('r', 'p') AND NOT c.relispartition;" % schema,
                               database))

    def Arguments(self, database, schema):
        if self.engine == "sqlite":
            connection = "filename=%s;" % database
        elif self.engine == "mysql":
            connection = "host=%s;port=%s;catalog=%s;user=%s;password=%s;" % (
                self.Login("HOST"), self.Login("PORT"), database, self.Login("USER"), self.Login("PASSWORD"))
        else:
            connection = "host=%s;port=%s;database=%s;schema=%s;user=%s;password=%s;" % (
                self.Login("HOST"), self.Login("PORT"), database, schema, self.Login("USER"), self.Login("PASSWORD"))
        return ["-import-database", "-orm", "doctrine2", "-type", self.engine, "-connection-string", connection]


def Engines(folder):
    """The engines of a schema folder and their files in load order, from its LOAD file."""
    engines = {}
    for line in (folder / "LOAD").read_text().splitlines():
        words = line.split("#")[0].split()
        if len(words) >= 2:
            engines.setdefault(words[0], []).append(folder / words[1])
    return engines


def InOwnDatabase(text, database):
    """The text of a MySQL file that switches to a database of its own (USE name;) with that name,
    in its statements and qualified names, replaced by the given database: runs side by side (two
    build trees on one server) then each load and drop only their own."""
    used = re.search(r"(?im)^USE `?(\w+)`?;", text)
    if not used:
        return text
    return re.sub(r"`?\b%s\b`?(?=\s*;|\.)" % re.escape(used.group(1)), "`%s`" % database, text)


def LoadWithItsScript(server, folder, database, copies):
    """Loads a schema folder of real-dbs/ with the load.sh beside it, into the database (or SQLite
    file) of that name: load.sh names the database after the folder, so a copy of the folder
    named as the database is loaded, with a copy of load.sh, from the folder copies."""
    name = Path(database).stem if server.engine == "sqlite" else database
    if not (copies / "load.sh").exists():
        shutil.copy(folder.parent / "load.sh", copies / "load.sh")
    if not (copies / name).exists():
        shutil.copytree(folder, copies / name)
        if server.engine == "mysql":
            for path in Engines(copies / name).get("mysql", []):
                path.write_text(InOwnDatabase(path.read_text(encoding="utf-8"), database), encoding="utf-8")
    Run(["bash", str(copies / "load.sh"), name, server.engine] + ([database] if server.engine == "sqlite" else []),
        dict(os.environ))


@contextmanager
def Loaded(server, name, files, load, work):
    """The database (or SQLite file in work) that load(server, database) fills with the schema
    name of the given files, dropped when done; its name is this run's own (a MySQL file that
    switches to a database of its own is loaded into this one instead, see InOwnDatabase)."""
    database = str(work / ("%s.sqlite" % name)) if server.engine == "sqlite" else "vk_read_%d_%s" % (os.getpid(),
                                                                                                      name)
    try:
        load(server, database)
        yield database
    finally:
        server.Drop(database)
