// The Laravel importer's reading of migrations through their control flow, as a table of cases:
// the conditions it decides (the driver, the schema built so far) and the tables an up() leaves;
// run by vantorDataScriptCheck after importCommon.js, importLaravel.js and scriptCases.js.
var LaravelTestMessages = [];
var MessageCenter = { "Message": function(text) { LaravelTestMessages.push(String(text)); } };
// The file tools the configuration reader asks for a file's name; no source text is read.
var FileTools = {
    "GetFileNameFromFullFileName": function(path, extension) {
        var name = String(path).replace(/^.*\//, "");
        return extension ? name : name.replace(/\.[^.]*$/, "");
    },
    "TryReadTextFile": function() { return { "text": "" }; }
};

// The tables of a users table with an email column, its unique key and an index.
function LaravelTestTables() {
    var tables = { "byName": ImportMap(), "order": [] };
    var users = LaravelTable(tables, "users");
    users.columns.push(LaravelNewColumn("id", "bigInteger"), LaravelNewColumn("email", "string"));
    users.uniques.push(["email"]);
    users.indexes.push({ "columns": ["id", "email"], "unique": false });
    return tables;
}

function LaravelTestCondition(text) {
    var value = LaravelCondition({ "tables": LaravelTestTables(), "file": "m.php" }, text);
    return String(value);
}

// The tables after the up() body: "table(column type[size] ..., key column>table ...)".
function LaravelTestUp(text) {
    LaravelTestMessages = [];
    var tables = LaravelTestTables();
    LaravelReadMigration(tables, text, { "source": { "path": "m.php", "namespace": "", "uses": [] }, "models": { "byClass": ImportMap() } });
    LaravelTestLastTables = tables;
    var described = [];
    for (var i = 0; i < tables.order.length; ++i) {
        var table = tables.byName[tables.order[i]];
        var parts = table.columns.map(function(c) { return c.name + " " + c.type + (c.length !== undefined ? "[" + c.length + "]" : ""); });
        parts = parts.concat(table.keys.map(function(k) { return "key " + k.columns.join(",") + ">" + k.table + (k.onDelete ? " " + k.onDelete : ""); }));
        described.push(table.name + "(" + parts.join(", ") + ")");
    }
    return described.join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

var LaravelTestLastTables = null;

// The tables after the up() body and its messages' texts, after the file's name.
function LaravelTestUpSaid(text) {
    var tables = LaravelTestUp(text);
    return tables + (LaravelTestMessages.length > 0 ? ": " + LaravelTestMessages.map(function(said) {
        return said.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php\)$/g, "");
    }).join(" / ") : "");
}

// As LaravelTestUpSaid, the up() body standing at line 4 of the migration's source, so that each
// message keeps its line ("(m.php:6)").
function LaravelTestUpAt(text) {
    var read = FileTools.TryReadTextFile;
    FileTools.TryReadTextFile = function() {
        var source = "<?php\nreturn new class extends Migration {\n    public function up(): void {\n" + text + "\n    }\n};\n";
        return { "text": LaravelTestCrlf ? source.replace(/\n/g, "\r\n") : source };
    };
    ImportSourceTexts = {};
    try {
        var tables = LaravelTestUp(text);
    } finally {
        FileTools.TryReadTextFile = read;
        ImportSourceTexts = {};
    }
    return tables + (LaravelTestMessages.length > 0 ? ": " + LaravelTestMessages.map(function(said) {
        return said.replace(/^Warning: Laravel migration \[m\.php\]: /, "");
    }).join(" / ") : "");
}

// The jump and the line of each guess told of the up() body at line 4 ("return 11").
function LaravelTestGuessLine(text) {
    LaravelTestUpAt(text);
    return LaravelTestMessages.map(function(said) {
        var guess = /the (\w+) under the condition .* on that guess \(m\.php:(\d+)\)$/.exec(said);
        return guess ? guess[1] + " " + guess[2] : said;
    }).join(" / ");
}

function LaravelTestGuessLineCrlf(text) {
    LaravelTestCrlf = true;
    try {
        return LaravelTestGuessLine(text);
    } finally {
        LaravelTestCrlf = false;
    }
}

// As LaravelTestUpAt, the source's lines ending in CRLF (the body read with LF).
var LaravelTestCrlf = false;
function LaravelTestUpAtCrlf(text) {
    LaravelTestCrlf = true;
    try {
        return LaravelTestUpAt(text);
    } finally {
        LaravelTestCrlf = false;
    }
}

// The tables the migrations leave when their connection ends, each with its comment
// ("posts[Blog posts]"), and the messages of the up() body and of that end.
function LaravelTestEnded(text) {
    LaravelTestUp(text);
    LaravelDropTemporaryTables(LaravelTestLastTables);
    return LaravelTestLastTables.order.map(function(name) {
        var table = LaravelTestLastTables.byName[name];
        return name + (table.comment ? "[" + table.comment + "]" : "");
    }).join(" ") + " | " + LaravelTestMessages.length + " message(s)";
}

// The tables the migrations leave when their connection ends, with their columns, and the texts
// of the messages of the up() body and of that end, after the file's name.
function LaravelTestEndedSaid(text) {
    LaravelTestEnded(text);
    var ended = LaravelTestLastTables.order.map(function(name) {
        return name + "(" + LaravelTestLastTables.byName[name].columns.map(function(c) { return c.name; }).join(", ") + ")";
    }).join(" ");
    return ended + (LaravelTestMessages.length > 0 ? ": " + LaravelTestMessages.map(function(said) {
        return said.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php\)$/g, "");
    }).join(" / ") : "");
}

// The warning on a temporary table left at the connection's end.
function LaravelTestGone(name) {
    return "the temporary table [" + name + "] is gone at the end of the migrations' connection: it is left out";
}

// That warning on a temporary table that hid a permanent one.
function LaravelTestGoneHid(name) {
    return LaravelTestGone(name) + ", and the permanent table of its name, which it hid, is drawn";
}

// A value as a migration's statements read it: a literal as written, anything else as its text.
function LaravelTestValue(text) {
    var value = LaravelMigrationValue({ "values": ImportMap(), "tables": LaravelTestTables() }, ImportPhpValue(text));
    return value.kind == "string" ? "'" + value.value + "'" : value.kind == "other" ? value.value : value.kind;
}

// The tables after the up() body, then the indexes it made: "; t(a,b) ...".
function LaravelTestUpIndexes(text) {
    var described = LaravelTestUp(text), indexes = [];
    for (var i = 0; i < LaravelTestLastTables.order.length; ++i) {
        var table = LaravelTestLastTables.byName[LaravelTestLastTables.order[i]];
        for (var x = table.name == "users" ? 1 : 0; x < table.indexes.length; ++x)
            indexes.push(table.name + "(" + table.indexes[x].columns.join(",") + ")");
    }
    return described + "; " + indexes.join(" ");
}

// The tables after the up() body, then each table's unique keys and its columns marked unique
// ("table.column").
function LaravelTestUpUniques(text) {
    var described = LaravelTestUp(text), uniques = [];
    for (var i = 0; i < LaravelTestLastTables.order.length; ++i) {
        var table = LaravelTestLastTables.byName[LaravelTestLastTables.order[i]];
        for (var u = 0; u < table.uniques.length; ++u)
            uniques.push(table.name + "(" + table.uniques[u].join(",") + ")");
        for (var c = 0; c < table.columns.length; ++c)
            if (table.columns[c].unique)
                uniques.push(table.name + "." + table.columns[c].name);
    }
    return described + "; " + uniques.join(" ");
}

// The columns of the tables the up() body changes besides users, each "name type(size,scale)" with
// "?" where nullable, then each table's indexes and unique keys by the name the document gives
// them: "posts(id bigInteger, code string(255)?); posts_code_index posts_a_b_unique".
function LaravelTestUpColumns(text) {
    LaravelTestUp(text);
    var tables = LaravelTestLastTables, described = [], names = [];
    for (var i = 0; i < tables.order.length; ++i) {
        var table = tables.byName[tables.order[i]];
        if (table.name == "users")
            continue;
        described.push(table.name + "(" + table.columns.map(function(c) {
            var size = c.length !== undefined ? String(c.length) : c.total !== undefined ? String(c.total) : "";
            var scale = c.places !== undefined && String(c.places).length > 0 ? "," + c.places : "";
            return c.name + " " + c.type + (size.length > 0 ? "(" + size + scale + ")" : "") + (c.nullable ? "?" : "");
        }).join(", ") + ")");
        table.indexes.forEach(function(x) { names.push(x.name || LaravelIndexName(table.name, x.columns, "index")); });
        table.uniques.forEach(function(u) { names.push(LaravelUniqueName(table, u, u.name)); });
        table.columns.forEach(function(c) { if (c.unique) names.push(LaravelUniqueName(table, [c.name], c.uniqueName)); });
    }
    return described.join(" ") + "; " + names.join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

// The tables after the up() of an anonymous migration class (its constants, properties, constructor
// and methods read as the import reads them).
function LaravelTestClass(text) {
    LaravelTestMessages = [];
    var tables = LaravelTestTables();
    var cls = LaravelClassInStatements([text]);
    LaravelReadMigration(tables, cls.methods.up.body, { "source": { "path": "m.php", "namespace": "", "uses": [] },
                                                        "models": { "byClass": ImportMap() }, "cls": cls });
    return tables.order.map(function(name) {
        return name + "(" + tables.byName[name].columns.map(function(c) { return c.name; }).join(", ") + ")";
    }).join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

// The tables after the up() of a migration whose constructor's body is the text, testing the
// property $this->driverName in up() and in a Blueprint closure.
function LaravelTestDriverProperty(text) {
    return LaravelTestClass("return new class extends Migration {\n    private $driverName;\n" +
        "    public function __construct() { " + text + " }\n    public function up(): void {\n" +
        "        if ($this->driverName === 'pgsql') { Schema::create('pg', fn (Blueprint $t) => $t->id()); }\n" +
        "        else { Schema::create('other', fn (Blueprint $t) => $t->id()); }\n" +
        "        Schema::table(Schema::hasTable('pg') ? 'pg' : 'other', function (Blueprint $table) {\n" +
        "            if (Schema::hasTable('users') && $this->driverName == 'sqlite') { $table->string('sqlite_only'); }\n" +
        "            else { $table->string('not_sqlite'); }\n        });\n    }\n};");
}

// The tables after the up() of an anonymous migration class, then each table's indexes, where
// the class holds an object of the project's class Optimize, written after "---" as an anonymous
// class too.
function LaravelTestHelper(text) {
    LaravelTestMessages = [];
    var tables = LaravelTestTables();
    var helper = LaravelClassInStatements([text.split("\n---\n")[1]]);
    helper.name = helper.fullName = "Optimize";
    helper.source = { "path": "h.php", "namespace": "", "uses": [] };
    var classes = ImportMap();
    classes.Optimize = helper;
    // A third part is the class Base that the helper extends.
    if (text.split("\n---\n").length > 2) {
        var base = LaravelClassInStatements([text.split("\n---\n")[2]]);
        base.name = base.fullName = "Base";
        base.source = { "path": "b.php", "namespace": "", "uses": [] };
        classes.Base = base;
        helper.parent = "Base";
    }
    var cls = LaravelClassInStatements([text.split("\n---\n")[0]]);
    LaravelReadMigration(tables, cls.methods.up.body, { "source": { "path": "m.php", "namespace": "", "uses": [] },
                                                        "models": { "byClass": ImportMap() }, "cls": cls, "classes": classes });
    return tables.order.map(function(name) {
        var table = tables.byName[name];
        return name + "(" + table.columns.map(function(c) { return c.name; }).join(", ") + "; " +
               table.indexes.map(function(x) { return x.columns.join(","); }).join(" ") + ")";
    }).join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

// The tables after the up() body with the project's configuration files: an audit package's
// configuration naming a connection and table, and the database configuration's default.
function LaravelTestConfigured(text) {
    var audit = text.split("\n---\n")[0];
    LaravelProjectSources = [
        { "path": "/p/config/database.php", "statements": ["return ['default' => env('DB_CONNECTION', 'mysql')];"] },
        { "path": "/p/config/audit.php", "statements": ["return ['drivers' => ['database' => " + audit + "]];"] }];
    try {
        return LaravelTestUpIndexes(text.split("\n---\n")[1]);
    } finally {
        LaravelProjectSources = [];
    }
}

// The tables after the up() body (after "---") where the project at /p holds the configuration
// files written before it, one a line "PATH VALUE" (config('tables.name') is VALUE of PATH
// config/tables.php); a third part, "INDEX VALUE", then puts in place of the file at INDEX of the
// same list one returning that value, and the body is read again.
function LaravelTestConfigRoot(text) {
    var parts = text.split("\n---\n"), sources = [];
    var file = function(line) {
        var m = /^(\S+) (\S+)$/.exec(line);
        return { "path": "/p/" + m[1] + "/tables.php", "statements": ["return ['name' => '" + m[2] + "'];"] };
    };
    parts[0].split("\n").forEach(function(line) { sources.push(file(line)); });
    LaravelProjectSources = sources;
    LaravelProjectRoot = "/p";
    try {
        var said = LaravelTestUp(parts[1]);
        if (parts.length > 2) {
            var swap = /^(\d+) (\S+)$/.exec(parts[2]);
            sources[Number(swap[1])] = file(sources[Number(swap[1])].path.replace(/^\/p\/|\/tables\.php$/g, "") + " " + swap[2]);
            said += " then " + LaravelTestUp(parts[1]);
        }
        return said;
    } finally {
        LaravelProjectSources = [];
        LaravelProjectRoot = "";
    }
}

// The audits table of an auditing package's migration: its connection and table from the
// configuration, the package's defaults where the project's configuration does not give them.
var LaravelTestAudits =
    "$connection = config('audit.drivers.database.connection', config('database.default'));\n" +
    "$table = config('audit.drivers.database.table', 'audits');\n" +
    "Schema::connection($connection)->create($table, static function (Blueprint $table): void {\n" +
    "    $morphPrefix = config('audit.user.morph_prefix', 'user');\n" +
    "    $table->id();\n" +
    "    $table->string($morphPrefix . '_type')->nullable();\n" +
    "    $table->unsignedBigInteger($morphPrefix . '_id')->nullable();\n" +
    "    $table->index([$morphPrefix . '_id', $morphPrefix . '_type']);\n" +
    "});";

// The tables after the up() body where the project's default connection (config/database.php)
// has the driver written before "---".
function LaravelTestOnDriver(text) {
    LaravelProjectSources = [{ "path": "/p/config/database.php", "statements": [
        "return ['default' => env('DB_CONNECTION', 'main'), 'connections' => ['main' => ['driver' => '" + text.split("\n---\n")[0] + "']]];"] }];
    try {
        return LaravelTestUp(text.split("\n---\n")[1]);
    } finally {
        LaravelProjectSources = [];
    }
}

// As LaravelTestOnDriver, the tables the migrations leave when their connection ends and the
// messages (LaravelTestEndedSaid).
function LaravelTestEndedOnDriver(text) {
    LaravelProjectSources = [{ "path": "/p/config/database.php", "statements": [
        "return ['default' => 'main', 'connections' => ['main' => ['driver' => '" + text.split("\n---\n")[0] + "']]];"] }];
    try {
        return LaravelTestEndedSaid(text.split("\n---\n")[1]);
    } finally {
        LaravelProjectSources = [];
    }
}

// On a driver ("pgsql\n---\nbody"), the tables besides users after the up() body: each column
// "name type(size)" with "?" where nullable, "=default" and "#comment", then its keys and indexes,
// and the messages' texts.
function LaravelTestAltered(text) {
    var said = LaravelTestOnDriver(text).replace(/^[^|]*/, "");
    var tables = LaravelTestLastTables;
    return tables.order.filter(function(name) { return name != "users"; }).map(function(name) {
        var table = tables.byName[name];
        return name + "(" + table.columns.map(function(c) {
            return c.name + " " + c.type + (c.length !== undefined ? "(" + c.length + ")" : "") + (c.nullable ? "?" : "") +
                   (c.defaultValue !== undefined ? "=" + c.defaultValue : "") + (c.comment !== undefined ? "#" + c.comment : "");
        }).concat(table.keys.map(function(k) { return "key " + k.columns.join(",") + ">" + k.table + "(" + (k.references || []).join(",") + ")"; }),
                  table.indexes.map(function(x) { return "index " + x.columns.join(","); })).join(", ") + ")";
    }).join(" ") + (said.length > 0 ? " " + said + ": " + LaravelTestMessages.map(function(m) {
        return m.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php\)$/g, "");
    }).join(" / ") : "");
}

// A table for the raw ALTER TABLE cases: a column with a key and an index, one with a default, one
// not null.
var LaravelTestAlteredTable =
    "DB::statement('CREATE TABLE t (id int, a int NOT NULL, b int DEFAULT 3, c varchar(9) NOT NULL, d int, " +
    "FOREIGN KEY (a) REFERENCES users (id))');\nSchema::table('t', fn (Blueprint $x) => $x->index('a'));\n";

// Raw foreign keys without a name, dropped by PostgreSQL's name for them (posts_user_id_fkey) on a
// PostgreSQL connection, else only by Laravel's; a Blueprint's key has Laravel's name there too.
var LaravelTestUnnamedKeys =
    "DB::statement('CREATE TABLE posts (id integer PRIMARY KEY, user_id integer REFERENCES users (id), editor_id integer, " +
    "FOREIGN KEY (editor_id) REFERENCES users (id))');\n" +
    "Schema::table('posts', fn (Blueprint $t) => $t->foreignId('owner_id')->constrained('users'));\n" +
    "Schema::table('posts', fn (Blueprint $t) => $t->renameColumn('editor_id', 'reviser_id'));\n" +
    "DB::statement('ALTER TABLE posts DROP CONSTRAINT posts_user_id_fkey');\n" +
    "DB::statement('ALTER TABLE posts DROP CONSTRAINT IF EXISTS posts_editor_id_fkey, DROP CONSTRAINT posts_owner_id_fkey');";

// A raw key without a name dropped by a Blueprint's dropForeign() of PostgreSQL's name for it, which
// sends the same DROP CONSTRAINT: on a PostgreSQL connection alone.
var LaravelTestBlueprintDropsUnnamed =
    "DB::statement('CREATE TABLE orders (id integer PRIMARY KEY, user_id integer REFERENCES users (id), FOREIGN KEY (id) REFERENCES users (id))');\n" +
    "Schema::table('orders', function (Blueprint $t) {\n    $t->dropForeign('orders_user_id_fkey');\n    $t->dropForeign('orders_id_foreign');\n});";

// The tables after the up() body where config/database.php's default is the first part, .env the
// second and .env.example the third ("-" for a file that is not there), of connections mysql and
// pgsql of those drivers: a raw key PostgreSQL named dropped by that name, a table created on
// the pgsql connection.
function LaravelTestEnvironment(text) {
    var parts = text.split("\n---\n");
    var files = { "/p/.env": parts[1], "/p/.env.example": parts[2] };
    var read = FileTools.TryReadTextFile;
    FileTools.TryReadTextFile = function(path) {
        return files[path] !== undefined && files[path] != "-" ? { "text": files[path], "failure": "" } : { "text": "", "failure": "missing" };
    };
    LaravelProjectSources = [{ "path": "/p/config/database.php", "statements": [
        "return ['default' => " + parts[0] + ", 'connections' => ['mysql' => ['driver' => 'mysql'], 'pgsql' => ['driver' => 'pgsql']]];"] }];
    try {
        LaravelProjectEnvironment = LaravelReadEnvironment("/p");
        return LaravelTestUp(LaravelTestBlueprintDropsUnnamed + "\nSchema::connection('pgsql')->create('logs', fn (Blueprint $t) => $t->id());");
    } finally {
        FileTools.TryReadTextFile = read;
        LaravelProjectSources = [];
        LaravelProjectEnvironment = ImportMap();
    }
}

// The tables after the up() of an anonymous migration class M whose parents, written after it
// and each "---" as anonymous classes, are the project's classes Base1, Base2 and so on, and its
// messages.
function LaravelTestInherited(text) {
    LaravelTestMessages = [];
    var tables = LaravelTestTables();
    var parts = text.split("\n---\n"), classes = ImportMap();
    var cls = LaravelClassInStatements([parts[0]]);
    cls.name = cls.fullName = "M";
    for (var p = 1; p < parts.length; ++p) {
        var base = LaravelClassInStatements([parts[p]]);
        base.name = base.fullName = "Base" + p;
        base.source = { "path": "b" + p + ".php", "namespace": "", "uses": [] };
        classes[base.name] = base;
        (p == 1 ? cls : classes["Base" + (p - 1)]).parent = base.name;
    }
    LaravelReadMigration(tables, cls.methods.up.body, { "source": { "path": "m.php", "namespace": "", "uses": [] },
                                                        "models": { "byClass": ImportMap() }, "cls": cls, "classes": classes, "upName": "up" });
    return tables.order.map(function(name) {
        return name + "(" + tables.byName[name].columns.map(function(c) { return c.name; }).join(", ") + ")";
    }).join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

// The tables after the up() of an anonymous migration class (after "---"), its messages and the
// entities counted as left out, where a migration runs at most the number of method calls and loop
// passes written before "---".
function LaravelTestRuns(text) {
    var runs = LaravelMigrationRuns;
    LaravelMigrationRuns = Number(text.split("\n---\n")[0]);
    ImportReport = { "warnings": 0, "leftOut": {} };
    try {
        var said = LaravelTestClass(text.split("\n---\n")[1]).replace(/ \| \d+ message\(s\)$/, "");
        return said + LaravelTestMessages.map(function(text) {
            return " / " + text.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php(:\d+)?\)$/g, "");
        }).join("") + (ImportReport.leftOut.entity ? " / left out " + ImportCount(ImportReport.leftOut.entity, "entity") : "");
    } finally {
        LaravelMigrationRuns = runs;
    }
}

// The columns of the up() body where the project runs the Laravel version written before "---".
function LaravelTestOnLaravel(text) {
    LaravelFrameworkMajor = Number(text.split("\n---\n")[0]);
    try {
        return LaravelTestUpColumns(text.split("\n---\n")[1]);
    } finally {
        LaravelFrameworkMajor = null;
    }
}

// The Laravel version LaravelRequiredMajor() reads of a composer.lock and a composer.json, written
// apart by "---" ("-" for a file that is not there).
function LaravelTestRequired(text) {
    var files = { "/p/composer.lock": text.split("\n---\n")[0], "/p/composer.json": text.split("\n---\n")[1] };
    var read = FileTools.TryReadTextFile;
    FileTools.TryReadTextFile = function(path) {
        return files[path] && files[path] != "-" ? { "text": files[path], "failure": "" } : { "text": "", "failure": "missing" };
    };
    LaravelTestMessages = [];
    try {
        return String(LaravelRequiredMajor("/p")) + (LaravelTestMessages.length > 0 ? ": " + LaravelTestMessages.join(" / ") : "");
    } finally {
        FileTools.TryReadTextFile = read;
    }
}

// The engine's own words for a text JSON.parse refuses.
function LaravelTestJsonFailure(text) {
    try {
        JSON.parse(text);
    } catch (e) {
        return String(e.message || e);
    }
    return "";
}

// The reads of a column's name per column of one create of N string columns (written before "/")
// against those of M (after it): "linear" where the reads per column do not grow with the table.
function LaravelTestColumnReads(text) {
    var reads = 0, made = LaravelNewColumn;
    LaravelNewColumn = function(name, type) {
        var column = made(name, type), held = column.name;
        Object.defineProperty(column, "name", { "get": function() { ++reads; return held; },
                                                "set": function(v) { held = v; }, "enumerable": true });
        return column;
    };
    try {
        var perColumn = text.split("/").map(function(count) {
            var columns = [];
            for (var i = 0; i < Number(count); ++i)
                columns.push("    $table->string('c" + i + "');");
            reads = 0;
            LaravelTestUp("Schema::create('wide', function (Blueprint $table) {\n" + columns.join("\n") + "\n});");
            return reads / Number(count);
        });
    } finally {
        LaravelNewColumn = made;
    }
    return perColumn[1] <= perColumn[0] * 1.5 ? "linear" : "reads per column " + perColumn.join(" then ");
}

var LaravelTestOnPostgres = "users(id bigInteger, email string) orders(id integer, user_id integer) logs(id bigInteger)";
var LaravelTestOnMysql = "users(id bigInteger, email string) orders(id integer, user_id integer, key user_id>users) | 1 message(s)";

// The tables an up() of the text makes, in a migration whose a() and b() create ta and tb and whose
// mk($n) creates $n and returns the migration, and whether a message was told.
function LaravelTestUnread(up) {
    return LaravelTestClass("return new class extends Migration {\n" +
                            "    private function a() { Schema::create('ta', fn (Blueprint $t) => $t->id()); return true; }\n" +
                            "    private function b() { Schema::create('tb', fn (Blueprint $t) => $t->id()); return true; }\n" +
                            "    private function mk($n) { Schema::create($n, fn (Blueprint $t) => $t->id()); return $this; }\n" +
                            "    public function up(): void {\n        " + up + "\n    }\n};").replace(/^users\(id, email\) ?/, "");
}

// As LaravelTestClass, with the messages' texts.
function LaravelTestUpSaidClass(text) {
    return LaravelTestClass(text) + (LaravelTestMessages.length > 0 ? ": " + LaravelTestMessages.map(function(said) {
        return said.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php\)$/g, "");
    }).join(" / ") : "");
}

var cases = [
    // The default connection env('DB_CONNECTION', ...) names: the project's .env, else its
    // .env.example (which Laravel's installer copies to .env), else the fallback; quotes, export and
    // comments as Laravel's dotenv reads them; a default written as a literal is that literal.
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nAPP_NAME=x\nDB_CONNECTION=pgsql\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n-\n---\n# local\nexport DB_CONNECTION = \"pgsql\" # docker", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env(\"DB_CONNECTION\")\n---\nDB_CONNECTION='pgsql'\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nAPP_NAME=x\n# DB_CONNECTION=pgsql\n---\nDB_CONNECTION=pgsql", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n-\n---\n-", LaravelTestOnMysql],
    // phpdotenv's reading: ${NAME} of a line before (not in single quotes, nor of no line), a # ending
    // a bare value anywhere.
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nOTHER=pgsql\nDB_CONNECTION=${OTHER}\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nA=pg\nDB_CONNECTION=\"${A}sql\" # x\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nOTHER=pgsql\nDB_CONNECTION='${OTHER}'\n---\n-", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'pgsql')\n---\nDB_CONNECTION=${MISSING}\nMISSING=pgsql\n---\n-", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nDB_CONNECTION=pgsql#x\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nDB_CONNECTION=pgsql\t#x\n---\n-", LaravelTestOnPostgres],
    [LaravelTestEnvironment, "'mysql'\n---\nDB_CONNECTION=pgsql\n---\n-", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'pgsql')\n---\nDB_CONNECTION=mysql\n---\n-", LaravelTestOnMysql],
    // A value in double quotes goes on over the lines up to its closing quote, as phpdotenv joins them
    // (its lines are no assignments); one never closed sets nothing.
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nDB_CONNECTION=pgsql\nKEY=\"-----BEGIN\r\nDB_CONNECTION=mysql\nend\\\"\n\"\n---\n-",
     LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\nKEY=\"abc\nDB_CONNECTION=pgsql\n---\n-", LaravelTestOnMysql],
    // A comment holding `="` opens a multi-line value as an assignment does: phpdotenv drops the
    // lines up to the one that closes it as one comment, and all the rest where none does.
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n# NOTE=\"start\nDB_CONNECTION=pgsql\n\"\nOTHER=1\n---\n-", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n  # say it=\"x\nDB_CONNECTION=pgsql\n---\n-", LaravelTestOnMysql],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n# NOTE=\"one line\"\n#x=\"\nend\"\nDB_CONNECTION=pgsql\n---\n-", LaravelTestOnPostgres],
    // Lines end with CR, LF or both; a million empty lines are passed over, not split.
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'mysql')\n---\n" + new Array(1000001).join("\n") + "APP=x\r\tDB_CONNECTION = pgsql\r\nAPP=y\n---\n-",
     LaravelTestOnPostgres],
    [LaravelTestEnvironment, "env('DB_CONNECTION', 'pgsql')\n---\nAPP=x\rDB_CONNECTION=mysql # local\r\n---\n-", LaravelTestOnMysql],
    // Schema::connection() on the default connection builds the schema; on another it is left out.
    [LaravelTestUpIndexes, LaravelTestAudits, "users(id bigInteger, email string) audits(id bigInteger, user_type string[255], user_id bigInteger); audits(user_id,user_type)"],
    [LaravelTestUp, "Schema::connection(null)->table('users', fn (Blueprint $t) => $t->dropColumn('email'));\n" +
                    "Schema::connection('archive')->create('logs', fn (Blueprint $t) => $t->id());\n" +
                    "Schema::connection(config('database.default'))->drop('users');",
     " | 1 message(s)"],
    // config() reads the root's config/ folder, as Laravel's config_path() is, where a module's
    // file of the name comes first; another folder's where the root has none; a file put in the
    // list's place of the one read is read.
    [LaravelTestConfigRoot, "app/Modules/Blog/config module_posts\nconfig app_posts\n---\nSchema::create(config('tables.name'), fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) app_posts(id bigInteger)"],
    [LaravelTestConfigRoot, "app/Modules/Blog/config module_posts\nsrc/config other_posts\n---\nSchema::create(config('tables.name'), fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) module_posts(id bigInteger)"],
    [LaravelTestConfigRoot, "config app_posts\n---\nSchema::create(config('tables.name'), fn (Blueprint $t) => $t->id());\n---\n0 new_posts",
     "users(id bigInteger, email string) app_posts(id bigInteger) then users(id bigInteger, email string) new_posts(id bigInteger)"],
    [LaravelTestConfigured, "['connection' => 'archive', 'table' => 'audit_log']\n---\n" + LaravelTestAudits,
     "users(id bigInteger, email string) | 1 message(s); "],
    [LaravelTestConfigured, "['connection' => env('AUDIT_CONNECTION', 'mysql'), 'table' => 'audit_log']\n---\n" + LaravelTestAudits,
     "users(id bigInteger, email string) audit_log(id bigInteger, user_type string[255], user_id bigInteger); audit_log(user_id,user_type)"],
    [LaravelTestConfigured, "['connection' => 'mysql']\n---\nSchema::connection('archive')->drop('users');\n" +
                            "Schema::connection('mysql')->create(config('audit.drivers.database.table', 'audits'), fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) audits(id bigInteger) | 1 message(s); "],
    // The default named without its name: no argument, the default's getter, the same env() as
    // the configuration's, the migration's own connection (none declared); another env() default is
    // another connection.
    [LaravelTestConfigured, "['connection' => 'mysql']\n---\n" +
                            "Schema::connection()->create('a', fn (Blueprint $t) => $t->id());\n" +
                            "Schema::connection(DB::getDefaultConnection())->create('b', fn (Blueprint $t) => $t->id());\n" +
                            "Schema::connection(env('DB_CONNECTION', 'mysql'))->create('c', fn (Blueprint $t) => $t->id());\n" +
                            "Schema::connection(env('DB_CONNECTION', 'archive'))->create('d', fn (Blueprint $t) => $t->id());\n" +
                            "Schema::connection($this->connection)->create('e', fn (Blueprint $t) => $t->id());\n" +
                            "Schema::connection($this->getConnection())->create('f', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger) e(id bigInteger) f(id bigInteger) | 1 message(s); "],
    // A raw statement on DB::connection() follows the same rule: another connection's is left out,
    // told where it may change the schema.
    [LaravelTestConfigured, "['connection' => 'mysql']\n---\n" +
                            "DB::connection('mysql')->statement('CREATE TABLE a (id int)');\n" +
                            "DB::connection(config('database.default'))->statement('ALTER TABLE users ADD z int');\n" +
                            "DB::connection($this->getConnection())->unprepared('CREATE TABLE b (id int)');\n" +
                            "DB::connection('archive')->statement('ALTER TABLE users ADD y int');\n" +
                            "DB::connection('archive')->statement('DELETE FROM users');\n" +
                            "DB::connection('archive')->table('users')->delete();",
     "users(id bigInteger, email string, z integer) a(id integer) b(id integer) | 1 message(s); "],
    // The connection a migration class declares is its own: null is the default, another name is
    // left out.
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    protected $connection = null;\n" +
     "    public function up(): void { Schema::connection($this->getConnection())->create('logs', fn (Blueprint $t) => $t->id()); }\n" +
     "};",
     "users(id, email) logs(id)"],
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    protected $connection = 'archive';\n" +
     "    public function up(): void { Schema::connection($this->getConnection())->create('logs', fn (Blueprint $t) => $t->id()); }\n" +
     "};",
     "users(id, email) | 1 message(s)"],

    // A property the constructor sets once to the default connection's driver (DB::getDriverName(),
    // Schema::getConnection()->getDriverName()) is read by conditions as the driver is, also within
    // && and in a Blueprint closure; another connection's driver, a property another statement
    // writes (a method, a branch of the constructor, a reference taken) or the constructor's
    // literal stays undecided, its first branch read.
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName();", "users(id, email) other(id, sqlite_only)"],
    [LaravelTestDriverProperty, "$this->driverName = Schema::getConnection()->getDriverName();", "users(id, email) other(id, sqlite_only)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::connection('legacy')->getDriverName();", "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = 'sqlite';", "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); if ($legacy) { $this->driverName = 'pgsql'; }",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); }\n    public function down(): void { $this->driverName .= '';",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); }\n    private function keep() { $held = &$this->driverName;",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); }\n    private function test() { return $this->driverName === 'x' && $a;",
     "users(id, email) other(id, sqlite_only)"],
    // A list assigned to, a foreach's value and a property of a computed name write it too.
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); [$this->driverName] = ['pgsql'];",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); list('a' => $this->driverName) = $given;",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); foreach (['pgsql'] as $this->driverName) {}",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); foreach ($all as $key => $this->driverName) {}",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],
    [LaravelTestDriverProperty, "$this->driverName = DB::getDriverName(); $this->{'driverName'} = 'pgsql';",
     "users(id, email) pg(id, sqlite_only) | 2 message(s)"],

    // The driver is SQLite's; the schema tests read the tables built so far; the rest is undecided.
    [LaravelTestCondition, "DB::getDriverName() === 'sqlite'", "true"],
    [LaravelTestCondition, "DB::getDriverName() !== 'sqlite' // @phpstan-ignore-line", "false"],
    [LaravelTestCondition, "DB::getDriverName() === 'mysql' || DB::getDriverName() === 'mariadb'", "false"],
    [LaravelTestCondition, "DB::connection()->getDriverName() == \"sqlite\" and Schema::hasTable('users')", "true"],
    // Every way to the default connection's driver reads SQLite's; another connection's driver, a
    // connection the import does not hold, or a configuration key the project does not give, is
    // not decided.
    [LaravelTestCondition, "\\DB::getDriverName() == 'sqlite' && DB::connection(null)->getDriverName() !== 'mysql'", "true"],
    [LaravelTestCondition, "DB::connection(config('database.default'))->getDriverName() == 'sqlite'", "true"],
    [LaravelTestCondition, "Schema::connection(null)->getConnection()->getDriverName() == 'pgsql' or Schema::getConnection()->getDriverName() == 'mysql'", "false"],
    [LaravelTestCondition, "DB::connection('legacy')->getDriverName() == 'sqlite'", "null"],
    [LaravelTestCondition, "$connection->getDriverName() == 'sqlite'", "null"],
    [LaravelTestCondition, "config('database.default') === 'sqlite'", "null"],
    [LaravelTestCondition, "!Schema::hasTable('posts') && Schema::hasColumn('users', 'email')", "true"],
    [LaravelTestCondition, "Schema::hasColumns('users', ['email', 'name'])", "false"],
    [LaravelTestCondition, "Schema::hasIndex('users', 'users_email_unique') && Schema::hasIndex('users', ['id', 'email'])", "true"],
    [LaravelTestCondition, "Schema::hasIndex('users', 'users_name_fulltext')", "false"],
    // The tests in any letter case, as PHP calls them.
    [LaravelTestCondition, "Schema::HASTABLE('users') && \\Schema::hascolumn('users', 'email') && !SCHEMA::HasColumns('users', ['nick'])", "true"],
    [LaravelTestCondition, "$teams || config('permission.testing')", "null"],
    [LaravelTestCondition, "$teams && DB::getDriverName() === 'pgsql'", "false"],
    [LaravelTestCondition, "License::isCommunity() || (DB::getDriverName() === 'sqlite')", "true"],
    [LaravelTestCondition, "Schema::hasTable($name)", "null"],
    [LaravelTestCondition, "Schema::hasColumn('users', $column) || Schema::hasColumns('users', ['email', $column])", "null"],
    // A column or index name the import cannot read leaves the test undecided, with "!" too; a column
    // read that is missing decides hasColumns.
    [LaravelTestCondition, "Schema::hasColumns('users', ['email', $column])", "null"],
    [LaravelTestCondition, "!Schema::hasColumns('users', ['email', $column])", "null"],
    [LaravelTestCondition, "Schema::hasColumns('users', $columns)", "null"],
    [LaravelTestCondition, "Schema::hasColumns('users', ['nick', $column])", "false"],
    [LaravelTestCondition, "Schema::hasIndex('users', $name)", "null"],
    [LaravelTestCondition, "!Schema::hasIndex('users', $name)", "null"],
    [LaravelTestCondition, "Schema::hasIndex('users', ['id', $column])", "null"],
    [LaravelTestCondition, "$name === 'accounts' || $this->name == 'x'", "null"],
    // A property, method or item of a variable is an operand the tests do not decide, the others
    // still decide the whole.
    [LaravelTestCondition, "$this->enabled() && Schema::hasTable('posts')", "false"],
    [LaravelTestCondition, "$items['posts'] || DB::getDriverName() === 'sqlite'", "true"],
    [LaravelTestCondition, "$table->hasIndex('x') || (DB::getDriverName() === 'sqlite')", "true"],
    // An up() through branches, early returns, arrow functions, closures of other calls and the
    // statements that follow a block in a Blueprint closure.
    [LaravelTestUp,
     "Schema::create('posts', static function (Blueprint $table): void {\n" +
     "    $table->id();\n" +
     "    if (DB::getDriverName() === 'sqlite') { $table->index('title'); } else { $table->fullText('title'); }\n" +
     "    $table->string('title', (2 ** 5) - 2);\n" +
     "    $table->foreignId('user_id')->constrained(table: 'users')->cascadeOnDelete();\n" +
     "});\n" +
     "if (Schema::hasTable('posts')) {\n    return;\n}\n" +
     "Schema::create('never', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) posts(id bigInteger, title string[30], user_id bigInteger, key user_id>users cascade)"],
    [LaravelTestUp,
     "Schema::withoutForeignKeyConstraints(static function (): void {\n" +
     "    Schema::table('users', static function (Blueprint $table): void {\n" +
     "        Schema::withoutForeignKeyConstraints(static function () use ($table): void { $table->dropColumn('email'); });\n" +
     "        $table->ulid('public_id')->nullable();\n" +
     "    });\n" +
     "});\n" +
     "Schema::table('users', static function (): void { DB::table('users')->update(['a' => 1]); });\n" +
     "Schema::table('users', fn (Blueprint $table) => $table->rename('members'));",
     "members(id bigInteger, public_id char[26])"],
    // Raw CREATE and ALTER TABLE statements are read as the Blueprint calls they stand for; other
    // statements that change the schema are left out with a warning, data statements silently.
    [LaravelTestUp,
     "DB::statement(\"CREATE TABLE `items` (`id` bigint unsigned NOT NULL AUTO_INCREMENT, `user_id` bigint unsigned NOT NULL,\n" +
     "  `code` varchar(20) NOT NULL, PRIMARY KEY (`id`), UNIQUE KEY `items_code_unique` (`code`),\n" +
     "  CONSTRAINT `items_user_id_foreign` FOREIGN KEY (`user_id`) REFERENCES `users` (`id`) ON DELETE CASCADE) ENGINE=InnoDB\");\n" +
     "DB::statement('ALTER TABLE users ADD COLUMN nick varchar(30) NULL, DROP COLUMN email');\n" +
     "DB::connection('other')->statement('UPDATE users SET nick = 1');\n" +
     "DB::unprepared('CREATE INDEX users_nick ON users (nick)');",
     "users(id bigInteger, nick string[30]) items(id bigInteger, user_id bigInteger, code string[20], key user_id>users cascade) | 1 message(s)"],
    [LaravelTestUp, "DB::statement('CREATE TABLE \"notes\" (\"id\" integer primary key autoincrement not null, \"user_id\" integer references \"users\" (\"id\") on delete set null)');\n" +
                    "DB::statement('DROP TABLE users');",
     "notes(id integer, user_id integer, key user_id>users set null)"],
    // A raw statement in double quotes reads PHP's escapes: its line ends, tabs, bytes and code points
    // (one unprepared text of two statements makes both tables).
    [LaravelTestUpSaid,
     "DB::statement(\"CREATE TABLE notes (id int,\\n body_text int,\\r\\n\\tmemo_\\x69d int, x\\101 int)\");\n" +
     "DB::unprepared(\"CREATE TABLE memos (id int);\\nCREATE TABLE tags (id int, \\\"n\\u{e9}\\303\\251\\\" int)\");",
     "users(id bigInteger, email string) notes(id integer, body_text integer, memo_id integer, xA integer) memos(id integer) " +
     "tags(id integer, n\u00e9\u00e9 integer)"],
    // On PostgreSQL a dollar quote ($$...$$, $tag$...$tag$) is a string, whose ";" and "'" split
    // nothing, a backslash ends no quote but in E'...', and "#" is an operator; MySQL has none of
    // these ($$b a name, a backslash an escape). One text of a function and a table: the function
    // told, the table made.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::unprepared('CREATE FUNCTION f() RETURNS trigger AS $$ BEGIN RAISE NOTICE \\'it\\'\\'s\\'; RETURN NEW; END; $$ LANGUAGE plpgsql;\n" +
     "CREATE TABLE notes (id int)');\n" +
     "DB::statement('CREATE TABLE t (id int, note text DEFAULT $d$it\\'s; x$d$, b int)');\n" +
     "DB::statement('CREATE TABLE q (id int, note text DEFAULT \\'a\\\\\\', b int)');\n" +
     "DB::statement('CREATE TABLE h (id int, flags int CHECK (flags # 1 > 0), b int)');",
     "users(id bigInteger, email string) notes(id integer) t(id integer, note text, b integer) q(id integer, note text, b integer) " +
     "h(id integer, flags integer, b integer) | 1 message(s)"],
    // A default in any of PostgreSQL's quotes is read as PostgreSQL reads it.
    [LaravelTestAltered, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE t (a text DEFAULT $d$it\\'s; x$d$, b text DEFAULT $$$$, c text DEFAULT E\\'it\\\\\\'s\\', d text DEFAULT \\'a\\\\\\')');",
     "t(a text?=it's; x, b text?=, c text?=it's, d text?=a\\)"],
    [LaravelTestOnDriver, "mysql\n---\n" +
     "DB::unprepared('CREATE TABLE a (id int, $$b int); CREATE TABLE c ($$d int)');\n" +
     "DB::statement('CREATE TABLE q (id int, note text DEFAULT \\'a\\\\\\', b\\', b int)');",
     "users(id bigInteger, email string) a(id integer, $$b integer) c($$d integer) q(id integer, note text, b integer)"],
    // A raw ALTER TABLE's column changes, as each engine makes them: RENAME [COLUMN] keeps the
    // column's keys, indexes and comment; MySQL's CHANGE (a rename too) and MODIFY give the whole
    // column anew; ALTER [COLUMN] sets or drops a default, PostgreSQL's a null or a type (the
    // default, null and comment kept); SQLite's RENAME TO renames the table. A change not read is
    // told once per statement, settings of storage and visibility not at all.
    [LaravelTestAltered, "mysql\n---\n" + LaravelTestAlteredTable + "DB::statement(\"ALTER TABLE t MODIFY a int NOT NULL COMMENT 'ca'\");\n" +
     "DB::statement('ALTER TABLE t RENAME COLUMN a TO a2, CHANGE b b2 bigint NOT NULL, MODIFY COLUMN c varchar(20)');\n" +
     "DB::statement('ALTER TABLE t ALTER COLUMN b2 SET DEFAULT 5, ALTER d SET DEFAULT \\'x\\'\\'y\\'');\n" +
     "DB::statement('ALTER TABLE t ALTER d DROP DEFAULT, ALTER COLUMN d SET INVISIBLE, RENAME INDEX t_a TO t_a2');",
     "t(id integer?, a2 integer#ca, b2 bigInteger=5, c string(20)?, d integer?, key a2>users(id), index a2) | 1 message(s): " +
     "the raw SQL statement (ALTER TABLE t ALTER d DROP DEFAULT, ALTER COLUMN d SET INVISIBLE, RENAME INDEX t) changes its " +
     "table in a way the import does not read (RENAME INDEX t_a TO t_a2): that change is left out"],
    [LaravelTestAltered, "pgsql\n---\n" + LaravelTestAlteredTable + "DB::statement(\"COMMENT ON COLUMN t.a IS 'ca'\");\n" +
     "DB::statement('ALTER TABLE t RENAME a TO a2');\nDB::statement('ALTER TABLE t RENAME COLUMN \"b\" TO B2');\n" +
     "DB::statement('ALTER TABLE t ALTER b2 TYPE bigint, ALTER COLUMN a2 DROP NOT NULL, ALTER b2 SET NOT NULL, ALTER b2 DROP DEFAULT');\n" +
     "DB::statement('ALTER TABLE t ALTER COLUMN c SET DATA TYPE varchar(40) USING c::varchar, ALTER d SET STATISTICS 100, " +
     "ALTER c SET DEFAULT \\'n\\'::character varying');\n" +
     "DB::statement('ALTER TABLE t ALTER d SET DEFAULT nextval(\\'s\\'), ALTER d ADD GENERATED ALWAYS AS IDENTITY');",
     "t(id integer?, a2 integer?#ca, b2 bigInteger, c string(40)=n, d integer?, key a2>users(id), index a2) | 1 message(s): " +
     "the raw SQL statement (ALTER TABLE t ALTER d SET DEFAULT nextval('s'), ALTER d ADD GENERATED ALWAYS AS ) changes its " +
     "table in a way the import does not read (ALTER d SET DEFAULT nextval('s'), ALTER d ADD GENERATED ALWAYS AS IDENTITY): that " +
     "change is left out"],
    // MODIFY and CHANGE keep the column's unique and primary keys (its primary key's column not
    // null), as MySQL keeps them.
    [function(text) {
        var said = LaravelTestUpUniques(text);
        return said + "; primary " + LaravelTestLastTables.byName.x.columns.filter(function(c) { return c.primary; }).map(function(c) {
            return c.name + (c.nullable ? "?" : "") + (c.autoIncrement ? " auto" : "");
        }).join(" ");
     },
     "DB::statement('CREATE TABLE x (id int PRIMARY KEY AUTO_INCREMENT, code varchar(5) UNIQUE, n int)');\n" +
     "DB::statement('ALTER TABLE x MODIFY code varchar(9), MODIFY id bigint, CHANGE code code2 varchar(9), CHANGE n n2 int UNIQUE');",
     "users(id bigInteger, email string) x(id bigInteger, code2 string[9], n2 integer); users(email) x.code2 x.n2; primary id"],
    // The foreign keys to a renamed column follow it (a Blueprint's renameColumn() too, and a
    // table's key to itself), as every engine has them follow.
    [LaravelTestAltered, "mysql\n---\n" +
     "DB::statement('CREATE TABLE p (id int, uid bigint REFERENCES users (id), pid int, e varchar(9), FOREIGN KEY (pid) REFERENCES p (id), " +
     "FOREIGN KEY (e) REFERENCES users (email))');\n" +
     "Schema::table('users', fn (Blueprint $x) => $x->renameColumn('id', 'uid'));\nDB::statement('ALTER TABLE p RENAME COLUMN id TO pk');\n" +
     "DB::statement('ALTER TABLE users CHANGE email mail varchar(100)');",
     "p(pk integer?, uid bigInteger?, pid integer?, e string(9)?, key uid>users(uid), key pid>p(pk), key e>users(mail))"],
    [LaravelTestAltered, "sqlite\n---\n" + LaravelTestAlteredTable +
     "DB::statement('ALTER TABLE t RENAME COLUMN a TO a2');\nDB::statement('ALTER TABLE t RENAME a2 TO a3');\n" +
     "DB::statement('ALTER TABLE t RENAME TO t2');",
     "t2(id integer?, a3 integer, b integer?=3, c string(9), d integer?, key a3>users(id), index a3)"],
    // A DROP TABLE of several tables (MySQL's and PostgreSQL's) drops each.
    [LaravelTestUp,
     "foreach (['a', 'b', 'c'] as $n) { Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "DB::statement('DROP TABLE IF EXISTS a, \"public\".\"b\" CASCADE');",
     "users(id bigInteger, email string) c(id bigInteger)"],
    // Schema::dropColumns() drops the columns named (a list or one); whenTableHasColumn() and
    // whenTableDoesntHaveColumn() change the table where the column is there or not (a table not
    // there has none), one on a column not read reads its closure, with a message; after('column',
    // closure) adds the closure's columns, one after the other from that column on.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->string('a');\n    $t->string('b');\n    $t->string('c');\n" +
     "    $t->foreignId('user_id')->constrained();\n});\n" +
     "Schema::dropColumns('posts', ['a', 'USER_ID']);\nSchema::dropColumns('posts', 'b');\nSchema::dropColumns('missing', ['a']);\n" +
     "Schema::whenTableHasColumn('posts', 'c', function (Blueprint $table) { $table->string('has_c'); });\n" +
     "Schema::whenTableHasColumn('posts', 'a', function (Blueprint $table) { $table->string('has_a'); });\n" +
     "Schema::whenTableDoesntHaveColumn('posts', 'a', fn (Blueprint $table) => $table->string('lacks_a'));\n" +
     "Schema::whenTableDoesntHaveColumn(table: 'posts', column: 'C', callback: function (Blueprint $table) { $table->string('lacks_c'); });\n" +
     "Schema::whenTableHasColumn('posts', $column, function (Blueprint $table) { $table->string('undecided'); });\n" +
     "Schema::table('posts', function (Blueprint $table) {\n    $table->after('c', function (Blueprint $inner) {\n" +
     "        $inner->string('d');\n        $inner->foreignId('editor_id')->constrained('users');\n    });\n    $table->string('e')->after('d');\n});",
     "users(id bigInteger, email string) posts(id bigInteger, c string[255], d string[255], e string[255], editor_id bigInteger, has_c string[255], " +
     "lacks_a string[255], undecided string[255], key editor_id>users) | 1 message(s)"],
    // A generated column (storedAs, virtualAs and their JSON forms) is nullable unless nullable(false)
    // is called, before or after; Laravel 11's float(precision:), binary(length:), vector(dimensions:),
    // geography() and the default names of ipAddress() and macAddress().
    [LaravelTestUpColumns,
     "Schema::create('items', function (Blueprint $t) {\n    $t->integer('price');\n    $t->integer('doubled')->storedAs('price * 2');\n" +
     "    $t->integer('tripled')->virtualAs('price * 3')->nullable(false);\n    $t->integer('halved')->nullable(false)->storedAs('price / 2');\n" +
     "    $t->string('tag')->virtualAsJson('meta->tag');\n    $c = $t->integer('held');\n    $c->storedAs('price');\n" +
     "    $t->float('ratio', precision: 53);\n    $t->float('score', 6, 2);\n    $t->binary('hash', length: 32, fixed: true);\n    $t->binary('blob');\n" +
     "    $t->vector('embedding', dimensions: 1536);\n    $t->geography('location', subtype: 'point', srid: 4326);\n" +
     "    $t->ipAddress();\n    $t->macAddress('device_mac');\n});",
     "items(price integer, doubled integer?, tripled integer, halved integer, tag string(255)?, held integer?, ratio float(53), score float(6,2), " +
     "hash binary(32), blob binary, embedding vector(1536), location geography, ip_address ipAddress, device_mac macAddress); "],
    // An index and a unique key are named as given, else by Laravel's name for their columns; a
    // column's rename keeps the name its index had; renameIndex() gives an index or unique key the
    // new name, found by either.
    [LaravelTestUpColumns,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->string('Slug')->index();\n    $t->string('title')->index('posts_title');\n" +
     "    $t->string('code')->unique();\n    $t->string('path');\n    $t->unique(['title', 'path'], 'posts_title_path');\n    $t->unique(['code', 'path']);\n});\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->renameColumn('slug', 'handle');\n    $t->renameColumn('code', 'ref');\n" +
     "    $t->renameIndex('posts_title', 'posts_title_idx');\n    $t->renameIndex('posts_code_path_unique', 'posts_pair');\n" +
     "    $t->renameIndex(from: 'posts_code_unique', to: 'posts_ref_unique');\n    $t->index(['handle']);\n});",
     "posts(id bigInteger, handle string(255), title string(255), ref string(255), path string(255)); " +
     "posts_slug_index posts_title_idx posts_handle_index posts_title_path posts_pair posts_ref_unique"],
    // A foreach over a literal list (with keys), a closure held in a variable, and a change of a table
    // no migration creates, which makes the table with a warning.
    [LaravelTestUp,
     "foreach (['tags' => 'label', 'topics' => 'title'] as $name => $column) {\n" +
     "    Schema::create($name, function (Blueprint $table) use ($column) { $table->string($column, 40); });\n" +
     "}\n" +
     "$add = fn (Blueprint $table) => $table->char('code', 3);\n" +
     "Schema::table('tags', $add);\n" +
     "Schema::table('oauth_clients', $add);",
     "users(id bigInteger, email string) tags(label string[40], code char[3]) topics(title string[40]) oauth_clients(code char[3]) | 1 message(s)"],
    // A Schema call without closure and one on a computed name are left out with a warning each.
    [LaravelTestUp, "Schema::table('users', $undefined);\nSchema::create($tableNames['roles'], fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) | 2 message(s)"],
    // A class's constants, properties (a literal list, an item of an array), a closure its
    // constructor sets, and its own methods with their arguments bound, the Blueprint passed on.
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    private const TABLE = 'photos';\n" +
     "    protected $names = ['tags' => 'labels'];\n" +
     "    private $drop;\n" +
     "    public function __construct() { $this->drop = function (Blueprint $table) { $table->dropColumn('email'); }; }\n" +
     "    public function up(): void {\n" +
     "        Schema::create(self::TABLE, function (Blueprint $table) { $table->id(); $this->owner($table, 'owner_id'); });\n" +
     "        $this->make($this->names['tags'], 'title');\n" +
     "        Schema::table('users', $this->drop);\n" +
     "    }\n" +
     "    private function owner(Blueprint $blueprint, string $column) { $blueprint->foreignId($column); }\n" +
     "    private function make($name, $column = 'name') { Schema::create($name, fn (Blueprint $t) => $t->string($column)); }\n" +
     "};",
     "users(id) photos(id, owner_id) labels(title)"],
    // A schema test on the class's constants and variables given a literal: a column dropped only
    // where it is there, a table made only where it is not.
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    public const TABLE = 'users';\n" +
     "    private const COLUMN = 'email';\n" +
     "    public function up(): void {\n" +
     "        $missing = 'nick';\n" +
     "        if (Schema::hasColumn(self::TABLE, self::COLUMN)) { Schema::table(self::TABLE, fn (Blueprint $t) => $t->dropColumn(self::COLUMN)); }\n" +
     "        if (!Schema::hasColumns(static::TABLE, [$missing])) { Schema::table('users', fn (Blueprint $t) => $t->string($missing)); }\n" +
     "        if (Schema::hasColumn(self::TABLE, self::COLUMN)) { Schema::create('emails', fn (Blueprint $t) => $t->id()); }\n" +
     "    }\n" +
     "};",
     "users(id, nick)"],
    // A variable the import cannot read leaves the schema test undecided: its first branch is read,
    // with a message.
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    public function up(): void {\n" +
     "        $column = $this->column();\n" +
     "        if (Schema::hasColumns('users', ['email', $column])) { Schema::create('a', fn (Blueprint $t) => $t->id()); }\n" +
     "        else { Schema::create('b', fn (Blueprint $t) => $t->id()); }\n" +
     "        if (Schema::hasIndex('users', $column)) { Schema::create('c', fn (Blueprint $t) => $t->id()); }\n" +
     "        else { Schema::create('d', fn (Blueprint $t) => $t->id()); }\n" +
     "    }\n" +
     "};",
     "users(id, email) a(id) c(id) | 2 message(s)"],
    // A method of an object of a project class the migration's constructor sets runs as the
    // migration's own, the Blueprint passed on: a drop-if-exists helper drops the index named (a
    // list of columns by Laravel's name, is_array() decided on the value given) where it is there,
    // the test on the table's indexes read as holding, without a message.
    [LaravelTestHelper,
     "return new class extends Migration {\n    private Optimize $optimize;\n" +
     "    public function __construct() { $this->optimize = new Optimize(); }\n    public function up(): void {\n" +
     "        Schema::table('users', function (Blueprint $table) {\n" +
     "            $this->optimize->dropIndexIfExists($table, 'users_id_email_index');\n" +
     "            $this->optimize->addNick($table, 'nick');\n            $this->optimize->dropIndexIfExists($table, ['nick']);\n" +
     "            $this->other->dropIndexIfExists($table, 'x');\n        });\n    }\n};\n---\n" +
     "$h = new class {\n    public function dropIndexIfExists(Blueprint $table, string|array $indexName): void {\n" +
     "        $indexTableName = !is_array($indexName) ? $indexName : ($table->getTable() . '_' . implode('_', $indexName) . '_index');\n" +
     "        $indexes = collect(Schema::getIndexes($table->getTable()))->map(fn ($a) => $a['name'])->all();\n" +
     "        if (in_array($indexTableName, $indexes, true)) {\n            $table->dropIndex($indexTableName);\n        }\n    }\n" +
     "    public function addNick(Blueprint $t, $name) { $t->string($name)->index(); }\n};",
     "users(id, email, nick; )"],
    // The helper object reached from a method of the migration's own that up() calls, as from up().
    [LaravelTestHelper,
     "return new class extends Migration {\n    private Optimize $optimize;\n" +
     "    public function __construct() { $this->optimize = new Optimize(); }\n" +
     "    public function up(): void { $this->drop(); }\n    private function drop(): void {\n" +
     "        Schema::table('users', function (Blueprint $table) {\n" +
     "            $this->optimize->dropIndexIfExists($table, 'users_id_email_index');\n        });\n    }\n};\n---\n" +
     "$h = new class {\n    public function dropIndexIfExists(Blueprint $table, string $indexName): void {\n" +
     "        $table->dropIndex($indexName);\n    }\n};",
     "users(id, email; )"],
    // A helper made with constructor arguments: its constructor's parameters (promoted ones, and
    // those it stores in properties, defaults where none is given) hold for its methods; the
    // migration's variables given a literal are read into the arguments; each object keeps its own.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function up(): void {\n        $name = 'tags';\n" +
     "        $this->optimize = new Optimize($name, 'label');\n        $this->optimize->create();\n" +
     "        $this->other = new Optimize('notes');\n        $this->other->create();\n        $this->optimize->index();\n    }\n};\n---\n" +
     "$h = new class {\n    private string $column;\n" +
     "    public function __construct(private readonly string $table, string $column = 'body') { $this->column = $column; }\n" +
     "    public function create(): void {\n        Schema::create($this->table, function (Blueprint $t) {\n            $t->id();\n" +
     "            $t->string($this->column);\n        });\n    }\n" +
     "    public function index(): void { Schema::table($this->table, fn (Blueprint $t) => $t->index($this->column)); }\n};",
     "users(id, email; id,email) tags(id, label; label) notes(id, body; )"],
    // Objects held in a variable, made for one call, or made with their arguments spread from a list
    // are read alike; a call on a package's object (its class not in the project) is left out untold.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function up(): void {\n" +
     "        $local = new Optimize('local');\n        $local->create();\n        (new Optimize('wrapped', 'label'))->create();\n" +
     "        $args = ['spread', 'title'];\n        $this->s1 = new Optimize(...$args);\n        $this->s1->create();\n" +
     "        $s2 = new Optimize(...['table' => 'named']);\n        $s2->create();\n" +
     "        $v = new \\Vendor\\Package\\Maker('v');\n        $v->create();\n    }\n};\n---\n" +
     "$h = new class {\n    private string $column;\n" +
     "    public function __construct(private readonly string $table, string $column = 'body') { $this->column = $column; }\n" +
     "    public function create(): void {\n        Schema::create($this->table, function (Blueprint $t) {\n            $t->id();\n" +
     "            $t->string($this->column);\n        });\n    }\n};",
     "users(id, email; id,email) local(id, body; ) wrapped(id, label; ) spread(id, title; ) named(id, body; )"],
    // Calls on objects of classes not read (a console's output, a date, a model not among the files)
    // change no schema the walk sees: no message.
    [LaravelTestUpSaid,
     "$output = new Symfony\\Component\\Console\\Output\\ConsoleOutput();\n$output->writeLn('x');\n" +
     "$c = new \\Carbon\\Carbon();\n$c->addDay();\n(new \\Carbon\\Carbon())->addDay();\n" +
     "$u = new \\App\\Models\\User();\n$u->save();",
     "users(id bigInteger, email string)"],
    // A helper's constructor that calls its parent's (parent::__construct($table, ...)) or a method of
    // its own ($this->init($column)): the properties these set hold for the object's methods.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function up(): void {\n" +
     "        $this->optimize = new Optimize('tags');\n        $this->optimize->create();\n    }\n};\n---\n" +
     "$h = new class {\n    public function __construct(string $name) { parent::__construct($name, 'label'); }\n};\n---\n" +
     "$h = new class {\n    private string $column;\n" +
     "    public function __construct(protected string $table, string $column = 'body') { $this->init($column); }\n" +
     "    private function init(string $column): void { $this->column = $column; }\n" +
     "    public function create(): void {\n        Schema::create($this->table, function (Blueprint $t) {\n            $t->id();\n" +
     "            $t->string($this->column);\n        });\n    }\n};",
     "users(id, email; id,email) tags(id, label; )"],
    // A property a method of the migration's own sets holds for its caller after the call, also
    // from a method that calls itself (the recursion told); a method of the held object sets a property of its own
    // object; a static method of the migration still runs.
    [LaravelTestHelper,
     "return new class extends Migration {\n    private Optimize $optimize;\n" +
     "    public function up(): void {\n        $this->init();\n        $this->optimize->forget();\n" +
     "        self::posts();\n        Schema::table('users', function (Blueprint $table) {\n" +
     "            $this->optimize->dropIndexIfExists($table, 'users_id_email_index');\n        });\n    }\n" +
     "    private function init(): void { $this->optimize = new Optimize(); $this->init(); }\n" +
     "    private static function posts(): void { Schema::create('posts', fn (Blueprint $t) => $t->id()); }\n};\n---\n" +
     "$h = new class {\n    public function forget(): void { $this->optimize = null; }\n" +
     "    public function dropIndexIfExists(Blueprint $table, string $indexName): void {\n" +
     "        $table->dropIndex($indexName);\n    }\n};",
     "users(id, email; ) posts(id; ) | 1 message(s)"],
    // Each member of a property list, the first without a value; modifiers in any order, "var";
    // a member in a comment is none.
    [LaravelTestClass,
     "return new class extends Migration {\n" +
     "    public $withinTransaction, $people = 'people';\n" +
     "    /* protected $people = 'ghosts'; */\n" +
     "    protected ?string $clubs, $board = 'board', $roles;\n" +
     "    var $connection, $teams = 'teams';\n" +
     "    public function up(): void {\n" +
     "        Schema::create($this->people, fn (Blueprint $t) => $t->id());\n" +
     "        Schema::create($this->teams, fn (Blueprint $t) => $t->string('name'));\n" +
     "        Schema::create($this->board, fn (Blueprint $t) => $t->string('role'));\n" +
     "    }\n" +
     "};",
     "users(id, email) people(id) teams(name) board(role)"],
    // A variable a foreach gives decides a condition, also of a conditional expression; one not
    // decided gives its first value, with a message (one for all the loop's passes).
    [LaravelTestUpIndexes,
     "foreach (['users', 'posts'] as $name) {\n" +
     "    Schema::table($name, function (Blueprint $table) use ($name) {\n" +
     "        if ($name === 'posts') { $table->id(); }\n" +
     "        $table->uuid('uuid');\n" +
     "        $table->index($name === 'users' ? ['uuid'] : ['id', 'uuid']);\n" +
     "        $table->index($other ? ['uuid'] : ['id']);\n" +
     "    });\n" +
     "}",
     "users(id bigInteger, email string, uuid uuid) posts(id bigInteger, uuid uuid) | 2 message(s); users(uuid) users(uuid) posts(id,uuid) posts(uuid)"],
    // An index column given as DB::raw('column desc') is that column; one computed otherwise leaves
    // the index out with a warning, naming no column by its text.
    [LaravelTestUpIndexes,
     "Schema::create('albums', function (Blueprint $table) {\n" +
     "    $table->id();\n" +
     "    $table->unsignedBigInteger('_lft');\n" +
     "    $table->unsignedBigInteger('_rgt');\n" +
     "    $table->index([DB::raw('_lft asc'), DB::raw(\"`_rgt` DESC\")], 'albums__lft__rgt__index');\n" +
     "    $table->unique([$this->column(), '_lft']);\n" +
     "    $table->index(DB::raw('lower(title)'));\n" +
     "});",
     "users(id bigInteger, email string) albums(id bigInteger, _lft bigInteger, _rgt bigInteger) | 2 message(s); albums(_lft,_rgt)"],
    // float() and double() by the Laravel version the project runs: Laravel 8's total and places
    // (8 and 2 for float) where none is known, from Laravel 11 on float(column, precision = 53) and
    // double(column) alone; a named precision is one on any version.
    [LaravelTestUpColumns,
     "Schema::create('p', function (Blueprint $t) {\n    $t->float('a');\n    $t->float('b', 10, 4);\n    $t->float('c', precision: 24);\n" +
     "    $t->double('d');\n    $t->double('e', 12, 3);\n});",
     "p(a float(8,2), b float(10,4), c float(24), d double, e double(12,3)); "],
    [LaravelTestOnLaravel,
     "11\n---\nSchema::create('p', function (Blueprint $t) {\n    $t->float('a');\n    $t->float('b', 10, 4);\n    $t->float('c', precision: 24);\n" +
     "    $t->double('d');\n    $t->double('e', 12, 3);\n    $t->decimal('f');\n});",
     "p(a float(53), b float(10), c float(24), d double, e double, f decimal(8,2)); "],
    // The version: composer.lock's laravel/framework, else the lowest composer.json's constraint
    // allows; none where neither names it or a file is no JSON.
    [LaravelTestRequired, "{\"packages\": [{\"name\": \"laravel/pint\", \"version\": \"v1.2\"}, " +
                          "{\"name\": \"laravel/framework\", \"version\": \"v11.9.2\"}]}\n---\n{\"require\": {\"laravel/framework\": \"^10.0\"}}", "11"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"^11.0|^10.10\"}}", "10"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"~8.75\"}}", "8"],
    // A file that is not JSON, or whose packages or require is no list or object, is read as no
    // file, told once; one without them says nothing.
    [LaravelTestRequired, "{ not json\n---\n{\"require\": {\"laravel/framework\": \">=12.0 <13\"}}", "12: Warning: The file is not JSON (" +
     LaravelTestJsonFailure("{ not json") + "): the Laravel version it requires is not read, as without the file (/p/composer.lock)"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"^11.0\",}}", "null: Warning: The file is not JSON (" +
     LaravelTestJsonFailure("{\"a\": 1,}") + "): the Laravel version it requires is not read, as without the file (/p/composer.json)"],
    [LaravelTestRequired, "{\"packages\": {\"laravel/framework\": \"v10.1\"}}\n---\n{\"require\": [\"laravel/framework\"]}",
     "null: Warning: The file's packages is not a list of packages: the Laravel version it requires is not read, as without the file (/p/composer.lock) / " +
     "Warning: The file's require is not an object of packages and their constraints: the Laravel version it requires is not read, as without the file " +
     "(/p/composer.json)"],
    [LaravelTestRequired, "[]\n---\n\"laravel/framework\"", "null: Warning: The file is no JSON object: the Laravel version it requires is not read, " +
     "as without the file (/p/composer.lock) / Warning: The file is no JSON object: the Laravel version it requires is not read, as without the file (/p/composer.json)"],
    [LaravelTestRequired, "{\"packages-dev\": []}\n---\n{\"name\": \"a/b\", \"require\": {}}", "null"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"php\": \"^8.2\"}}", "null"],
    [LaravelTestRequired, "-\n---\n-", "null"],
    // The lowest version a constraint allows: none where its lower bound is open (<12, an
    // alternative of one); a range's lower end; an inline alias's version.
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"<12\"}}", "null"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"^11.0 || <= 10.5\"}}", "null"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"<13, >= 11.2\"}}", "11"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"10.0 - 12.0\"}}", "10"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"dev-master as 11.0\"}}", "11"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"11.x-dev\"}}", "11"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/framework\": \"dev-master\"}}", "null"],
    // A project of Illuminate's packages alone, or Lumen: illuminate/database's version, else
    // laravel/lumen-framework's, whose majors are Laravel's.
    [LaravelTestRequired, "{\"packages\": [{\"name\": \"laravel/lumen-framework\", \"version\": \"v10.0.3\"}, " +
                          "{\"name\": \"illuminate/database\", \"version\": \"v10.48.4\"}]}\n---\n-", "10"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"illuminate/database\": \"^11.0\", \"illuminate/events\": \"^11.0\"}}", "11"],
    [LaravelTestRequired, "-\n---\n{\"require\": {\"laravel/lumen-framework\": \"^10.0\"}}", "10"],
    [LaravelTestRequired, "{\"packages\": [{\"name\": \"illuminate/support\", \"version\": \"v9.0\"}]}\n---\n" +
                          "{\"require\": {\"illuminate/database\": \"^11.0\"}}", "11"],
    // Full-text and spatial indexes are indexes over their columns, as a database's FULLTEXT and
    // SPATIAL indexes are read, by the name given or Laravel's, which hasIndex() finds and
    // dropFullText() and dropSpatialIndex() drop; raw SQL's FULLTEXT and SPATIAL keys alike; a
    // rawIndex() of plain columns is an index of its name, one on an expression is left out, told.
    [LaravelTestUpColumns,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->string('title')->fullText();\n    $t->text('body');\n" +
     "    $t->point('place')->spatialIndex();\n    $t->fullText(['title', 'body']);\n    $t->fullText('body', 'posts_body_ft');\n" +
     "    $t->spatialIndex('place', 'posts_place_sp');\n    $t->rawIndex('title(20), `body` DESC', 'posts_raw');\n" +
     "    $t->rawIndex('lower(title)', 'posts_lower');\n});\n" +
     "Schema::table('posts', function (Blueprint $t) {\n" +
     "    if (Schema::hasIndex('posts', 'posts_title_body_fulltext')) { $t->dropFullText(['title', 'body']); }\n" +
     "    if (Schema::hasIndex('posts', 'posts_body_fulltext')) { $t->dropFullText('posts_body_ft'); }\n" +
     "    $t->dropSpatialIndex(['place']);\n    $t->dropFullText('posts_body_ft_missing');\n});\n" +
     "DB::statement('ALTER TABLE posts ADD FULLTEXT INDEX ft_body (body)');\n" +
     "DB::statement('CREATE TABLE notes (id integer PRIMARY KEY, body text, FULLTEXT KEY (body), SPATIAL sp (body))');",
     "posts(id bigInteger, title string(255), body text, place point) notes(id integer, body text?); posts_title_fulltext " +
     "posts_body_ft posts_place_sp posts_raw ft_body notes_body_index sp | 1 message(s)"],
    // KEY, INDEX, FULLTEXT, SPATIAL and EXCLUDE name a column where no key clause follows (PostgreSQL
    // and SQLite have none of the first four): a bracket of sizes after the word is a type's, which no
    // key's columns are; the key clauses stand beside them.
    [LaravelTestUpIndexes,
     "DB::statement('CREATE TABLE docs (fulltext text, key integer, index decimal(8, 2), exclude boolean, fulltext_at date, " +
     "FULLTEXT KEY ft (fulltext), KEY k (key), CHECK (key > 0), EXCLUDE USING gist (key WITH =))');\n" +
     "DB::statement('ALTER TABLE docs ADD spatial varchar(10), ADD SPATIAL INDEX (spatial), ADD INDEX (index), " +
     "ADD EXCLUDE USING gist (key WITH =)');",
     "users(id bigInteger, email string) docs(fulltext text, key integer, index decimal, exclude boolean, fulltext_at date, " +
     "spatial string[10]); docs(fulltext) docs(key) docs(spatial) docs(index)"],
    // MySQL's index type before a key's columns (KEY k USING BTREE (a), UNIQUE, PRIMARY KEY, also in
    // ALTER TABLE ADD) or after them keeps the key a key.
    [function(text) { return LaravelTestUpColumns(text) + "; primary " + LaravelTestLastTables.byName.p.primary.join(","); },
     "DB::statement('CREATE TABLE t (id int, name varchar(20), INDEX idx USING BTREE (id), KEY USING HASH (name), " +
     "UNIQUE KEY u USING BTREE (name), UNIQUE USING HASH (id, name), KEY k2 (id) USING BTREE, FULLTEXT KEY ft (name) COMMENT \\'x\\')');\n" +
     "DB::statement('ALTER TABLE t ADD INDEX idx2 USING BTREE (name), ADD CONSTRAINT u2 UNIQUE INDEX USING BTREE (id)');\n" +
     "DB::statement('CREATE TABLE p (id int, PRIMARY KEY USING BTREE (id))');",
     "t(id integer?, name string(20)?) p(id integer?); idx t_name_index k2 ft idx2 u t_id_name_unique u2; primary id"],
    // Dropped indexes go: dropIndex() by the name given or Laravel's name for the columns, and raw
    // DROP INDEX (on one table or any) and ALTER TABLE ... DROP INDEX; an index of no table drops nothing.
    [LaravelTestUpIndexes,
     "Schema::create('photos', function (Blueprint $table) {\n" +
     "    $table->id();\n" +
     "    $table->string('title')->index();\n" +
     "    $table->string('album')->index('photos_album');\n" +
     "    $table->integer('rank');\n" +
     "    $table->index('rank', 'custom_rank');\n" +
     "    $table->index(['album', 'rank']);\n" +
     "    $table->index(['rank', 'title']);\n" +
     "});\n" +
     "Schema::table('photos', function (Blueprint $table) {\n" +
     "    $table->dropIndex(['title']);\n" +
     "    $table->dropIndex('photos_album');\n" +
     "    $table->dropIndex(['rank']);\n" +
     "});",
     "users(id bigInteger, email string) photos(id bigInteger, title string[255], album string[255], rank integer); photos(rank) photos(album,rank) photos(rank,title)"],
    [LaravelTestUpIndexes,
     "Schema::create('photos', function (Blueprint $table) {\n" +
     "    $table->id();\n" +
     "    $table->integer('rank')->index();\n" +
     "    $table->index('rank', 'custom_rank');\n" +
     "    $table->index(['id', 'rank']);\n" +
     "});\n" +
     "DB::statement('DROP INDEX idx_876e0d91137abcf;');\n" +
     "DB::statement('DROP INDEX IF EXISTS \"photos_rank_index\" ON posts');\n" +
     "DB::statement('DROP INDEX IF EXISTS \"main\".\"photos_id_rank_index\"');\n" +
     "DB::statement('ALTER TABLE photos DROP INDEX `custom_rank`');",
     "users(id bigInteger, email string) photos(id bigInteger, rank integer); photos(rank)"],
    // An index dropped by the name of a unique key (dropIndex(), raw DROP INDEX or ALTER TABLE ...
    // DROP INDEX, as SQLite and MySQL run them) takes the unique key with it; another name leaves it.
    [LaravelTestUpUniques, "DB::statement('DROP INDEX IF EXISTS users_email_unique');", "users(id bigInteger, email string); "],
    // A dropped column takes the indexes and unique keys over it along, also those of several
    // columns; a renamed one keeps them.
    [LaravelTestUpIndexes,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->string('title')->index();\n    $t->string('slug');\n" +
     "    $t->boolean('is_public');\n    $t->index(['is_public', 'slug']);\n    $t->unique(['title', 'slug']);\n    $t->index(['id', 'slug']);\n});\n" +
     "Schema::table('posts', function (Blueprint $t) { $t->renameColumn('slug', 'path'); $t->dropColumn(['is_public', 'title']); });",
     "users(id bigInteger, email string) posts(id bigInteger, path string[255]); posts(id,path)"],
    [LaravelTestUpUniques, "Schema::table('users', fn (Blueprint $t) => $t->dropColumn('email'));", "users(id bigInteger); "],
    [LaravelTestUpUniques,
     "Schema::create('photos', function (Blueprint $table) {\n" +
     "    $table->id();\n" +
     "    $table->string('code')->unique();\n" +
     "    $table->string('slug')->unique();\n" +
     "    $table->integer('a');\n" +
     "    $table->integer('b');\n" +
     "    $table->unique(['a', 'b']);\n" +
     "});\n" +
     "Schema::table('photos', function (Blueprint $table) {\n" +
     "    $table->dropIndex('photos_code_unique');\n" +
     "    $table->dropIndex(['slug']);\n" +
     "});\n" +
     "DB::statement('ALTER TABLE photos DROP INDEX `photos_a_b_unique`');\n" +
     "DB::statement('DROP INDEX users_email_index');",
     "users(id bigInteger, email string) photos(id bigInteger, code string[255], slug string[255], a integer, b integer); users(email) photos.slug"],
    // A unique key given a name is dropped by that name (dropUnique(), dropIndex()), a column's as
    // a key of several columns; Laravel's name for its columns then drops nothing, and hasIndex()
    // finds it by the name.
    [LaravelTestUpUniques,
     "Schema::create('photos', function (Blueprint $table) {\n" +
     "    $table->id();\n" +
     "    $table->integer('a');\n    $table->integer('b');\n    $table->integer('c');\n" +
     "    $table->unique(['a', 'b'], 'photos_pair');\n" +
     "    $table->unique(['b', 'c'], 'photos_other');\n" +
     "    $table->unique('c', name: 'photos_single');\n" +
     "    $table->string('code')->unique('photos_code_key');\n" +
     "    $table->string('slug')->unique('photos_slug_key');\n" +
     "    $table->string('path')->unique('photos_path_key');\n" +
     "    $table->string('tag')->unique();\n" +
     "});\n" +
     "Schema::table('photos', function (Blueprint $table) {\n" +
     "    $table->dropUnique('photos_pair');\n" +
     "    $table->dropUnique('photos_single');\n" +
     "    $table->dropUnique('photos_code_key');\n" +
     "    $table->dropIndex('photos_slug_key');\n" +
     "    $table->dropUnique('photos_path_unique');\n" +
     "    if (Schema::hasIndex('photos', 'photos_other')) { $table->string('kept'); }\n" +
     "});\n" +
     "Schema::table('photos', function (Blueprint $table) {\n" +
     "    if (Schema::hasIndex('photos', 'photos_path_key')) { $table->string('by_name'); }\n" +
     "    if (Schema::hasIndex('photos', 'photos_tag_unique')) { $table->string('by_laravel_name'); }\n" +
     "    if (Schema::hasIndex('photos', ['tag'])) { $table->string('by_columns'); }\n" +
     "    if (Schema::hasIndex('photos', 'photos_code_key')) { $table->string('dropped'); }\n" +
     "    if (Schema::hasIndex('photos', 'tag')) { $table->string('column_as_name'); }\n" +
     "    if (Schema::hasIndex('photos', 'photos_path_unique')) { $table->string('laravel_name_of_named'); }\n" +
     "    if (Schema::hasIndex('photos', 'photos_tag_unique', 'primary')) { $table->string('other_type'); }\n" +
     "    if (Schema::hasIndex('photos', ['tag'], 'unique')) { $table->string('by_type'); }\n" +
     "    if (Schema::hasIndex('photos', ['id'], 'primary')) { $table->string('by_primary'); }\n" +
     "});",
     "users(id bigInteger, email string) photos(id bigInteger, a integer, b integer, c integer, code string[255], slug string[255], path string[255], tag string[255], kept string[255], " +
     "by_name string[255], by_laravel_name string[255], by_columns string[255], by_type string[255], by_primary string[255]); " +
     "users(email) photos(b,c) photos.path photos.tag"],
    // hasIndex()'s type "fulltext" or "spatial" finds an index of that kind alone (a Blueprint's or a
    // raw one), as Laravel compares the index's type; "unique" finds the primary key too.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->text('body')->fullText();\n" +
     "    $t->string('title')->index();\n    $t->point('place');\n    $t->spatialIndex('place');\n    $t->string('slug')->unique();\n});\n" +
     "DB::statement('CREATE TABLE notes (body text, title text, FULLTEXT KEY (body), KEY (title))');\n" +
     "if (Schema::hasIndex('posts', ['body'], 'fulltext')) { Schema::create('a', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('posts', ['title'], 'fulltext')) { Schema::create('b', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('posts', 'posts_place_spatialindex', 'SPATIAL')) { Schema::create('c', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('posts', ['body'], 'spatial')) { Schema::create('d', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('posts', ['slug'], 'fulltext')) { Schema::create('e', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('posts', ['id'], 'unique')) { Schema::create('f', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('notes', ['body'], 'fulltext')) { Schema::create('g', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('notes', ['title'], 'fulltext')) { Schema::create('h', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('notes', ['title'])) { Schema::create('i', fn (Blueprint $t) => $t->id()); }",
     "users(id bigInteger, email string) posts(id bigInteger, body text, title string[255], place point, slug string[255]) " +
     "notes(body text, title text) a(id bigInteger) c(id bigInteger) f(id bigInteger) g(id bigInteger) i(id bigInteger)"],
    // A raw unique key's name (CONSTRAINT x UNIQUE, MySQL's UNIQUE KEY x) drops it, by
    // dropUnique() and by DROP CONSTRAINT, PostgreSQL's raw way.
    [LaravelTestUpUniques,
     "DB::statement('CREATE TABLE tags (id integer primary key, a integer, b integer, c integer, d integer, ' .\n" +
     "              'CONSTRAINT tags_ab_key UNIQUE (a, b), UNIQUE KEY tags_c_key (c), CONSTRAINT tags_d_key UNIQUE (d))');\n" +
     "Schema::table('tags', fn (Blueprint $t) => $t->dropUnique('tags_ab_key'));\n" +
     "DB::statement('ALTER TABLE tags DROP CONSTRAINT tags_c_key');\n" +
     "DB::statement('ALTER TABLE tags DROP CONSTRAINT tags_d_unique');",
     "users(id bigInteger, email string) tags(id integer, a integer, b integer, c integer, d integer); users(email) tags(d)"],
    // A renamed column or table keeps its keys' names, as the database does: Laravel's names for
    // the old names drop them, those for the new names nothing.
    [LaravelTestUpUniques,
     "Schema::create('tags', function (Blueprint $t) {\n    $t->id();\n    $t->string('code')->unique();\n" +
     "    $t->string('slug')->unique();\n    $t->integer('a');\n    $t->integer('b');\n    $t->unique(['a', 'b']);\n});\n" +
     "Schema::table('tags', function (Blueprint $t) {\n    $t->renameColumn('code', 'label');\n    $t->renameColumn('a', 'x');\n});\n" +
     "Schema::table('tags', function (Blueprint $t) {\n    $t->dropUnique('tags_code_unique');\n    $t->dropUnique('tags_x_b_unique');\n});\n" +
     "Schema::rename('tags', 'labels');\n" +
     "Schema::table('labels', fn (Blueprint $t) => $t->dropUnique('labels_slug_unique'));",
     "users(id bigInteger, email string) labels(id bigInteger, label string[255], slug string[255], x integer, b integer); users(email) labels(x,b) labels.slug"],
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->foreignId('user_id')->constrained();\n" +
     "    $t->foreignId('editor_id')->constrained('users');\n});\n" +
     "Schema::table('posts', fn (Blueprint $t) => $t->renameColumn('user_id', 'author_id'));\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->dropForeign('posts_user_id_foreign');\n    $t->dropForeign('posts_author_id_foreign');\n});\n" +
     "Schema::rename('posts', 'articles');\n" +
     "Schema::table('articles', fn (Blueprint $t) => $t->dropForeign('articles_editor_id_foreign'));",
     "users(id bigInteger, email string) articles(id bigInteger, author_id bigInteger, editor_id bigInteger, key editor_id>users)"],
    // A dropped column takes the foreign keys over it along (also one of several columns, and
    // through dropMorphs()), as SQLite's rebuilt table does; a renamed one keeps its key.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->foreignId('user_id')->constrained();\n" +
     "    $t->unsignedBigInteger('editor_id');\n    $t->foreign('editor_id')->references('id')->on('users')->nullOnDelete();\n" +
     "    $t->unsignedBigInteger('a');\n    $t->unsignedBigInteger('b');\n    $t->foreign(['a', 'b'])->references(['id', 'email'])->on('users');\n" +
     "    $t->morphs('owner');\n    $t->foreign('owner_id')->references('id')->on('users');\n});\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->dropColumn(['user_id', 'b']);\n    $t->dropMorphs('owner');\n" +
     "    $t->renameColumn('editor_id', 'author_id');\n});",
     "users(id bigInteger, email string) posts(id bigInteger, author_id bigInteger, a bigInteger, key author_id>users set null)"],
    // A foreign key given a name (foreign()'s second argument, constrained()'s third, a raw
    // CONSTRAINT) is dropped by that name, raw too (DROP FOREIGN KEY, DROP CONSTRAINT); Laravel's
    // name for its columns then drops nothing.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n" +
     "    $t->unsignedBigInteger('a');\n    $t->foreign('a', 'posts_a_fk')->references('id')->on('users');\n" +
     "    $t->foreignId('b')->constrained('users', 'id', 'posts_b_fk');\n" +
     "    $t->unsignedBigInteger('c');\n    $t->foreign('c')->references('id')->on('users');\n" +
     "    $t->unsignedBigInteger('e');\n    $t->foreign('e', name: 'posts_e_fk')->references('id')->on('users');\n});\n" +
     "DB::statement('ALTER TABLE posts ADD COLUMN d bigint, ADD CONSTRAINT posts_d_fk FOREIGN KEY (d) REFERENCES users (id)');\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->dropForeign('posts_a_fk');\n    $t->dropForeign('posts_b_foreign');\n});\n" +
     "DB::statement('ALTER TABLE posts DROP CONSTRAINT posts_d_fk');\n" +
     "DB::statement('ALTER TABLE posts DROP FOREIGN KEY posts_c_foreign');\n" +
     "DB::statement('ALTER TABLE posts DROP FOREIGN KEY posts_e_foreign');",
     "users(id bigInteger, email string) posts(id bigInteger, a bigInteger, b bigInteger, c bigInteger, e bigInteger, d bigInteger, key b>users, key e>users)"],
    [LaravelTestOnDriver, "pgsql\n---\n" + LaravelTestUnnamedKeys,
     "users(id bigInteger, email string) posts(id integer, user_id integer, reviser_id integer, owner_id bigInteger, key owner_id>users)"],
    [LaravelTestOnDriver, "pgsql\n---\n" + LaravelTestBlueprintDropsUnnamed, "users(id bigInteger, email string) orders(id integer, user_id integer)"],
    // PostgreSQL's names as it makes them: a bare name folded to lower case, a quoted one kept; the
    // name cut to 63 bytes, the table's and the columns' parts shortened in turn; a number after
    // "fkey" where a constraint of the schema has the name (posts_a_fkey1 is the one drawn of two
    // alike, so dropping posts_a_fkey leaves it).
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE Posts (UserId integer REFERENCES users (id), \"EditorId\" integer REFERENCES users (id), " +
     "a integer REFERENCES users (id), FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE c (a integer, CONSTRAINT c_a_fkey UNIQUE (a), FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE d (a integer, CONSTRAINT e_a_fkey FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE e (a integer REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa (bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb integer REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE f (xxxxxxxxxxxxxxxxxxxxxxxxxx1 integer, xxxxxxxxxxxxxxxxxxxxxxxxxx2 integer, xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx3 integer, FOREIGN KEY (xxxxxxxxxxxxxxxxxxxxxxxxxx1, xxxxxxxxxxxxxxxxxxxxxxxxxx2, xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx3) REFERENCES g (a, b, c))');\n" +
     "DB::statement('ALTER TABLE POSTS DROP CONSTRAINT Posts_UserId_fkey, DROP CONSTRAINT \"posts_EditorId_fkey\", DROP CONSTRAINT posts_a_fkey');\n" +
     "DB::statement('ALTER TABLE c DROP CONSTRAINT c_a_fkey1');\n" +
     "DB::statement('ALTER TABLE e DROP CONSTRAINT e_a_fkey1');\n" +
     "DB::statement('ALTER TABLE aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa DROP CONSTRAINT aaaaaaaaaaaaaaaaaaaaaaaaaaaaa_bbbbbbbbbbbbbbbbbbbbbbbbbbbb_fkey');\n" +
     "DB::statement('ALTER TABLE f DROP CONSTRAINT f_xxxxxxxxxxxxxxxxxxxxxxxxxx1_xxxxxxxxxxxxxxxxxxxxxxxxxx2__fkey');",
     "users(id bigInteger, email string) posts(userid integer, EditorId integer, a integer, key a>users) c(a integer) " +
     "d(a integer, key a>users) e(a integer) aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa(bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb integer) f(xxxxxxxxxxxxxxxxxxxxxxxxxx1 integer, xxxxxxxxxxxxxxxxxxxxxxxxxx2 integer, xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx3 integer)"],
    // The names taken follow the drops between raw keys, a Blueprint's (dropForeign() frees v_a_fkey)
    // and a raw one's.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE v (a integer REFERENCES users (id))');\n" +
     "Schema::table('v', fn (Blueprint $t) => $t->dropForeign('v_a_fkey'));\n" +
     "DB::statement('ALTER TABLE v ADD FOREIGN KEY (a) REFERENCES users (id)');\n" +
     "DB::statement('CREATE TABLE w (a integer REFERENCES users (id))');\nDB::statement('ALTER TABLE w DROP CONSTRAINT w_a_fkey');\n" +
     "DB::statement('ALTER TABLE w ADD FOREIGN KEY (a) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE v DROP CONSTRAINT v_a_fkey');\nDB::statement('ALTER TABLE w DROP CONSTRAINT w_a_fkey');",
     "users(id bigInteger, email string) v(a integer) w(a integer)"],
    // A Blueprint's names count for the raw keys after it (x_a_fkey taken by a unique key, the raw key
    // x_a_fkey1) until it frees them (dropUnique: the next raw key x_a_fkey).
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE v (a integer REFERENCES users (id))');\n" +
     "Schema::create('x', function (Blueprint $t) { $t->integer('a'); $t->unique('a', 'x_a_fkey'); });\n" +
     "DB::statement('ALTER TABLE x ADD FOREIGN KEY (a) REFERENCES users (id)');\nDB::statement('ALTER TABLE x DROP CONSTRAINT x_a_fkey1');\n" +
     "Schema::table('x', fn (Blueprint $t) => $t->dropUnique('x_a_fkey'));\n" +
     "DB::statement('ALTER TABLE x ADD FOREIGN KEY (a) REFERENCES users (id)');\nDB::statement('ALTER TABLE x DROP CONSTRAINT x_a_fkey');",
     "users(id bigInteger, email string) v(a integer, key a>users) x(a integer)"],
    // A temporary table's keys are numbered against the temporary tables' names alone (its schema is
    // pg_temp): both keys are items_owner_id_fkey, and the permanent table's is dropped by that name.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TEMPORARY TABLE tusers (id integer PRIMARY KEY)');\n" +
     "DB::statement('CREATE TEMPORARY TABLE items (owner_id integer REFERENCES tusers (id))');\n" +
     "DB::statement('CREATE TABLE public.items (owner_id integer REFERENCES users (id))');\n" +
     "DB::statement('DROP TABLE items');\nDB::statement('ALTER TABLE items DROP CONSTRAINT items_owner_id_fkey');",
     "users(id bigInteger, email string) tusers(id integer) items(owner_id integer)"],
    // A column's own check goes with the column, renamed first too: its name is free for a key.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE q (a integer, b integer CONSTRAINT q_a_fkey CHECK (b > 0), c integer CONSTRAINT q_c_fkey CHECK (c > 0))');\n" +
     "DB::statement('ALTER TABLE q DROP COLUMN b');\nSchema::table('q', fn (Blueprint $t) => $t->renameColumn('c', 'd'));\n" +
     "DB::statement('ALTER TABLE q DROP COLUMN d, ADD COLUMN c integer');\n" +
     "DB::statement('ALTER TABLE q ADD FOREIGN KEY (a) REFERENCES users (id), ADD FOREIGN KEY (c) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE q DROP CONSTRAINT q_a_fkey, DROP CONSTRAINT q_c_fkey');",
     "users(id bigInteger, email string) q(a integer, c integer)"],
    // A column's named unique and primary keys take their names (n_a_fkey1, n_c_fkey1 after them), a
    // column's named foreign key is dropped by its name.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE n (a integer CONSTRAINT n_a_fkey UNIQUE, b integer CONSTRAINT owner REFERENCES users (id), " +
     "c integer CONSTRAINT n_c_fkey PRIMARY KEY)');\n" +
     "DB::statement('ALTER TABLE n ADD FOREIGN KEY (a) REFERENCES users (id), ADD FOREIGN KEY (c) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE n DROP CONSTRAINT n_a_fkey1, DROP CONSTRAINT owner');",
     "users(id bigInteger, email string) n(a integer, b integer, c integer, key c>users)"],
    // public.users reaches the permanent table a temporary users hides: its comments land there, and
    // its rename moves it (people), the temporary one staying. Each table: [comment; column:comment].
    [function(text) {
        var up = LaravelTestOnDriver(text);
        return up + " | " + LaravelTestLastTables.order.map(function(name) {
            var said = function(t) {
                return t.name + (t.temporary ? " temporary" : "") + "[" + (t.comment || "") + "; " +
                       t.columns.map(function(c) { return c.name + ":" + (c.comment || ""); }).join(",") + "]";
            };
            var table = LaravelTestLastTables.byName[name];
            return said(table) + (table.shadowed ? " hides " + said(table.shadowed) : "");
        }).join(" ");
     },
     "pgsql\n---\nDB::statement('CREATE TEMPORARY TABLE users (id integer, email text)');\n" +
     "DB::statement(\"COMMENT ON TABLE public.users IS 'perm'\");\nDB::statement(\"COMMENT ON COLUMN public.users.email IS 'mail'\");\n" +
     "DB::statement(\"COMMENT ON COLUMN users.id IS 'temp'\");\nDB::statement('ALTER TABLE public.users RENAME TO people');",
     "users(id integer, email text) people(id bigInteger, email string) | users temporary[; id:temp,email:] people[perm; id:,email:mail]"],
    // The permanent tables' keys to it follow the rename, as they refer to permanent tables alone; a
    // temporary table's key to the name stays with the temporary table it named.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE posts (user_id int REFERENCES users (id))');\n" +
     "DB::statement('CREATE TEMPORARY TABLE users (id int PRIMARY KEY)');\n" +
     "DB::statement('CREATE TEMPORARY TABLE notes (user_id int REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE later (user_id int REFERENCES public.users (id))');\n" +
     "DB::statement('ALTER TABLE public.users RENAME TO people');",
     "users(id integer) posts(user_id integer, key user_id>people) notes(user_id integer, key user_id>users) " +
     "later(user_id integer, key user_id>people) people(id bigInteger, email string)"],
    // A drop or rename that frees no name (dropColumn of a column without keys, dropSoftDeletes(),
    // dropIndex() of no index, renameColumn) keeps the names read: reading them costs a few reads of
    // each table's names, where every such statement had all tables read again at the next raw key.
    [function(count) {
        var variants = ["$t->dropColumn('note')", "$t->dropSoftDeletes()", "$t->dropIndex('nope')", "$t->renameColumn('note', 'memo')"];
        var text = [];
        for (var i = 0; i < count; ++i)
            text.push("DB::statement('CREATE TABLE t" + i + " (id int, note int, deleted_at timestamp, a int, b int)');",
                      "Schema::table('t" + i + "', fn (Blueprint $t) => " + variants[i % 4] + ");",
                      "DB::statement('ALTER TABLE t" + i + " ADD FOREIGN KEY (a) REFERENCES users (id), ADD FOREIGN KEY (b) REFERENCES users (id)');");
        var read = LaravelTableNames, reads = 0;
        LaravelTableNames = function(table) {
            ++reads;
            return read(table);
        };
        try {
            LaravelTestOnDriver("pgsql\n---\n" + text.join("\n"));
        } finally {
            LaravelTableNames = read;
        }
        var named = LaravelTestLastTables.order.filter(function(name) {
            return LaravelTestLastTables.byName[name].keys.map(function(k) { return k.postgresName; }).join(" ") == name + "_a_fkey " + name + "_b_fkey";
        }).length;
        return named + " tables with keys t_a_fkey and t_b_fkey, " + (reads <= 8 * count ? "at most 8" : reads / count) + " reads a table";
    }, 200, "200 tables with keys t_a_fkey and t_b_fkey, at most 8 reads a table"],
    // A raw key PostgreSQL named keeps that name when its table is renamed (Schema::rename or raw):
    // the same table made again numbers its key posts_user_id_fkey1, which the drop then removes.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE posts (id int, user_id int REFERENCES users (id))');\nSchema::rename('posts', 'old_posts');\n" +
     "DB::statement('CREATE TABLE posts (id int, user_id int REFERENCES users (id))');\n" +
     "DB::statement('ALTER TABLE posts DROP CONSTRAINT posts_user_id_fkey1');\nDB::statement('ALTER TABLE posts RENAME TO older');\n" +
     "DB::statement('CREATE TABLE posts (id int, user_id int REFERENCES users (id))');\n" +
     "DB::statement('ALTER TABLE posts DROP CONSTRAINT posts_user_id_fkey1');\n" +
     "Schema::table('posts', fn (Blueprint $t) => $t->renameColumn('user_id', 'author_id'));\n" +
     "DB::statement('ALTER TABLE posts ADD FOREIGN KEY (author_id) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE posts DROP CONSTRAINT posts_author_id_fkey1');",
     "users(id bigInteger, email string) old_posts(id integer, user_id integer, key user_id>users) older(id integer, user_id integer) " +
     "posts(id integer, author_id integer, key author_id>users)"],
    // A table's named check, exclusion or primary key goes with a column it reads when that column is
    // dropped (raw or by Blueprint, renamed first too), as PostgreSQL drops it, and its name is free
    // for a key (q_a_fkey dropped by that name); a string's or a function's name is none (q_c_fkey
    // stays, the key q_c_fkey1).
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE q (a int, b int, c int, CONSTRAINT q_a_fkey CHECK (a > b), CONSTRAINT q_c_fkey CHECK (c > 0 AND length(\\'b\\') > 0))');\n" +
     "DB::statement('CREATE TABLE r (a int, b int, c int, e int, CONSTRAINT r_a_fkey EXCLUDE USING btree (\"e\" WITH =), CONSTRAINT r_c_fkey PRIMARY KEY (a, b))');\n" +
     "DB::statement('ALTER TABLE q DROP COLUMN b');\nSchema::table('r', fn (Blueprint $t) => $t->dropColumn('e'));\n" +
     "Schema::table('r', fn (Blueprint $t) => $t->renameColumn('b', 'd'));\nDB::statement('ALTER TABLE r DROP COLUMN d');\n" +
     "DB::statement('ALTER TABLE q ADD FOREIGN KEY (a) REFERENCES users (id), ADD FOREIGN KEY (c) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE q DROP CONSTRAINT q_a_fkey, DROP CONSTRAINT q_c_fkey1');\n" +
     "DB::statement('ALTER TABLE r ADD FOREIGN KEY (a) REFERENCES users (id), ADD FOREIGN KEY (c) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE r DROP CONSTRAINT r_a_fkey, DROP CONSTRAINT r_c_fkey');",
     "users(id bigInteger, email string) q(a integer, c integer) r(a integer, c integer)"],
    // A key's name is numbered against every constraint of the schema: a named check (of the table
    // or of a column), primary key or exclusion too, and no longer one a drop has freed.
    [LaravelTestOnDriver, "pgsql\n---\n" +
     "DB::statement('CREATE TABLE s (a integer, CONSTRAINT s_a_fkey CHECK (a > 0), FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE r (a integer CONSTRAINT r_a_fkey CHECK (a > 0) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE q (a integer, CONSTRAINT q_a_fkey PRIMARY KEY (a), FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE x (a integer, CONSTRAINT X_A_FKEY EXCLUDE USING btree (a WITH =), FOREIGN KEY (a) REFERENCES users (id))');\n" +
     "DB::statement('CREATE TABLE w (a integer, CONSTRAINT w_a_fkey CHECK (a > 0))');\n" +
     "DB::statement('ALTER TABLE w DROP CONSTRAINT w_a_fkey');\nDB::statement('ALTER TABLE w ADD FOREIGN KEY (a) REFERENCES users (id)');\n" +
     "DB::statement('ALTER TABLE s DROP CONSTRAINT s_a_fkey');\nDB::statement('ALTER TABLE r DROP CONSTRAINT r_a_fkey');\n" +
     "DB::statement('ALTER TABLE q DROP CONSTRAINT q_a_fkey');\nDB::statement('ALTER TABLE x DROP CONSTRAINT x_a_fkey');\n" +
     "DB::statement('ALTER TABLE w DROP CONSTRAINT w_a_fkey');",
     "users(id bigInteger, email string) s(a integer, key a>users) r(a integer, key a>users) q(a integer, key a>users) " +
     "x(a integer, key a>users) w(a integer)"],
    [LaravelTestOnDriver, "mysql\n---\n" + LaravelTestBlueprintDropsUnnamed,
     "users(id bigInteger, email string) orders(id integer, user_id integer, key user_id>users)"],
    [LaravelTestOnDriver, "mysql\n---\n" + LaravelTestUnnamedKeys,
     "users(id bigInteger, email string) posts(id integer, user_id integer, reviser_id integer, owner_id bigInteger, " +
     "key user_id>users, key reviser_id>users, key owner_id>users)"],
    // A variable holding the default connection (DB::connection(), Schema::getConnection()) or its
    // driver's name decides as DB::getDriverName() does, without a message; config('database.default')
    // (and Config::get) is the project's default connection's name, as in a variable; a connection
    // that is not the default stays undecided, told.
    [LaravelTestOnDriver,
     "mysql\n---\n$connection = DB::connection();\n$schema = Schema::getConnection();\n$driver = $schema->getDriverName();\n" +
     "if ($connection->getDriverName() != 'mysql') { Schema::create('a', fn (Blueprint $t) => $t->id()); }\n" +
     "if ($driver === 'mysql') { Schema::drop('users'); }\n" +
     "if (config('database.default') === 'main' && Config::get('database.default') != 'other') { Schema::create('b', fn (Blueprint $t) => $t->id()); }\n" +
     "if (DB::connection('main')->getDriverName() == 'sqlite') { Schema::create('c', fn (Blueprint $t) => $t->id()); }\n" +
     "$legacy = DB::connection('legacy');\nif ($legacy->getDriverName() == 'pgsql') { Schema::create('d', fn (Blueprint $t) => $t->id()); }\n" +
     "else { Schema::create('e', fn (Blueprint $t) => $t->id()); }",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger) d(id bigInteger) | 1 message(s)"],
    // dropConstrainedForeignId() and dropConstrainedForeignIdFor() drop the key and the column;
    // dropForeignIdFor() the key over foreignIdFor's column (the class's snake name and "id", or the
    // column named), which stays, as Laravel 12 has them.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->foreignId('user_id')->constrained();\n" +
     "    $t->foreignIdFor(Author::class)->constrained('users');\n    $t->foreignIdFor(Reviewer::class)->constrained('users');\n" +
     "    $t->foreignIdFor(Editor::class, 'edited_by')->constrained('users');\n    $t->foreignId('owner_id')->constrained('users');\n});\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->dropConstrainedForeignId('user_id');\n" +
     "    $t->dropForeignIdFor(Author::class);\n    $t->dropConstrainedForeignIdFor(Reviewer::class);\n" +
     "    $t->dropForeignIdFor(model: Editor::class, column: 'edited_by');\n});",
     "users(id bigInteger, email string) posts(id bigInteger, author_id bigInteger, edited_by bigInteger, owner_id bigInteger, key owner_id>users)"],
    // Column names are found in any letter case, as SQLite finds them: dropColumn() and
    // renameColumn() take the column with its keys and indexes, hasColumn() finds it.
    [LaravelTestUpIndexes,
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->string('name')->index();\n" +
     "    $t->foreignId('user_id')->constrained();\n    $t->string('slug')->index();\n    $t->foreignId('editor_id')->constrained('users');\n});\n" +
     "Schema::table('posts', function (Blueprint $t) {\n    $t->dropColumn(['Name', 'USER_ID']);\n    $t->renameColumn('Slug', 'path');\n" +
     "    $t->dropForeign(['Editor_Id']);\n});\n" +
     "if (Schema::hasColumn('posts', 'PATH') && Schema::hasColumns('users', ['ID', 'Email'])) { Schema::create('a', fn (Blueprint $t) => $t->id()); }",
     "users(id bigInteger, email string) posts(id bigInteger, path string[255], editor_id bigInteger) a(id bigInteger); posts(path)"],
    // A table Doctrine DBAL's schema manager reads answers hasIndex() and hasColumn() from the
    // schema built so far; the same test on another object is not decided.
    [LaravelTestUp,
     "Schema::table('users', function (Blueprint $table) {\n" +
     "    $connection = Schema::getConnection();\n" +
     "    $details = $connection->getDoctrineSchemaManager()->listTableDetails($connection->getTablePrefix() . 'users');\n" +
     "    if ($details->hasIndex('users_email_unique')) { $table->string('a'); } else { $table->string('b'); }\n" +
     "    if ($details->hasIndex('users_nick_index') || !$details->hasColumn('email')) { $table->string('c'); } else { $table->string('d'); }\n" +
     "    if ($other->hasIndex('users_email_unique')) { $table->string('e'); } else { $table->string('f'); }\n" +
     "});",
     "users(id bigInteger, email string, a string[255], d string[255], e string[255]) | 1 message(s)"],
    // A variable given a computed value after a literal no longer holds the literal, in a Blueprint
    // closure as in up(): the column of that name is told as left out.
    [LaravelTestUp,
     "Schema::table('users', function (Blueprint $table) {\n    $name = 'nick';\n    $name = $this->columnName();\n    $table->string($name);\n});",
     "users(id bigInteger, email string) | 1 message(s)"],
    // A Blueprint closure's assignments are read as up()'s: lists unpacked (keyed, skipped and nested
    // places), texts joined by .=, lists changed by $list[] and $list[key] (in place), ??=; a
    // variable changed otherwise ($i++, .= of an unknown text) is forgotten, and a column whose
    // name is not read (also a morph's, a foreignIdFor's) is told, where it was lost or named by a
    // stale value.
    [LaravelTestUpSaid,
     "Schema::create('posts', function (Blueprint $table) {\n" +
     "    [$a, , $b, [$deep]] = ['a', 'skipped', 'b', ['d']];\n    ['k' => $k] = ['k' => 'k', 'j' => 'j'];\n    list($l) = ['l'];\n" +
     "    $table->string($a); $table->string($b); $table->string($k); $table->string($l); $table->string($deep);\n" +
     "    $n = 'n'; $n .= '_2'; $table->string($n); $n .= $unknown; $table->string($n);\n" +
     "    $cols = ['c0', 'c1']; $cols[] = 'c2'; $cols[0] = 'z0'; $cols['x'] = 'cx';\n    foreach ($cols as $c) { $table->string($c); }\n" +
     "    $i = 1; $i++; $table->string('i' . $i);\n    $f ??= 'f'; $f ??= 'g'; $table->string($f);\n" +
     "    $table->morphs($m); $table->foreignIdFor($model);\n});",
     "users(id bigInteger, email string) posts(a string[255], b string[255], k string[255], l string[255], n_2 string[255], " +
     "z0 string[255], c1 string[255], c2 string[255], cx string[255], f string[255]) | 5 message(s): " +
     "left out a string column of a computed name ($table->string($deep)) / left out a string column of a computed name ($table->string($n)) / " +
     "left out a string column of a computed name ($table->string('i' . $i)) / left out a morphs column of a computed name ($table->morphs($m)) / " +
     "left out a foreignIdFor column of a computed name ($table->foreignIdFor($model))"],
    // A double-quoted text puts in the values known here ("{$c}_a", "$c", "${c}_b", "{$p}_items", an
    // index's items, raw SQL), an escaped \$ staying; one putting in a value not read is computed,
    // told as such, where the text was read as written ({$p}_items, a column {$c}_a).
    [LaravelTestUpSaid,
     "$p = 'pre'; $n = 2;\nSchema::create(\"{$p}_items\", function (Blueprint $table) use ($n) {\n    $c = 'col';\n" +
     "    $table->string(\"{$c}_a\"); $table->string(\"$c\"); $table->string(\"${c}_b\"); $table->string(\"x\\$c\"); $table->string(\"n$n\");\n" +
     "    $table->string(\"{$unknown}_z\");\n    $table->index([\"{$c}_a\", \"$c\"]);\n});\n" +
     "DB::statement(\"ALTER TABLE {$p}_items ADD COLUMN extra varchar(10)\");\nDB::statement(\"ALTER TABLE $q ADD COLUMN extra2 varchar(10)\");",
     "users(id bigInteger, email string) pre_items(col_a string[255], col string[255], col_b string[255], x$c string[255], n2 string[255], " +
     "extra string[10]) | 2 message(s): left out a string column of a computed name ($table->string(\"{$unknown}_z\")) / " +
     "left out a raw SQL statement whose text is computed"],
    // A float put into a text is written as PHP writes it, in a double-quoted text, a
    // concatenation, .= and implode() alike.
    [LaravelTestUp,
     "$n = 3.0; $m = 1e3; $k = 2.50; $i = 7;\nSchema::create(\"t_$n\", fn (Blueprint $t) => $t->id());\n" +
     "Schema::create('u_' . $m, fn (Blueprint $t) => $t->id());\n$v = 'v_'; $v .= $k; Schema::create($v, fn (Blueprint $t) => $t->id());\n" +
     "Schema::create(implode('_', ['w', 4.0, $i]), fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) t_3(id bigInteger) u_1000(id bigInteger) v_2.5(id bigInteger) w_4_7(id bigInteger)"],
    // A key on a computed table is left out and told, naming the expression, where constrained()
    // guessed the table from the column (user_id>users) and on() kept none; a known one is put in.
    [LaravelTestUpSaid,
     "$p = env('DB_PREFIX'); $q = 'pre_';\nSchema::create('o', function (Blueprint $t) use ($p, $q) {\n    $t->id();\n" +
     "    $t->foreignId('user_id')->constrained(\"{$p}users\");\n    $t->unsignedBigInteger('a_id');\n" +
     "    $t->foreign('a_id')->references('id')->on(\"{$p}accounts\");\n    $t->foreignId('role_id')->constrained(table: $tableNames['roles']);\n" +
     "    $k = $t->foreign('c_id');\n    $k->references('id')->on($x);\n    $t->foreignId('team_id')->constrained(\"{$q}teams\");\n" +
     "    $t->foreignId('users_id')->constrained();\n});",
     "users(id bigInteger, email string) o(id bigInteger, user_id bigInteger, a_id bigInteger, role_id bigInteger, team_id bigInteger, " +
     "users_id bigInteger, key team_id>pre_teams, key users_id>users) | 4 message(s): " +
     "left out the foreign key o(user_id) to a computed table (\"{$p}users\") / left out the foreign key o(a_id) to a computed table (\"{$p}accounts\") / " +
     "left out the foreign key o(role_id) to a computed table ($tableNames['roles']) / left out the foreign key o(c_id) to a computed table ($x)"],
    [LaravelTestUpIndexes, "$c = 'email';\nSchema::table('users', fn (Blueprint $t) => $t->index([\"{$c}\", \"id\"]));",
     "users(id bigInteger, email string); users(email,id)"],
    // A closure sees the variables as PHP binds them: those its use names (by value, or written back
    // by reference), all of the function's in an arrow function, the migration's properties; its own
    // variables are its own, where they were shared with up() and the closures after it.
    [LaravelTestUpSaid,
     "$a = 'a'; $b = 'b'; $r = 'r';\n" +
     "Schema::create('p', function (Blueprint $table) use ($a, &$r) {\n    $table->string($a); $table->string($b);\n" +
     "    $a = 'changed'; $r = 'r2'; $own = 'own'; $this->prop = 'prop';\n});\n" +
     "Schema::create('q', fn (Blueprint $table) => $table->string($a . $r));\n" +
     "Schema::create('s', function (Blueprint $table) { $table->string($own); $table->string($this->prop); });\n" +
     "Schema::create($own ?? 'unset', fn (Blueprint $t) => $t->id());\n" +
     "DB::transaction(function () use ($a) { $inner = 'x'; Schema::create($a . '_t', fn (Blueprint $t) => $t->id()); });\n" +
     "Schema::create($inner ?? 'none', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) p(a string[255]) q(ar2 string[255]) s(prop string[255]) unset(id bigInteger) " +
     "a_t(id bigInteger) none(id bigInteger) | 2 message(s): left out a string column of a computed name ($table->string($b)) / " +
     "left out a string column of a computed name ($table->string($own))"],
    // A closure's parameter hides the variable of its name around it (an arrow function's too).
    [LaravelTestUpSaid,
     "$c = 'outer';\nSchema::create('a', function (Blueprint $table) use ($c) {\n" +
     "    collect(['x'])->each(fn ($c) => $table->string($c));\n    $table->string($c);\n});",
     "users(id bigInteger, email string) a(outer string[255]) | 1 message(s): left out a string column of a computed name ($table->string($c))"],
    // up()'s own assignments read the same forms.
    [LaravelTestUp,
     "$n = 'a'; $n .= 'b'; Schema::create($n, fn (Blueprint $t) => $t->id());\n" +
     "[$x, $y] = ['x', 'y']; Schema::create($y, fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) ab(id bigInteger) y(id bigInteger)"],
    // In a Blueprint closure, an assigned call of the migration's method runs it (passing the
    // Blueprint), and a closure held in a variable is kept, as in up().
    [LaravelTestClass,
     "return new class extends Migration {\n    private function extra(Blueprint $t) { $t->string('extra'); return true; }\n" +
     "    public function up(): void {\n        Schema::create('posts', function (Blueprint $table) {\n" +
     "            $done = $this->extra($table);\n            $more = fn (Blueprint $t) => $t->string('more');\n" +
     "            $table->after('extra', $more);\n        });\n    }\n};",
     "users(id, email) posts(extra, more)"],
    [LaravelTestUp,
     "Schema::create('bp', function (Blueprint $table) {\n    $n = 'c1'; $f = fn () => $table->string($n); $n = 'c2';\n" +
     "    DB::transaction($f);\n    $g = fn () => $table->string('never');\n});",
     "users(id bigInteger, email string) bp(c1 string[255])"],
    // A recursion runs once, told: PHP would go on (r2, r3), where it stopped without a word.
    [LaravelTestUpSaidClass,
     "return new class extends Migration {\n    private function rec($n) {\n        Schema::create('r' . $n, fn (Blueprint $t) => $t->id());\n" +
     "        if ($n < 3) { $this->rec($n + 1); }\n    }\n    public function up(): void { $this->rec(1); }\n};",
     "users(id, email) r1(id) | 1 message(s): left out the call of rec(), which is running already (a recursion is not run again)"],
    // A closure assigned runs only where it is called ($f(...) with the arguments known bound to
    // its parameters, or as a Blueprint closure), with the values it bound by value where it was
    // made (by reference: as they are then), where each ran where it was assigned, with the values
    // of where it was called.
    [LaravelTestClass,
     "return new class extends Migration {\n    private function a() { Schema::create('from_a', fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up(): void {\n        $x = fn () => $this->a();\n" +
     "        $this->x = fn () => Schema::create('never', fn (Blueprint $t) => $t->id());\n" +
     "        $f = function () { Schema::create('never2', fn (Blueprint $t) => $t->id()); };\n" +
     "        Schema::create('posts', function (Blueprint $table) {\n            $g = fn () => Schema::create('never3', fn (Blueprint $t) => $t->id());\n" +
     "            $table->id();\n        });\n        $y = fn () => $this->a();\n        $y();\n    }\n};",
     "users(id, email) posts(id) from_a(id)"],
    [LaravelTestUpSaid,
     "$n = 'a'; $f = function (Blueprint $t) use ($n) { $t->string($n); }; $g = fn (Blueprint $t) => $t->string($n . '2');\n" +
     "$n = 'b'; Schema::create('later', $f); Schema::table('later', $g);\n" +
     "$m = function ($name, $c) use ($n) { Schema::create($name . $n, fn (Blueprint $t) => $t->string($c)); }; $n = 'c';\n" +
     "$m('one', 'x'); $m('two', 'y');\n" +
     "$r = 'r1'; $h = function () use (&$r) { Schema::create($r, fn (Blueprint $t) => $t->id()); }; $r = 'r2'; $h();\n" +
     "$loop = function () use (&$loop) { $loop(); }; $loop();\n" +
     "$t = 'in_tx'; $tx = function () use ($t) { Schema::create($t, fn (Blueprint $b) => $b->id()); }; $t = 'x'; DB::transaction($tx);",
     "users(id bigInteger, email string) later(a string[255], a2 string[255]) oneb(x string[255]) twob(y string[255]) r2(id bigInteger) " +
     "in_tx(id bigInteger) | " +
     "1 message(s): left out the call of the closure $loop, which calls closures more than 32 deep"],
    // The calls of a statement that are not read are told (one warning), where they were lost
    // without a word: after the first, in a form not read, chained on a method's result. A single
    // call, or one inside an expression the import reads, tells nothing.
    [LaravelTestUnread, "$x = $cond ? $this->a() : $this->b();", "| 1 message(s)"],
    [LaravelTestUnread, "$x = true ? $this->a() : $this->b();", "| 1 message(s)"],
    [LaravelTestUnread, "$x = $this->a() && $this->b();", "ta(id) | 1 message(s)"],
    [LaravelTestUnread, "$this->a() || $this->b();", "ta(id) | 1 message(s)"],
    [LaravelTestUnread, "$x = $this->a() ?: $this->b();", "ta(id) | 1 message(s)"],
    [LaravelTestUnread, "$x = $y = $this->a(); $arr['k'] = $this->a(); $x = !$this->a(); $s = (string)$this->b();", "| 4 message(s)"],
    [LaravelTestUnread, "$this->mk('one')->mk('two'); $this->a(...)();", "one(id) | 2 message(s)"],
    [LaravelTestUpSaid, "$ok = DB::statement('CREATE TABLE raw1 (id int)') && DB::statement('CREATE TABLE raw2 (id int)');",
     "users(id bigInteger, email string) raw1(id integer) | 1 message(s): left out the calls after the first of a statement of a form not read " +
     "($ok = DB::statement('CREATE TABLE raw1 (id int)') && DB::statement('CREATE TABLE raw2 (id int)'))"],
    [LaravelTestUnread, "Schema::create('s', fn (Blueprint $t) => $t->id()) && $this->b();", "s(id) | 1 message(s)"],
    [LaravelTestUnread, "$this->a(); $x = $this->mk('q'); $y = $this->b() . '_x'; $z = $this->getConnection(); $w = Schema::hasTable('ta');",
     "ta(id) q(id) tb(id)"],
    // A closure is a value of its own, also an arrow function whose body is a conditional
    // expression or a fallback: kept, and run where it is the Blueprint closure.
    [LaravelTestValue, "fn () => $wide ? 'a' : 'b'", "fn () => $wide ? 'a' : 'b'"],
    [LaravelTestValue, "static fn (): string => DB::getDriverName() === 'sqlite' ? 'text' : 'json'",
     "static fn (): string => DB::getDriverName() === 'sqlite' ? 'text' : 'json'"],
    [LaravelTestValue, "fn () => $missing ?? 'a'", "fn () => $missing ?? 'a'"],
    [LaravelTestValue, "DB::getDriverName() === 'sqlite' ? 'text' : 'json'", "'text'"], [LaravelTestValue, "$missing ?? 'a'", "'a'"],
    // `??` gives its fallback for a null as for a missing value: a configuration's pivot key
    // written null (spatie/laravel-permission's role_pivot_key) names the default column.
    [LaravelTestValue, "null ?? 'a'", "'a'"],
    [LaravelTestUp,
     "$names = ['role_pivot_key' => null, 'model_morph_key' => 'model_id'];\n$pivot = $names['role_pivot_key'] ?? 'role_id';\n" +
     "Schema::table('users', function (Blueprint $table) use ($names, $pivot) {\n" +
     "    $table->unsignedBigInteger($pivot);\n    $table->unsignedBigInteger($names['model_morph_key']);\n});",
     "users(id bigInteger, email string, role_id bigInteger, model_id bigInteger)"],
    [LaravelTestUp, "$add = fn (Blueprint $table) => $table->char('code', 3) ?? null;\nSchema::table('users', $add);",
     "users(id bigInteger, email string, code char[3])"],
    // A chain of `??` gives its first operand known and not null, a value in parentheses what it
    // holds, and `??=` sets a variable that is null or not known; `??` beside a conditional
    // operator is not taken apart.
    [LaravelTestUp,
     "$n = ['a' => null, 'b' => 'bee'];\n$q = null;\n$q ??= 'queue';\n$r = 'kept';\n$r ??= 'lost';\n" +
     "Schema::table('users', function (Blueprint $table) use ($n, $q, $r) {\n" +
     "    $table->string($n['a'] ?? $n['b'] ?? 'zed');\n    $table->string(($n['a'] ?? 'paren'));\n" +
     "    $table->string($q);\n    $table->string($r);\n    $table->string($n['c'] ?? $n['a'] ?? 'last');\n});",
     "users(id bigInteger, email string, bee string[255], paren string[255], queue string[255], kept string[255], last string[255])"],
    [LaravelTestValue, "$t ? null : $x ?? 'tern'", "$t ? null : $x ?? 'tern'"], [LaravelTestValue, "'a' ?? 'b'", "'a'"],
    // A column definition held in a variable: the modifiers called on the variable later change
    // that column (also in an undecided branch, which is told), until the variable is given another
    // value.
    [LaravelTestUpUniques,
     "Schema::table('users', function (Blueprint $table) {\n    $code = $table->string('code', 8)->after('email');\n" +
     "    if ($this->databaseDriverIs('sqlite')) { $code->unique(); } else { $code->nullable(); }\n    $owner = $table->foreignId('owner_id');\n" +
     "    $owner->constrained('users');\n    $code = 'plain';\n    $table->string($code);\n    $code->unique();\n});",
     "users(id bigInteger, email string, code string[8], owner_id bigInteger, plain string[255], key owner_id>users) | 1 message(s); " +
     "users(email) users.code"],
    // A foreign() key held in a variable takes the key modifiers later called on it.
    [LaravelTestUp,
     "Schema::create('posts', function (Blueprint $table) {\n    $table->unsignedBigInteger('user_id');\n" +
     "    $fk = $table->foreign('user_id');\n    $fk->references('id')->on('users')->cascadeOnDelete();\n    $fk->nullable();\n});",
     "users(id bigInteger, email string) posts(user_id bigInteger, key user_id>users cascade)"],
    // A temporary table stands for the statements after it, unseen by hasTable(), and is left out
    // at the end with a warning (a raw CREATE TEMPORARY TABLE too; one dropped before, silently); a
    // table's comment() is its description.
    [LaravelTestEnded,
     "Schema::create('staging', function (Blueprint $t) {\n    $t->temporary();\n    $t->id();\n    $t->comment('rows read');\n});\n" +
     "Schema::table('staging', fn (Blueprint $t) => $t->string('line'));\n" +
     "if (Schema::hasTable('staging')) { Schema::drop('users'); }\n" +
     "DB::statement('CREATE TEMPORARY TABLE scratch (id integer)');\n" +
     "Schema::create('posts', function (Blueprint $t) {\n    $t->id();\n    $t->comment(\"Blog's posts\");\n});\n" +
     "Schema::create('tmp', function (Blueprint $t) {\n    $t->temporary();\n    $t->id();\n});\nSchema::drop('tmp');",
     "users posts[Blog's posts] | 2 message(s)"],
    // A raw column's COMMENT and the table's read the quotes and backslashes as MySQL does.
    [function(text) {
        LaravelTestUp(text);
        var table = LaravelTestLastTables.byName.cm;
        return table.columns.map(function(c) { return c.comment; }).concat([table.comment]).join(" | ").replace(/\n/g, "<LF>");
     },
     "DB::statement(\"CREATE TABLE cm (a int COMMENT 'a\\\\'b', b int COMMENT 'line\\\\nnext', c int COMMENT 'x\\\\%y\\\\qz''w', d int COMMENT \\\"d\\\\\\\"q\\\"\\\"r\\\") COMMENT 'T\\\\nt\\\\'s'\");",
     "a'b | line<LF>next | x\\%yqz'w | d\"q\"r | T<LF>t's"],
    // MySQL's \0, \b and \Z are NUL, a backspace and Ctrl-Z, as the server stores them.
    [function(text) {
        LaravelTestUp(text);
        return escape(LaravelTestLastTables.byName.cm.columns[0].comment);
     },
     "DB::statement(\"CREATE TABLE cm (a int COMMENT 'x\\\\0y\\\\bz\\\\Zw\\\\z')\");", "x%00y%08z%1Awz"],
    // PostgreSQL's COMMENT ON TABLE and COMMENT ON COLUMN give the table's and the column's comment
    // (NULL or '' none; E'' with PostgreSQL's escapes, \% a per cent sign there); on an index or what
    // the tables lack, nothing.
    [function(text) {
        var said = LaravelTestOnDriver("pgsql\n---\n" + text);
        var table = LaravelTestLastTables.byName.cm;
        return said.replace(/^.*\)( \|.*)?$/, "$1") + table.columns.map(function(c) { return c.name + "[" + (c.comment || "") + "]"; })
                    .concat(["cm[" + table.comment + "]"]).join(" ").replace(/\n/g, "<LF>");
     },
     "DB::statement('CREATE TABLE Cm (Id int, \"Name\" text, x int)');\nDB::statement(\"COMMENT ON TABLE public.CM IS 'It''s \\\\n'\");\nDB::statement(\"COMMENT ON COLUMN cm.ID IS E'a\\\\'b\\\\nc\\\\%\\\\x41\\\\101\\\\u00e9'\");\nDB::statement(\"COMMENT ON COLUMN cm.\\\"Name\\\" IS 'n'\");\nDB::statement('COMMENT ON COLUMN cm.\"Name\" IS NULL');\nDB::statement(\"COMMENT ON COLUMN cm.x IS 'x'\");\nDB::statement(\"COMMENT ON COLUMN cm.x IS ''\");\nDB::unprepared(\"COMMENT ON INDEX cm_pkey IS 'i'; COMMENT ON TABLE gone IS 'g'; COMMENT ON COLUMN cm.none IS 'c'\");",
     "id[a'b<LF>c%AA\u00e9] Name[] x[] cm[It's \\n]"],
    // E'...' escapes of bytes give UTF-8 (\xc3\xa9 and \303\251 are one character, as PostgreSQL reads
    // them), beside a character written out and a \u code point.
    [function(text) {
        LaravelTestOnDriver("pgsql\n---\nDB::statement('CREATE TABLE cm (a int)');\n" + text);
        return LaravelTestLastTables.byName.cm.columns[0].comment;
     },
     "DB::statement('COMMENT ON COLUMN cm.a IS E\\'\\xc3\\xa9|\\303\\251|\u00e9|\\u00e9|\\x41\\'');", "\u00e9|\u00e9|\u00e9|\u00e9|A"],
    // The other literals PostgreSQL reads: U&'...' (UESCAPE too), dollar quotes, a literal going on
    // after a line end (E'...' too, its escapes read in each part); a name holding IS; one not read
    // is told, and a part after white space without a line end is none.
    [function(text) {
        LaravelTestOnDriver("pgsql\n---\nDB::statement('CREATE TABLE cm (a int, b int, c int, d int, e int, f int, \"g is\" int, h int)');\n" + text);
        return LaravelTestMessages.map(function(said) { return said.replace(/^.*\(COMMENT ON COLUMN /, "").replace(/\), .*$/, ""); }).join(" / ") +
               " | " + LaravelTestLastTables.byName.cm.columns.map(function(c) {
            return c.name + "[" + (c.comment || "") + "]";
        }).join(" ").replace(/\n/g, "<LF>");
     },
     "DB::statement(\"COMMENT ON COLUMN cm.a IS U&'d\\\\0061t\\\\+01F600 \\\\\\\\'\");\n" +
     "DB::statement(\"COMMENT ON COLUMN cm.b IS u&'d!0061t'\\n  'a!!' UESCAPE '!'\");\n" +
     "DB::statement('COMMENT ON COLUMN cm.c IS $$dollar \\'q\\' $a$$');\nDB::statement('COMMENT ON COLUMN cm.d IS $x$tag$$x$');\n" +
     "DB::statement(\"COMMENT ON COLUMN cm.e IS 'a'\\n'b'\\r\\n  'c'\");\nDB::statement(\"COMMENT ON COLUMN cm.f IS E'a\\\\t'\\n'\\\\x41'\");\n" +
     "DB::statement(\"COMMENT ON COLUMN cm.\\\"g is\\\" IS 'is'\");\n" +
     "DB::statement(\"COMMENT ON COLUMN cm.h IS 'a' 'b'\");\nDB::statement(\"COMMENT ON COLUMN cm.h IS U&'\\\\00'\");",
     "cm.h IS 'a' 'b' / cm.h IS U&'\\00' | a[dat\ud83d\ude00 \\] b[data!] c[dollar 'q' $a] d[tag$] e[abc] f[a\tA] g is[is] h[]"],
    // So is MySQL's raw table option COMMENT [=] '...' of a CREATE TABLE or an ALTER TABLE (the last
    // given wins; a column's COMMENT is the column's, an option of another table's changes nothing;
    // that of a table no migration makes is told).
    [LaravelTestEnded,
     "DB::statement(\"CREATE TABLE tags (id int, name varchar(20) COMMENT 'shown') ENGINE=InnoDB COMMENT='Tag''s \\\\'list\\\\''\");\n" +
     "DB::statement(\"CREATE TABLE notes (id int COMMENT 'key')\");\n" +
     "DB::statement(\"ALTER TABLE users ENGINE = InnoDB, COMMENT = 'People'\");\n" +
     "DB::unprepared(\"ALTER TABLE notes COMMENT 'Notes'; ALTER TABLE notes COMMENT='Their notes'; ALTER TABLE gone COMMENT='x'\");\n" +
     "DB::statement(\"ALTER TABLE tags MODIFY name varchar(30) COMMENT 'not the table'\");",
     "users[People] tags[Tag's 'list'] notes[Their notes] | 1 message(s)"],
    // The option in double quotes too, after a comma, the last of a statement given; a partition's
    // COMMENT is the partition's, not the table's.
    [LaravelTestEnded,
     "DB::statement('CREATE TABLE a (id int) COMMENT = \"Say \"\"hi\"\"\"');\n" +
     "DB::statement(\"CREATE TABLE b (id int) ENGINE=InnoDB,COMMENT='comma'\");\n" +
     "DB::statement(\"CREATE TABLE c (id int) ENGINE=InnoDB PARTITION BY RANGE (id) (PARTITION p0 VALUES LESS THAN (10) COMMENT='part', \" .\n" +
     "    \"PARTITION p1 VALUES LESS THAN MAXVALUE)\");\n" +
     "DB::statement(\"ALTER TABLE c REORGANIZE PARTITION p1 INTO (PARTITION p1 VALUES LESS THAN MAXVALUE COMMENT='re')\");\n" +
     "DB::statement(\"CREATE TABLE d (id int) COMMENT 'first' COMMENT='second, partition' PARTITION BY HASH (id) PARTITIONS 2\");",
     "users a[Say \"hi\"] b[comma] c d[second, partition] | 0 message(s)"],
    // Raw temporary tables in each engine's words (TEMP, LOCAL and GLOBAL, SQLite's temp schema and
    // PostgreSQL's pg_temp), UNLOGGED a permanent one; DROP TEMPORARY TABLE drops a temporary table
    // alone.
    [LaravelTestEndedSaid,
     "DB::statement('CREATE TEMP TABLE a (id integer)');\n" +
     "DB::statement('CREATE LOCAL TEMPORARY TABLE b (id integer)');\n" +
     "DB::statement('create global temp table if not exists c (id integer)');\n" +
     "DB::statement('CREATE TABLE temp.d (id integer)');\n" +
     "DB::statement('CREATE TABLE \"pg_temp\".e (id integer)');\n" +
     "DB::statement('CREATE UNLOGGED TABLE f (id integer)');\n" +
     "DB::statement('CREATE TEMPORARY TABLE g (id integer)');\n" +
     "DB::statement('DROP TEMPORARY TABLE g');\n" +
     "DB::statement('DROP TEMPORARY TABLE IF EXISTS users');\n" +
     "DB::statement('DROP TEMPORARY TABLE f');",
     "users(id, email) f(id): " + ["a", "b", "c", "d", "e"].map(LaravelTestGone).join(" / ")],
    // A temporary table hides the permanent table of its name for the statements after it, which
    // change it (hasColumn() reads its columns), while hasTable() finds the permanent one (SQLite's
    // sqlite_master lists it); the permanent one stands again when the temporary one goes: at the
    // end, dropped (a DROP TABLE drops the temporary one) or renamed.
    [LaravelTestEndedSaid,
     "DB::statement('CREATE TEMPORARY TABLE users (id integer)');\n" +
     "if (Schema::hasTable('users')) { Schema::create('seen', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasColumn('users', 'email')) { Schema::create('never', fn (Blueprint $t) => $t->id()); }\n" +
     "Schema::table('users', fn (Blueprint $t) => $t->string('note'));",
     "users(id, email) seen(id): " + LaravelTestGoneHid("users")],
    // hasColumn(), hasColumns() and hasIndex() read a temporary table on SQLite (its pragmas),
    // the permanent table it hides on MySQL and PostgreSQL (their catalogues of the database or
    // the schema), where a temporary table hiding none has no columns; hasTable() alike on all. The
    // project's default connection (config/database.php) decides, as for the other drivers' rules.
    [function(text) {
        return ["sqlite", "mysql", "pgsql"].map(function(driver) {
            return driver + ": " + LaravelTestEndedOnDriver(driver + "\n---\n" + text).replace(/:.*$/, "");
        }).join("; ");
     },
     "DB::statement('CREATE TEMPORARY TABLE users (id integer)');\nDB::statement('CREATE TEMPORARY TABLE only_tmp (a integer)');\n" +
     "if (Schema::hasTable('users') && !Schema::hasTable('only_tmp')) { Schema::create('tables', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasColumn('users', 'email')) { Schema::create('email', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasColumns('only_tmp', ['a'])) { Schema::create('a', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('users', ['email'], 'unique')) { Schema::create('u', fn (Blueprint $t) => $t->id()); }\n" +
     "if (Schema::hasIndex('only_tmp', ['a'])) { Schema::create('never', fn (Blueprint $t) => $t->id()); }",
     "sqlite: users(id, email) tables(id) a(id); mysql: users(id, email) tables(id) email(id) u(id); " +
     "pgsql: users(id, email) tables(id) email(id) u(id)"],
    [LaravelTestEndedSaid,
     "DB::statement('CREATE TEMP TABLE users (id integer)');\nSchema::drop('users');\n" +
     "Schema::table('users', fn (Blueprint $t) => $t->string('nick'));\n" +
     "Schema::create('users', function (Blueprint $t) {\n    $t->temporary();\n    $t->id();\n});\n" +
     "Schema::rename('users', 'copy');\nSchema::table('users', fn (Blueprint $t) => $t->string('after'));",
     "users(id, email, nick, after): " + LaravelTestGone("copy")],
    // The schema of permanent tables (SQLite's main, PostgreSQL's public) names the permanent table a
    // temporary one hides, which ALTER TABLE changes and DROP TABLE drops, the temporary one staying;
    // on MySQL a database's name reaches the temporary table, and temp is a database.
    [LaravelTestEndedOnDriver, "sqlite\n---\nDB::statement('CREATE TEMPORARY TABLE users (id integer)');\n" +
     "DB::statement('ALTER TABLE main.users ADD nick text');\nDB::statement('ALTER TABLE users ADD t text');\n" +
     "DB::statement('CREATE TABLE temp.x (id integer)');\nDB::statement('CREATE TABLE s (id integer)');\n" +
     "DB::statement('CREATE TEMPORARY TABLE s (id integer, u integer)');\nDB::statement('DROP TABLE \"main\".s');\n" +
     "if (Schema::hasColumn('s', 'u')) { Schema::create('seen', fn (Blueprint $t) => $t->id()); }",
     "users(id, email, nick) seen(id): " + [LaravelTestGoneHid("users"), LaravelTestGone("x"), LaravelTestGone("s")].join(" / ")],
    [LaravelTestEndedOnDriver, "pgsql\n---\nDB::statement('CREATE TEMPORARY TABLE users (id integer)');\n" +
     "DB::statement('ALTER TABLE public.users ADD nick text');\nDB::statement('ALTER TABLE users ADD t text');\n" +
     "DB::statement('CREATE TABLE s (id integer)');\nDB::statement('CREATE TEMPORARY TABLE s (id integer)');\n" +
     "DB::statement('DROP TABLE PUBLIC.s, s');",
     "users(id, email, nick): " + LaravelTestGoneHid("users")],
    [LaravelTestEndedOnDriver, "mysql\n---\nDB::statement('CREATE TEMPORARY TABLE users (id integer)');\n" +
     "DB::statement('ALTER TABLE main.users ADD nick text');\nDB::statement('CREATE TABLE temp.x (id integer)');",
     "users(id, email) x(id): " + LaravelTestGoneHid("users")],
    // A rename reaches the keys of a permanent table a temporary one hides; a renamed temporary
    // table leaves the permanent one its place in the order.
    [function(text) {
        LaravelTestEnded(text);
        return LaravelTestLastTables.order.map(function(name) {
            return name + LaravelTestLastTables.byName[name].keys.map(function(key) { return " -> " + key.table; }).join("");
        }).join(" ");
    },
     "Schema::create('lines', fn (Blueprint $t) => $t->id());\n" +
     "Schema::create('orders', function (Blueprint $t) {\n    $t->id();\n    $t->foreignId('user_id')->constrained('users');\n});\n" +
     "DB::statement('CREATE TEMPORARY TABLE orders (id integer)');\nSchema::rename('users', 'members');\n" +
     "DB::statement('DROP TEMPORARY TABLE orders');\n" +
     "DB::statement('CREATE TEMPORARY TABLE lines (id integer)');\nSchema::rename('lines', 'scratch');",
     "members lines orders -> members"],
    // CREATE TABLE IF NOT EXISTS makes nothing where a table of its kind (temporary or permanent,
    // seen or hidden) has the name.
    [LaravelTestEndedSaid,
     "DB::statement('CREATE TABLE IF NOT EXISTS users (id integer)');\n" +
     "DB::statement('CREATE TEMPORARY TABLE IF NOT EXISTS users (id integer)');\n" +
     "DB::statement('CREATE TABLE IF NOT EXISTS users (x integer)');\n" +
     "DB::statement('CREATE TEMP TABLE IF NOT EXISTS users (y integer)');\n" +
     "if (Schema::hasColumn('users', 'id')) { Schema::create('seen', fn (Blueprint $t) => $t->id()); }\n" +
     "DB::statement('CREATE TABLE IF NOT EXISTS fresh (id integer)');",
     "users(id, email) seen(id) fresh(id): " + LaravelTestGoneHid("users")],
    // MariaDB's CREATE OR REPLACE TABLE makes the table anew: the old one's columns, unique keys and
    // foreign keys go, the new one's stand.
    [LaravelTestUpUniques,
     "DB::statement('CREATE TABLE posts (id int, title varchar(20), user_id int, UNIQUE (title), FOREIGN KEY (user_id) REFERENCES users (id))');\n" +
     "DB::statement('CREATE OR REPLACE TABLE posts (id int, body text)');\n" +
     "DB::statement('create or replace table notes (id int, post_id int, FOREIGN KEY (post_id) REFERENCES posts (id))');",
     "users(id bigInteger, email string) posts(id integer, body text) notes(id integer, post_id integer, key post_id>posts); users(email)"],
    // A table copied from another (LIKE) or made of a query (AS SELECT) is left out with a warning
    // that says so, (LIKE t) made no column named LIKE; columns written out before a
    // query are read, the query's told as left out.
    [LaravelTestUpSaid,
     "DB::statement('CREATE TABLE a LIKE users');\nDB::statement('CREATE TABLE b (LIKE users INCLUDING ALL)');\n" +
     "DB::statement('CREATE TABLE c AS SELECT * FROM users');\n" +
     "DB::statement(\"CREATE TABLE d (id int) COMMENT='no select' IGNORE SELECT email FROM users\");\n" +
     "DB::statement(\"CREATE TABLE e (id int, kind varchar(10) DEFAULT 'select') COMMENT 'like'\");",
     "users(id bigInteger, email string) d(id integer) e(id integer, kind string[10]) | 4 message(s): " +
     "left out the raw SQL statement (CREATE TABLE a LIKE users), a table copied from another (LIKE), which the import does not read / " +
     "left out the raw SQL statement (CREATE TABLE b (LIKE users INCLUDING ALL)), a table copied from another (LIKE), which the import " +
     "does not read / left out the raw SQL statement (CREATE TABLE c AS SELECT * FROM users), a table made of a query (AS SELECT), which " +
     "the import does not read / the raw SQL statement (CREATE TABLE d (id int) COMMENT='no select' IGNORE SELECT email FROM users) makes " +
     "its table of the columns it writes out: the columns its query (SELECT) adds are left out"],
    // A connection or schema builder held in a variable runs its raw statements and Schema calls
    // where it is the default connection's, as Schema::getConnection() does; another connection's
    // are told as left out (a data statement not), where all were dropped without a message.
    [LaravelTestUpSaid,
     "$db = DB::connection();\n$db->statement('CREATE TABLE a (id integer)');\nSchema::getConnection()->statement('CREATE TABLE b (id integer)');\n" +
     "$other = DB::connection('legacy');\n$other->statement('CREATE TABLE c (id integer)');\n$other->statement('INSERT INTO c VALUES (1)');\n" +
     "$schema = Schema::connection(null);\n$schema->create('d', fn (Blueprint $t) => $t->id());\n" +
     "$legacy = \\Illuminate\\Support\\Facades\\Schema::connection('legacy');\n$legacy->create('e', fn (Blueprint $t) => $t->id());\n" +
     "$legacy->getConnection();",
     "users(id bigInteger, email string) a(id integer) b(id integer) d(id bigInteger) | 2 message(s): left out a raw SQL statement on DB::connection(), " +
     "which changes another database / left out a Schema::connection() call, which changes another database"],
    // PostgreSQL's forms: a list of names alone for the query's columns makes the table, its columns
    // told as left out; LIKE among the columns copies a table, AS TABLE, AS VALUES make one of a query.
    [LaravelTestUpSaid,
     "DB::statement(\"CREATE TABLE s1 (x, \\\"Y\\\") AS SELECT 1, 'a'::text\");\nDB::statement('CREATE TABLE s5 (p, q) AS TABLE users');\n" +
     "DB::statement('CREATE TABLE s6 (p) WITH (fillfactor=70) AS VALUES (1)');\n" +
     "DB::statement('CREATE TABLE s2 AS TABLE users');\nDB::statement('CREATE TABLE s3 (x int, LIKE users)');\n" +
     "DB::statement('CREATE TABLE s4 AS VALUES (1, 2)');\nDB::statement(\"CREATE TABLE s7 (note text DEFAULT 'as table x')\");",
     "users(id bigInteger, email string) s1() s5() s6() s7(note text) | 6 message(s): " +
     "the raw SQL statement (CREATE TABLE s1 (x, \"Y\") AS SELECT 1, 'a'::text) names the columns of its table, which its query (SELECT) " +
     "gives and types: they are left out / the raw SQL statement (CREATE TABLE s5 (p, q) AS TABLE users) names the columns of its table, " +
     "which its query (TABLE) gives and types: they are left out / the raw SQL statement (CREATE TABLE s6 (p) WITH (fillfactor=70) AS " +
     "VALUES (1)) names the columns of its table, which its query (VALUES) gives and types: they are left out / left out the raw SQL " +
     "statement (CREATE TABLE s2 AS TABLE users), a table made of a query (AS TABLE), which the import does not read / left out the raw " +
     "SQL statement (CREATE TABLE s3 (x int, LIKE users)), a table copied from another (LIKE), which the import does not read / left out " +
     "the raw SQL statement (CREATE TABLE s4 AS VALUES (1, 2)), a table made of a query (AS VALUES), which the import does not read"],
    // A connection's schema builder (getSchemaBuilder()), held or called on a held connection, is
    // read as Schema::connection()'s.
    [LaravelTestUpSaid,
     "$s = DB::connection()->getSchemaBuilder();\n$s->create('s1', fn (Blueprint $t) => $t->id());\n" +
     "$db = DB::connection();\n$db->getSchemaBuilder()->create('s2', fn (Blueprint $t) => $t->id());\n" +
     "$b = Schema::getConnection()->getSchemaBuilder();\n$b->table('s2', fn (Blueprint $t) => $t->string('x'));\n" +
     "$o = DB::connection('legacy');\n$o->getSchemaBuilder()->create('s3', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) s1(id bigInteger) s2(id bigInteger, x string[255]) | 1 message(s): " +
     "left out a Schema::connection() call, which changes another database"],
    // A declare block is read as any block, braced or of the alternative syntax.
    [LaravelTestUpSaid,
     "declare(ticks=1): Schema::create('a', fn (Blueprint $t) => $t->id()); enddeclare;\n" +
     "declare(ticks=1) { Schema::create('b', fn (Blueprint $t) => $t->id()); }\nSchema::create('c', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger)"],
    // Inline HTML between "?>" and "<?php" ends the statement before it, in a loop of either
    // syntax, in a Blueprint closure and in a helper method's body.
    [LaravelTestUpSaid,
     "foreach (['a', 'b'] as $name): ?>\n    <?php Schema::create($name, fn (Blueprint $t) => $t->id());\nendforeach ?>\n<?php\n" +
     "if (true) { ?> <p>'(</p> <?php Schema::create('c', function (Blueprint $t) { $t->id(); ?>\n<?php $t->string('title'); // x ?>\n<?php\n$t->text('body'); }); }",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger, title string[255], body text)"],
    // MariaDB's CREATE OR REPLACE of a copy or of a query drops the table of its name and kind: a
    // temporary one's drop shows the permanent one it hid, a permanent one's leaves a temporary one.
    [LaravelTestUpSaid,
     "DB::statement('CREATE TABLE t1 (old int)');\nDB::statement('CREATE OR REPLACE TABLE t1 LIKE users');\n" +
     "DB::statement('CREATE TABLE t2 (old int)');\nDB::statement('CREATE OR REPLACE TABLE t2 AS SELECT 1 AS q');\n" +
     "DB::statement('CREATE TABLE t3 (old int)');\nDB::statement('CREATE TEMPORARY TABLE t3 (tmp int)');\n" +
     "DB::statement('CREATE OR REPLACE TEMPORARY TABLE t3 (LIKE users)');\n" +
     "DB::statement('CREATE TABLE t4 (old int)');\nDB::statement('CREATE TEMPORARY TABLE t4 (tmp int)');\n" +
     "DB::statement('CREATE OR REPLACE TABLE t4 LIKE users');\nDB::statement('DROP TEMPORARY TABLE t4');\n" +
     "DB::statement('CREATE TABLE t5 (old int)');\nDB::statement('CREATE OR REPLACE TEMPORARY TABLE t5 LIKE users');",
     "users(id bigInteger, email string) t3(old integer) t5(old integer) | 5 message(s): " +
     "left out the raw SQL statement (CREATE OR REPLACE TABLE t1 LIKE users), a table copied from another (LIKE), which the import " +
     "does not read (the table it replaces dropped) / left out the raw SQL statement (CREATE OR REPLACE TABLE t2 AS SELECT 1 AS q), a " +
     "table made of a query (AS SELECT), which the import does not read (the table it replaces dropped) / left out the raw SQL " +
     "statement (CREATE OR REPLACE TEMPORARY TABLE t3 (LIKE users)), a table copied from another (LIKE), which the import does not " +
     "read (the table it replaces dropped) / left out the raw SQL statement (CREATE OR REPLACE TABLE t4 LIKE users), a table copied " +
     "from another (LIKE), which the import does not read (the table it replaces dropped) / left out the raw SQL statement (CREATE OR " +
     "REPLACE TEMPORARY TABLE t5 LIKE users), a table copied from another (LIKE), which the import does not read"],
    // A Blueprint's temporary() over a permanent table hides it too; a permanent table made where a
    // temporary one stands is made behind it, and stands at the end.
    [LaravelTestEndedSaid,
     "Schema::create('users', function (Blueprint $t) {\n    $t->id();\n    $t->temporary();\n});\n" +
     "DB::statement('CREATE TEMPORARY TABLE tmp (id integer)');\nDB::statement('CREATE TABLE tmp (id integer, kept integer)');\n" +
     "Schema::table('tmp', fn (Blueprint $t) => $t->string('scratch'));",
     "users(id, email) tmp(id, kept): " + LaravelTestGoneHid("users") + " / " + LaravelTestGoneHid("tmp")],
    // temporary() makes a table temporary in Schema::create() alone (also in its after()):
    // Schema::table() leaves a permanent table so.
    [LaravelTestEnded,
     "Schema::table('users', function (Blueprint $t) {\n    $t->temporary();\n    $t->string('name');\n});\n" +
     "Schema::table('users', fn (Blueprint $t) => $t->after('name', fn (Blueprint $a) => $a->temporary()));\n" +
     "Schema::create('scratch', fn (Blueprint $t) => $t->after('id', fn (Blueprint $a) => $a->temporary()));",
     "users | 1 message(s)"],
    // A condition that is not decided reads its branch and says so where the other holds changes.
    [LaravelTestUp, "if ($teams) { Schema::create('teams', function (Blueprint $t) { $t->id(); }); } else { Schema::drop('users'); }",
     "users(id bigInteger, email string) teams(id bigInteger) | 1 message(s)"],
    // A switch runs the case its subject matches as an if's condition decides it, through the cases
    // after it up to a break (one in an if too, not one of a loop), else its default, else none; a
    // return in a case ends up().
    [LaravelTestUp,
     "switch (DB::getDriverName()) {\n" +
     "    case 'mysql':\n        Schema::create('a', fn (Blueprint $t) => $t->id());\n        break;\n" +
     "    case \"sqlite\" :\n        Schema::create('b', fn (Blueprint $t) => $t->id());\n" +
     "    case 'pgsql':\n        foreach ($rows as $row) { break; }\n        Schema::create('c', fn (Blueprint $t) => $t->id());\n" +
     "        if (Schema::hasTable('c')) { break; }\n        Schema::create('d', fn (Blueprint $t) => $t->id());\n" +
     "    default:\n        Schema::create('e', fn (Blueprint $t) => $t->id());\n" +
     "}\n" +
     "$kind = 'pgsql';\n" +
     "switch ($kind) { case 'mysql': case 'pgsql': Schema::create('f', fn (Blueprint $t) => $t->id()); break; default: Schema::drop('f'); }\n" +
     "switch (DB::connection()->getDriverName()) { case 'mysql': Schema::drop('users'); break; default: Schema::create('g', fn (Blueprint $t) => $t->id()); }\n" +
     "switch ('x') { case 'y': Schema::drop('users'); }\n" +
     "switch (DB::getDriverName()) { case 'sqlite': return; }\n" +
     "Schema::drop('users');",
     "users(id bigInteger, email string) b(id bigInteger) c(id bigInteger) f(id bigInteger) g(id bigInteger)"],
    // In a Blueprint closure, with case values a label does not end at (a string, a static call, a
    // conditional expression) and a switch inside a case.
    [LaravelTestUp,
     "Schema::table('users', function (Blueprint $table) {\n" +
     "    switch ('sqlite') {\n" +
     "        case 'my:sql': $table->string('a'); break;\n" +
     "        case DB::getDriverName():\n" +
     "            switch ('inner') { case 'inner': $table->string('c'); break; case 'outer': $table->string('d'); }\n" +
     "            $table->string('e');\n" +
     "            break;\n" +
     "        default: $table->string('f');\n" +
     "    }\n" +
     "});\n" +
     "switch ($x) { case $a ? 'p' : 'q': Schema::create('h', fn (Blueprint $t) => $t->id()); break; case 'r': Schema::drop('h'); }",
     "users(id bigInteger, email string, c string[255], e string[255]) h(id bigInteger) | 1 message(s)"],
    // The alternative syntax (switch (...): ... endswitch;); in a loop run per item, a break or
    // continue of N levels leaves that many switches and loops (continue 2 ends the pass, break 2
    // the loop, a plain continue the switch), in a loop read once its pass; an undecided switch in
    // the loop is told once.
    [LaravelTestUp,
     "switch (DB::getDriverName()):\n    case 'mysql':\n        Schema::create('a', fn (Blueprint $t) => $t->id());\n        break;\n" +
     "    case 'sqlite':\n        Schema::create('b', fn (Blueprint $t) => $t->id());\n        break;\nendswitch;\n" +
     "foreach (['c', 'd', 'e'] as $n) {\n    switch ($n) {\n        case 'd':\n            continue 2;\n        case 'e':\n            continue;\n    }\n" +
     "    Schema::create($n, fn (Blueprint $t) => $t->id());\n}\n" +
     "foreach (['f', 'g', 'h'] as $n) {\n    foreach (['x'] as $m) {\n        switch ($n) { case 'g': break 3; }\n    }\n" +
     "    Schema::create($n, fn (Blueprint $t) => $t->id());\n}\n" +
     "foreach (['i', 'j'] as $n) {\n    switch ($kind) {\n        case 'p':\n            Schema::create($n, fn (Blueprint $t) => $t->id());\n            break;\n    }\n}\n" +
     "foreach ($rows as $row) {\n    switch ('k') { case 'k': continue 2; }\n    Schema::drop('users');\n}\n" +
     "Schema::create('l', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) b(id bigInteger) c(id bigInteger) e(id bigInteger) f(id bigInteger) i(id bigInteger) " +
     "j(id bigInteger) l(id bigInteger) | 1 message(s)"],
    // The alternative syntax of if, foreach, for and while is read as the braces are: the branch
    // whose condition holds (the driver's, the schema's), a nested block whole, an undecided
    // condition told as its braced form is; a foreach runs per item, its break ending the loop; a
    // braced if without else inside an alternative one leaves the else to the outer one.
    [LaravelTestUpSaid,
     "if (DB::getDriverName() == 'mysql'):\n    Schema::create('a', fn (Blueprint $t) => $t->id());\n" +
     "elseif (DB::getDriverName() == 'sqlite'):\n    if (Schema::hasTable('users')):\n        Schema::create('b', fn (Blueprint $t) => $t->id());\n" +
     "    else:\n        Schema::create('n', fn (Blueprint $t) => $t->id());\n    endif;\n" +
     "else:\n    Schema::create('c', fn (Blueprint $t) => $t->id());\nendif;\n" +
     "foreach (['d', 'e', 'f'] as $n):\n    if ($n == 'f'): break; endif;\n    Schema::create($n, fn (Blueprint $t) => $t->id());\nendforeach;\n" +
     "for ($i = 0; $i < 3; $i++):\n    Schema::create('g', fn (Blueprint $t) => $t->id());\nendfor;\n" +
     "while ($row = next($rows)):\n    Schema::create('h', fn (Blueprint $t) => $t->id());\nendwhile;\n" +
     "if (Schema::hasTable('b')):\n    if (Schema::hasTable('x')) { Schema::drop('b'); }\nelse:\n    Schema::drop('users');\nendif;\n" +
     "if ($this->wanted):\n    Schema::create('i', fn (Blueprint $t) => $t->id());\nelse:\n    Schema::create('j', fn (Blueprint $t) => $t->id());\nendif;",
     "users(id bigInteger, email string) b(id bigInteger) d(id bigInteger) e(id bigInteger) g(id bigInteger) h(id bigInteger) " +
     "i(id bigInteger) | 1 message(s): the condition ($this->wanted) is not decided: its branch is read"],
    // An alternative if ended by its endif takes no elseif or else after it: they are the outer
    // one's.
    [LaravelTestUpSaid,
     "if (Schema::hasTable('none')):\n    if (true):\n        Schema::create('a', fn (Blueprint $t) => $t->id());\n    endif;\n" +
     "elseif (true):\n    Schema::create('b', fn (Blueprint $t) => $t->id());\nendif;\n" +
     "if (Schema::hasTable('none')):\n    if (true): Schema::create('c', fn (Blueprint $t) => $t->id()); endif;\n" +
     "else:\n    Schema::create('d', fn (Blueprint $t) => $t->id());\nendif;",
     "users(id bigInteger, email string) b(id bigInteger) d(id bigInteger)"],
    // A jump PHP refuses inside the alternative syntax is told at its line, as in braces; one its
    // loops allow is not.
    [LaravelTestUpAt,
     "foreach ($rows as $r):\n    if ($r): continue; endif;\n    switch ($r):\n        case 1: continue 3;\n    endswitch;\nendforeach;",
     "users(id bigInteger, email string) | 1 message(s): PHP refuses the statement (continue 3), as it leaves more loops and switches " +
     "than the 2 around it: it is read as leaving them all (m.php:7)"],
    // A break or continue under a condition the walk cannot decide is taken as not jumping: the
    // statements after it are read (a foreach run per item, a for and a while read once), told with
    // the condition where the branches left change the schema, else at the jump (the five undecided
    // here, the schema change after each read on that guess); one under a decided condition, or
    // under an undecided one whose own branch decides it, still ends the pass or the loop.
    [LaravelTestUp,
     "foreach (['a', 'b'] as $n) { if ($this->skip($n)) { continue; } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "for ($i = 0; $i < 3; $i++) { if ($i > 1) { break; } Schema::create('t', fn (Blueprint $t) => $t->id()); }\n" +
     "while ($r = next($rows)) { if (empty($r)) continue; Schema::create('w', fn (Blueprint $t) => $t->id()); }\n" +
     "foreach (['c', 'd'] as $n) { if ($n == 'd') { continue; } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "foreach (['e', 'f'] as $n) { if ($this->skip($n)) { if ($n == 'f') { break; } } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "foreach (['g'] as $n) { switch ($kind) { case 'p': continue 2; } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "foreach (['h'] as $n) { if (Schema::hasTable('users')) { break; } Schema::create($n, fn (Blueprint $t) => $t->id()); }",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) t(id bigInteger) w(id bigInteger) " +
     "c(id bigInteger) e(id bigInteger) f(id bigInteger) g(id bigInteger) | 5 message(s)"],
    [LaravelTestUpSaid,
     "foreach (['a'] as $n) {\n    if ($this->skip($n)) {\n        continue;\n    } elseif ($n == 'b') {\n        Schema::drop('users');\n    }\n" +
     "    Schema::create($n, fn (Blueprint $t) => $t->id());\n}",
     "users(id bigInteger, email string) a(id bigInteger) | 1 message(s): the condition ($this->skip($n)) is not decided: " +
     "its branch is read, its break or continue taken as not jumping"],
    // A return under a condition not decided is taken as not returning, as a loop's or a case's
    // in such a branch, the statements after it read (Lychee's if ($ids->isEmpty()) { return; }),
    // each told (three at the return, the switch at its condition); a decided one still ends up().
    [LaravelTestUp,
     "$ids = DB::table('photos')->pluck('id');\nif ($ids->isEmpty()) {\n    return;\n}\nSchema::create('a', fn (Blueprint $t) => $t->id());\n" +
     "foreach (['b', 'c'] as $n) { if ($this->skip($n)) { return; } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "if ($this->legacy()) { foreach ($rows as $row) { return; } }\nSchema::create('d', fn (Blueprint $t) => $t->id());\n" +
     "switch ($kind) { case 'p': return; case 'q': Schema::create('never', fn (Blueprint $t) => $t->id()); }\n" +
     "Schema::create('e', fn (Blueprint $t) => $t->id());\n" +
     "if (Schema::hasTable('e')) { return; }\nSchema::create('never', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger) d(id bigInteger) e(id bigInteger) | 4 message(s)"],
    [LaravelTestUpSaid,
     "if ($this->legacy()) {\n    return;\n} else {\n    Schema::drop('users');\n}\nSchema::create('a', fn (Blueprint $t) => $t->id());\n" +
     "foreach (['b'] as $n) { if ($this->skip($n)) { if ($this->old()) { return; } continue; } elseif ($this->new()) { Schema::drop('users'); } }",
     "users(id bigInteger, email string) a(id bigInteger) | 2 message(s): the condition ($this->legacy()) is not decided: " +
     "its branch is read, its return taken as not returning / the condition ($this->skip($n)) is not decided: its branch is read, " +
     "its return taken as not returning, its break or continue taken as not jumping"],
    // Where no other branch changes the schema, the jump taken as not jumping is told once, at its
    // line, by the first schema change after it; none after it, a continue's loop pass ended, or a
    // closure's return (which ends the closure alone: koel's ->each(function ($playlist) { ... }))
    // costs no message.
    [LaravelTestUpAt,
     "if ($this->hasColumn()) {\n    return;\n}\nDB::table('photos')->update(['x' => 1]);\n" +
     "Schema::table('users', fn (Blueprint $t) => $t->dateTime('takestamp'));\nSchema::create('a', fn (Blueprint $t) => $t->id());\n" +
     "foreach ($rows as $row) {\n    if ($row->skip) {\n        continue;\n    }\n    $row->touch();\n}\nSchema::create('b', fn (Blueprint $t) => $t->id());\n" +
     "DB::table('p')->get()->each(function ($p) {\n    if ($p->gone) {\n        return;\n    }\n    DB::table('q')->insert([]);\n});\n" +
     "Schema::create('z', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string, takestamp dateTime) a(id bigInteger) b(id bigInteger) z(id bigInteger) | 1 message(s): the return under the " +
     "condition ($this->hasColumn()), which is not decided, is taken as not returning: the schema changes after it are read on that guess (m.php:5)"],
    [LaravelTestUpAt,
     "foreach ($rows as $row) {\n    switch ($row->kind) {\n        case 'old':\n            continue 2;\n    }\n" +
     "    Schema::create('c', fn (Blueprint $t) => $t->id());\n}\nif ($this->done()) {\n    return;\n}",
     "users(id bigInteger, email string) c(id bigInteger) | 1 message(s): the continue under the condition (switch ($row->kind) case 'old'), " +
     "which is not decided, is taken as not jumping: the schema changes after it are read on that guess (m.php:7)"],
    // The guess holds in the methods called after the jump, of the migration's own and of an object
    // it holds, and is told by the first schema change they make (a method of no schema change
    // tells none); a guess within a method called ends with it.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function up(): void {\n        $this->o = new Optimize('x');\n" +
     "        if ($this->legacy()) {\n            return;\n        }\n        $this->note();\n        $this->make();\n        $this->check();\n" +
     "        if ($this->old()) {\n            return;\n        }\n        $this->o->create();\n    }\n" +
     "    private function note(): void { DB::table('log')->insert([]); }\n" +
     "    private function make(): void { Schema::create('made', fn (Blueprint $t) => $t->id()); }\n" +
     "    private function check(): void { if ($this->gone()) { return; } }\n};\n---\n" +
     "$h = new class {\n    public function __construct(private string $table) {}\n" +
     "    public function create(): void { Schema::create($this->table, fn (Blueprint $t) => $t->id()); }\n};",
     "users(id, email; id,email) made(id; ) x(id; ) | 2 message(s)"],
    // A guess ends where its jump lands: a break 2's or continue 2's with the loop around the inner
    // loop or its pass, a break's (or a continue's) in a switch with the switch, which the statements
    // after it run whether or not it is taken.
    [LaravelTestUpAt,
     "foreach ($a as $x) {\n    foreach ($b as $y) {\n        if ($y) {\n            break 2;\n        }\n    }\n" +
     "    Schema::create('c', fn (Blueprint $t) => $t->id());\n}\n" +
     "foreach ($a as $x) {\n    foreach ($b as $y) {\n        if ($y->old) {\n            continue 2;\n        }\n    }\n" +
     "    Schema::create('d', fn (Blueprint $t) => $t->id());\n}",
     "users(id bigInteger, email string) c(id bigInteger) d(id bigInteger) | 2 message(s): the break under the condition ($y), which is " +
     "not decided, is taken as not jumping: the schema changes after it are read on that guess (m.php:7) / the continue under the " +
     "condition ($y->old), which is not decided, is taken as not jumping: the schema changes after it are read on that guess (m.php:15)"],
    [LaravelTestUpAt,
     "switch ($kind) {\n    case 'a':\n        if ($u) {\n            break;\n        }\n        $x = 1;\n        break;\n}\n" +
     "Schema::create('y', fn (Blueprint $t) => $t->id());\n" +
     "foreach ($rows as $r) {\n    switch ($r->kind) {\n        case 'a':\n            if ($r->u) {\n                continue;\n            }\n            $x = 1;\n    }\n" +
     "    Schema::create('z', fn (Blueprint $t) => $t->id());\n}",
     "users(id bigInteger, email string) y(id bigInteger) z(id bigInteger)"],
    // The guess's line is the jump's as written, its spacing and line breaks kept.
    [LaravelTestUpAt,
     "DB::transaction(function () {\n    if ($this->gone()) {\n        return\n            false;\n    }\n" +
     "    Schema::create('d', fn (Blueprint $t) => $t->id());\n});\nif ($this->old()) {\n    return  false;\n}\n" +
     "Schema::create('c', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) d(id bigInteger) c(id bigInteger) | 2 message(s): the return under the condition " +
     "($this->gone()), which is not decided, is taken as not returning: the schema changes after it are read on that guess (m.php:6) / " +
     "the return under the condition ($this->old()), which is not decided, is taken as not returning: the schema changes after it " +
     "are read on that guess (m.php:12)"],
    // The guess's line is the jump's place as the statements were read, not the first text like it:
    // a heredoc, a comment or a string before it holding the same text takes none, also with CRLF
    // line ends, in a loop's pass and for a break of two loops.
    [LaravelTestGuessLine, "$note = <<<TXT\nif ($this->legacy()) {\n    return;\n}\nTXT;\n// if ($this->legacy()) { return; }\n" +
     "if ($this->legacy()) {\n    return;\n}\nSchema::create('a', fn (Blueprint $t) => $t->id());", "return 11"],
    [LaravelTestGuessLineCrlf, "$note = <<<TXT\nif ($this->legacy()) {\n    return;\n}\nTXT;\n// if ($this->legacy()) { return; }\n" +
     "if ($this->legacy()) {\n    return;\n}\nSchema::create('a', fn (Blueprint $t) => $t->id());", "return 11"],
    [LaravelTestGuessLine, "foreach (['x', 'y'] as $n) {\n    $s = 'if ($this->skip($n)) { continue; }';\n    if ($this->skip($n)) { continue; }\n" +
     "    Schema::create($n, fn (Blueprint $t) => $t->id());\n}", "continue 6"],
    [LaravelTestGuessLine, "foreach ([1] as $n) {\n    foreach ([2] as $m) {\n        $s = 'if ($this->skip()) { break 2; }';\n" +
     "        if ($this->skip()) { break 2; }\n    }\n    Schema::create('after', fn (Blueprint $t) => $t->id());\n}", "break 7"],
    // A statement that changes nothing read (a raw ANALYZE, SET, SHOW, Schema's tests and readers)
    // tells no guess (Lychee's OptimizeTables); a raw text computed may change anything, and does.
    [LaravelTestUpAt,
     "foreach ($rows as $r) {\n    if ($r->skip) {\n        continue;\n    }\n    DB::statement('ANALYZE TABLE photos');\n" +
     "    DB::statement('SET foreign_key_checks = 0; SHOW TABLES');\n    $k = Schema::getForeignKeys('users');\n" +
     "    $h = Schema::hasColumn('users', 'id');\n}\nif ($sql === 'NOTHING') {\n    return;\n}\nDB::statement($sql . 'photos');",
     "users(id bigInteger, email string) | 3 message(s): left out the raw SQL statement (SHOW TABLES), which is no CREATE or ALTER " +
     "TABLE (m.php:9) / the return under the condition ($sql === 'NOTHING'), which is not decided, is taken as not returning: the " +
     "schema changes after it are read on that guess (m.php:14) / left out a raw SQL statement whose text is computed (m.php:16)"],
    // The key checks switched off and on are no schema change (as SET FOREIGN_KEY_CHECKS is none);
    // a raw CREATE TABLE through DB::unprepared or another connection is one.
    [LaravelTestUpAt,
     "if ($this->skip()) {\n    return;\n}\nSchema::disableForeignKeyConstraints();\nDB::table('users')->truncate();\n" +
     "Schema::enableForeignKeyConstraints();\nSchema::withoutForeignKeyConstraints(fn () => DB::table('users')->delete());",
     "users(id bigInteger, email string)"],
    [LaravelTestUpAt,
     "if ($this->bare()) {\n    return;\n}\nDB::unprepared(\"CREATE TABLE s2 (id int)\");\n" +
     "if ($this->other()) {\n    return;\n}\nDB::connection(config('database.default'))->statement(\"CREATE TABLE s3 (id int)\");",
     "users(id bigInteger, email string) s2(id integer) s3(id integer) | 2 message(s): the return under the condition ($this->bare()), " +
     "which is not decided, is taken as not returning: the schema changes after it are read on that guess (m.php:5) / the return " +
     "under the condition ($this->other()), which is not decided, is taken as not returning: the schema changes after it are read on " +
     "that guess (m.php:9)"],
    // Each guess still waiting is told by the first schema change after it, at its own line; one
    // whose loop was left is not.
    [LaravelTestUpAt,
     "if ($this->first()) {\n    return;\n}\nforeach ($rows as $r) { if ($this->skip($r)) { break; } }\n" +
     "if ($this->second()) {\n    return;\n}\nSchema::create('d1', fn (Blueprint $t) => $t->id());",
     "users(id bigInteger, email string) d1(id bigInteger) | 2 message(s): the return under the condition ($this->first()), which is " +
     "not decided, is taken as not returning: the schema changes after it are read on that guess (m.php:5) / the return under the " +
     "condition ($this->second()), which is not decided, is taken as not returning: the schema changes after it are read on that " +
     "guess (m.php:9)"],
    // The facades named from the root (the alias \\Schema) or by their full names are the same
    // calls: read, their tests decided, and a read-only raw statement after a jump tells no guess.
    [LaravelTestUpSaid,
     "\\Schema::create('a', function (Blueprint $t) { $t->id(); });\n" +
     "\\Illuminate\\Support\\Facades\\Schema::create('a2', function (Blueprint $t) { $t->id(); });\n" +
     "\\DB::statement('CREATE TABLE b (id int)');\nIlluminate\\Support\\Facades\\DB::unprepared('CREATE TABLE b2 (id int)');\n" +
     "\\Illuminate\\Support\\Facades\\DB::connection()->statement('ALTER TABLE b ADD c int');\n" +
     "if (!\\Schema::hasTable('b2')) { Schema::create('lost', function (Blueprint $t) { $t->id(); }); }\n" +
     "\\Schema::connection(null)->table('a', function (Blueprint $t) { $t->string('name'); });\n" +
     "if ($this->a()) { return; }\n\\DB::statement('SELECT 1');",
     "users(id bigInteger, email string) a(id bigInteger, name string[255]) a2(id bigInteger) b(id integer, c integer) b2(id integer)"],
    // A break or continue PHP refuses to compile (more levels than stand around it, 0 levels, none
    // around it, also in a branch not read or a closure) is told at its line; one of more levels
    // leaves the loops around it, where it ended up() and the tables after it were lost untold.
    [LaravelTestUpAt,
     "foreach (['a'] as $n) {\n    break 99;\n}\nSchema::create('b', fn (Blueprint $t) => $t->id());\n" +
     "foreach ($rows as $row) { switch ($row) { case 1: continue 0; } }\nif (DB::getDriverName() == 'mysql') {\n    break;\n}\n" +
     "Schema::create('c', function (Blueprint $t) {\n    $t->id();\n    continue;\n});\nforeach ($rows as $row) { switch ($row) { case 1: break 2; } }",
     "users(id bigInteger, email string) b(id bigInteger) c(id bigInteger) | 4 message(s): PHP refuses the statement (break 99), as it leaves " +
     "more loops and switches than the 1 around it: it is read as leaving them all (m.php:5) / PHP refuses the statement (continue 0), saying " +
     "\"'continue' operator accepts only positive integers\": it is read as continue 1 (m.php:8) / PHP refuses the statement (break), as no loop or switch stands " +
     "around it: it is passed over (m.php:10) / PHP refuses the statement (continue), as no loop or switch stands around it: it is passed " +
     "over (m.php:14)"],
    // A jump's levels in brackets are its number (break (2) leaves two loops); a negative or computed
    // one PHP refuses, read as 1, told in PHP's words.
    [LaravelTestUpAt,
     "foreach (['a'] as $x) {\n    foreach (['b'] as $y) { break (2); }\n    Schema::drop('users');\n}\n" +
     "foreach (['c', 'd'] as $n) {\n    Schema::create($n, fn (Blueprint $t) => $t->id());\n    break -1;\n}\n" +
     "foreach (['e', 'f'] as $n) {\n    Schema::create($n, fn (Blueprint $t) => $t->id());\n    break $levels;\n}",
     "users(id bigInteger, email string) c(id bigInteger) e(id bigInteger) | 2 message(s): PHP refuses the statement (break -1), saying " +
     "\"'break' operator with non-integer operand is no longer supported\": it is read as break 1 (m.php:10) / PHP refuses the statement " +
     "(break $levels), saying \"'break' operator with non-integer operand is no longer supported\": it is read as break 1 (m.php:14)"],
    // The alternative syntax's "else if (...):", which PHP refuses to parse, is told and read as
    // elseif, where it was read as a second if after the first; a braced if's else if is no fault.
    [LaravelTestUpAt,
     "if (DB::getDriverName() == 'sqlite'):\n    Schema::create('a', fn (Blueprint $t) => $t->id());\nelse if (DB::getDriverName() == 'pgsql'):\n" +
     "    Schema::create('b', fn (Blueprint $t) => $t->id());\nelse  if (true):\n    Schema::create('c', fn (Blueprint $t) => $t->id());\n" +
     "else:\n    Schema::create('d', fn (Blueprint $t) => $t->id());\nendif;\n" +
     "if (false) { Schema::drop('users'); } else if (true) { Schema::create('e', fn (Blueprint $t) => $t->id()); }",
     "users(id bigInteger, email string) a(id bigInteger) e(id bigInteger) | 2 message(s): PHP refuses the statement (else if " +
     "(DB::getDriverName() == 'pgsql'):), a syntax error, as the alternative syntax takes elseif: it is read as elseif (m.php:6) / " +
     "PHP refuses the statement (else if (true):), a syntax error, as the alternative syntax takes elseif: it is read as elseif (m.php:8)"],
    // The levels are an integer literal as PHP reads it: 0x2 leaves two loops, 010 is octal 8, more
    // than stand around it; a float's or a string's PHP refuses.
    [LaravelTestUpAt,
     "foreach (['a'] as $x) {\n    foreach (['b'] as $y) { break 0x2; }\n    Schema::drop('users');\n}\n" +
     "foreach (['c', 'd'] as $n) {\n    Schema::create($n, fn (Blueprint $t) => $t->id());\n    foreach ([1] as $y) { continue 0b10; }\n}\n" +
     "foreach (['e'] as $n) {\n    break 010;\n}\nforeach (['f'] as $n) {\n    break 2.0;\n}\nforeach (['g'] as $n) {\n    break '1';\n}",
     "users(id bigInteger, email string) c(id bigInteger) d(id bigInteger) | 3 message(s): PHP refuses the statement (break 010), as it " +
     "leaves more loops and switches than the 1 around it: it is read as leaving them all (m.php:13) / PHP refuses the statement (break 2.0), " +
     "saying \"'break' operator accepts only positive integers\": it is read as break 1 (m.php:16) / PHP refuses the statement (break '1'), " +
     "saying \"'break' operator accepts only positive integers\": it is read as break 1 (m.php:19)"],
    // A refused jump is told at its own place, not at a valid jump of the same text before it (in a
    // loop) or a comment, also in a closure and in a file of CRLF line ends.
    [LaravelTestUpAt,
     "foreach ($rows as $r) {\n    if ($r) { break; }\n}\nif ($x) {\n    break;\n}\nforeach ($rows as $r) { continue; }\n" +
     "DB::transaction(function () {\n    continue;\n});",
     "users(id bigInteger, email string) | 2 message(s): PHP refuses the statement (break), as no loop or switch stands around it: " +
     "it is passed over (m.php:8) / PHP refuses the statement (continue), as no loop or switch stands around it: it is passed over (m.php:12)"],
    [LaravelTestUpAtCrlf,
     "// break; said here\nforeach ($rows as $r) {\n    if ($r) { break; }\n}\nif ($x) {\n    break;\n}",
     "users(id bigInteger, email string) | 1 message(s): PHP refuses the statement (break), as no loop or switch stands around it: " +
     "it is passed over (m.php:9)"],
    // A case read undecided says how its jumps out of the switch were taken; its own break is none.
    [LaravelTestUpSaid,
     "foreach (['g'] as $n) { switch ($kind) { case 'p': Schema::drop('users'); continue 2; } Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
     "switch ($mode) { case 'x': Schema::create('x', fn (Blueprint $t) => $t->id()); break; }",
     "g(id bigInteger) x(id bigInteger) | 2 message(s): the condition (switch ($kind) case 'p') is not decided: its case is read, " +
     "its break or continue taken as not jumping / the condition (switch ($mode) case 'x') is not decided: its case is read"],
    // The method calls and loop passes of a migration are bounded, as methods calling the next
    // several times, or loops over literal lists nested, multiply them: those past the bound are left
    // out, told once. A loop in no other loop and no called method runs as many passes as its list
    // has items, uncounted: the calls after it still run.
    [LaravelTestRuns,
     "8\n---\nreturn new class extends Migration {\n" +
     "    public function up(): void {\n" +
     "        foreach (['a', 'b', 'c'] as $x) { foreach (['1', '2', '3'] as $y) { Schema::create($x . $y, fn (Blueprint $t) => $t->id()); } }\n" +
     "        Schema::create('after', fn (Blueprint $t) => $t->id());\n" +
     "    }\n};",
     "users(id, email) a1(id) a2(id) a3(id) b1(id) b2(id) b3(id) c1(id) c2(id) after(id) / it runs more than 8 method calls and loop passes: " +
     "the calls and passes after them are left out / left out 1 entity"],
    [LaravelTestRuns,
     "3\n---\nreturn new class extends Migration {\n" +
     "    private function late() { Schema::create('late', fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up(): void {\n" +
     "        foreach (['a', 'b', 'c', 'd', 'e'] as $code) { DB::table('users')->insert(['email' => $code]); }\n" +
     "        foreach (['x', 'y'] as $name) { Schema::create($name, fn (Blueprint $t) => $t->id()); }\n" +
     "        $this->late();\n" +
     "    }\n};",
     "users(id, email) x(id) y(id) late(id)"],
    [LaravelTestRuns,
     "3\n---\nreturn new class extends Migration {\n" +
     "    private function many() { $this->one('x'); $this->one('y'); $this->one('z'); }\n" +
     "    private function one($name) { Schema::create($name, fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up(): void { $this->many(); $this->one('last'); }\n};",
     "users(id, email) x(id) y(id) / it runs more than 3 method calls and loop passes: the calls and passes after them are left out" +
     " / left out 2 entities"],
    // parent::method() runs the method of the parent of the class declaring the method running, up
    // the project's classes, $this the migration's (its properties, its own overriding methods):
    // the parent's up() creates the table the migration names, each columns() adds its parent's
    // first; a parent's method calling back the one that called it stops there, told, as $this->m()
    // does; parent:: of a parent outside the project changes nothing.
    [LaravelTestInherited,
     "return new class extends Base1 {\n    protected $table = 'notes';\n" +
     "    protected function columns(Blueprint $t) { parent::columns($t); $t->string('body'); }\n" +
     "    protected function grow() { parent::grow(); }\n" +
     "    public function up() { parent::up(); Schema::table('notes', function (Blueprint $t) { $this->columns($t); }); $this->grow(); }\n};\n" +
     "---\nreturn new class extends Base2 {\n    protected function columns(Blueprint $t) { $t->string('by'); parent::columns($t); }\n" +
     "    protected function grow() { $this->grow(); Schema::create('grown', fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up() { Schema::create($this->table, fn (Blueprint $t) => $t->id()); }\n};\n" +
     "---\nreturn new class extends Migration {\n    protected function columns(Blueprint $t) { $t->string('top'); parent::columns($t); }\n" +
     "    public function up() { Schema::create('never', fn (Blueprint $t) => $t->id()); }\n};",
     "users(id, email) notes(id, by, top, body) grown(id) | 1 message(s)"],
    // A call of the migration's or its parent's method runs where its value is returned or
    // assigned too; a returned value that calls nothing of the class changes nothing.
    [LaravelTestInherited,
     "return new class extends Base1 {\n    protected function make() { Schema::create('made', fn (Blueprint $t) => $t->id()); return 1; }\n" +
     "    protected function grow() { return parent::grow(); }\n" +
     "    public function up() { $r = parent::up(); $n = $this->make(); $this->grow(); return $this->last(); }\n" +
     "    protected function last() { Schema::create('last', fn (Blueprint $t) => $t->id()); return fn () => Schema::create('no', fn (Blueprint $t) => $t->id()); }\n};\n" +
     "---\nreturn new class extends Migration {\n    protected function grow() { Schema::create('grown', fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up() { Schema::create('base', fn (Blueprint $t) => $t->id()); }\n};",
     "users(id, email) base(id) made(id) grown(id) last(id)"],
    // So does a helper object's (made for the call, held in a variable or a property), also where
    // a property is assigned, and a Schema call or raw statement returned or assigned.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function __construct() { $this->optimize = new Optimize('held'); }\n" +
     "    public function up() {\n        $made = (new Optimize('made'))->make('a');\n        $o = new Optimize('local');\n" +
     "        $ok = $o->make('b');\n        $this->done = $this->returned();\n        $r = Schema::create('assigned', fn (Blueprint $t) => $t->id());\n" +
     "        $this->raw();\n        $this->schema();\n    }\n" +
     "    private function returned() { return $this->optimize->make('c'); }\n" +
     "    private function raw() { $this->made = DB::statement('CREATE TABLE raw_assigned (id integer)'); return DB::statement('CREATE TABLE raw_returned (id integer)'); }\n" +
     "    private function schema() { return \\Illuminate\\Support\\Facades\\Schema::create('returned', fn (Blueprint $t) => $t->string('d')); }\n};\n" +
     "---\nreturn new class {\n    public function __construct(private string $table) {}\n" +
     "    public function make($column) { Schema::create($this->table, fn (Blueprint $t) => $t->string($column)); return true; }\n};",
     "users(id, email; id,email) made(a; ) local(b; ) held(c; ) assigned(id; ) raw_assigned(id; ) raw_returned(id; ) returned(d; )"],
    // A helper's class is found in any letter case, as PHP finds it.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function __construct() { $this->optimize = new OPTIMIZE('held'); }\n" +
     "    public function up() { $this->optimize->make('a'); (new \\optimize('made'))->make('b'); }\n};\n" +
     "---\nreturn new class {\n    public function __construct(private string $table) {}\n" +
     "    public function make($column) { Schema::create($this->table, fn (Blueprint $t) => $t->string($column)); }\n};",
     "users(id, email; id,email) held(a; ) made(b; )"],
    // A Blueprint call a method returns runs too (return $t->string('name')), where it was lost.
    [LaravelTestClass,
     "return new class extends Migration {\n    public function up() { Schema::create('d', fn (Blueprint $t) => $this->cols($t)); }\n" +
     "    protected function cols(Blueprint $t) { $t->id(); return $t->string('name'); }\n};",
     "users(id, email) d(id, name)"],
    // A first-class callable of such a method makes a Closure and runs nothing, as a statement,
    // assigned or returned; a call spreading a list runs (the spread's items are not read).
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function __construct() { $this->optimize = new Optimize('held'); }\n" +
     "    public function up() {\n        $f = $this->make(...);\n        $this->make( ... );\n        $g = static::make(...);\n" +
     "        $h = $this->optimize->make(...);\n        $this->callable();\n        $this->spread(...['a']);\n    }\n" +
     "    private function callable() { return self::make(...); }\n" +
     "    private function make($column) { Schema::create('callable', fn (Blueprint $t) => $t->string($column)); }\n" +
     "    private function spread($column) { Schema::create('spread', fn (Blueprint $t) => $t->id()); }\n};\n" +
     "---\nreturn new class {\n    public function __construct(private string $table) {}\n" +
     "    public function make($column = 'c') { Schema::create($this->table, fn (Blueprint $t) => $t->string($column)); }\n};",
     "users(id, email; id,email) spread(id; )"],
    // self:: in a parent's method runs the parent's method of the name (the class it is written
    // in), $this-> and static:: the migration's override.
    [LaravelTestInherited,
     "return new class extends Base1 {\n    protected function cols(Blueprint $t) { $t->string('child'); }\n" +
     "    public function up() { parent::up(); }\n};\n" +
     "---\nreturn new class extends Migration {\n    protected function cols(Blueprint $t) { $t->string('parent'); }\n" +
     "    public function up() {\n        Schema::create('a', function (Blueprint $t) { self::cols($t); });\n" +
     "        Schema::create('b', function (Blueprint $t) { static::cols($t); });\n" +
     "        Schema::create('d', fn (Blueprint $t) => $this->cols($t));\n" +
     "        self::make();\n    }\n" +
     "    protected function make() { Schema::create('c', function (Blueprint $t) { self::cols($t); }); }\n};",
     "users(id, email) a(parent) b(child) d(child) c(parent)"],
    // A helper object's method calling its parent's (a project class) runs it on the same object.
    [LaravelTestHelper,
     "return new class extends Migration {\n    public function __construct() { $this->optimize = new Optimize('posts'); }\n" +
     "    public function up() { $this->optimize->make('extra'); }\n};\n" +
     "---\nreturn new class extends Base {\n    public function make($column) { parent::make($column); Schema::table($this->table, fn (Blueprint $t) => $t->index($column)); }\n};\n" +
     "---\nreturn new class {\n    public function __construct(private string $table) {}\n" +
     "    public function make($column) { Schema::create($this->table, fn (Blueprint $t) => $t->string($column)); }\n};",
     "users(id, email; id,email) posts(extra; extra)"],
    // A method run straight from an uncounted pass (one per row) is not counted, its own calls are;
    // what the bound leaves out is counted: each table a refused call or pass would create, the
    // passes left of its loop over.
    [LaravelTestRuns,
     "2\n---\nreturn new class extends Migration {\n" +
     "    private function insertRow($row) { DB::table('users')->insert($row); }\n" +
     "    private function makeAfter() { Schema::create('after_call', fn (Blueprint $t) => $t->id()); }\n" +
     "    public function up(): void {\n" +
     "        foreach ([['email' => 'a'], ['email' => 'b'], ['email' => 'c']] as $row) { $this->insertRow($row); }\n" +
     "        $this->makeAfter();\n" +
     "        Schema::create('after_plain', fn (Blueprint $t) => $t->id());\n" +
     "    }\n};",
     "users(id, email) after_call(id) after_plain(id)"],
    [LaravelTestRuns,
     "2\n---\nreturn new class extends Migration {\n" +
     "    private function insertRow($row) { $this->write($row); }\n" +
     "    private function write($row) { DB::table('users')->insert($row); }\n" +
     "    private function makeAfter() { Schema::create('after_call', fn (Blueprint $t) => $t->id()); $this->makeMore(); }\n" +
     "    private function makeMore() { Schema::create('more', fn (Blueprint $t) => $t->id()); $this->makeAfter(); }\n" +
     "    public function up(): void {\n" +
     "        foreach ([['email' => 'a'], ['email' => 'b'], ['email' => 'c']] as $row) { $this->insertRow($row); }\n" +
     "        $this->makeAfter();\n" +
     "        Schema::create('after_plain', fn (Blueprint $t) => $t->id());\n" +
     "    }\n};",
     "users(id, email) after_plain(id) / it runs more than 2 method calls and loop passes: the calls and passes after them are left out" +
     " / left out 2 entities"],
    // A subject that is not decided reads the first case, told where a case changes the schema (the
    // one read too: none might run); a switch of no schema change is not told.
    [LaravelTestUp,
     "$type = config('database.default');\n" +
     "switch($type)\n{\n    case 'mysql':\n        DB::statement(\"ALTER TABLE users ADD COLUMN nick varchar(30) NULL\");\n        break;\n" +
     "    case 'pgsql':\n        break;\n}\n" +
     "switch ($iso) { case 'GB': $scale = 'celsius'; break; default: $scale = 'fahrenheit'; }",
     "users(id bigInteger, email string, nick string[30]) | 1 message(s)"]];

// Parameters a call passes nothing for take their defaults (a Blueprint closure is called with the
// Blueprint alone); an argument given wins over the default.
cases.push([LaravelTestUpSaid,
            "Schema::create('a', function (Blueprint $table, $name = 'x', $size = 9) { $table->string($name, $size); });\n" +
            "$make = function ($n = 'held', $c = 'c') { Schema::create($n, fn (Blueprint $t) => $t->string($c)); };\n$make();\n$make('given');",
            "users(id bigInteger, email string) a(x string[9]) held(c string[255]) given(c string[255])"],
           [LaravelTestUpSaidClass,
            "return new class extends Migration {\n    const T = 'konst';\n" +
            "    private function make($t = self::T, $c = 'a' . 'b') { Schema::create($t, fn (Blueprint $b) => $b->string($c)); }\n" +
            "    public function up(): void { $this->make(); $this->make('other', 'd'); }\n};",
            "users(id, email) konst(ab) other(d)"]);
// A raw ALTER TABLE whose MODIFY, CHANGE, RENAME COLUMN or AFTER names a column the table lacks, as
// the changes before it leave it, is refused by MySQL with all its changes: told, nothing changed.
// FIRST and AFTER place the column as MySQL does, as do a Blueprint's first() and after() in
// Schema::table() (each after('id') column right after id, the columns of after('a', closure)
// one after the other), unless the default connection is PostgreSQL's or SQLite's.
var LaravelTestPlaced = "DB::statement('CREATE TABLE t (id int, a int, b int)');\n";
var LaravelTestLacks = function(change, column) {
    return "users(id bigInteger, email string) t(id integer, a integer, b integer) | 1 message(s): the raw SQL statement (ALTER TABLE t " + change +
           ") names the column [" + column + "], which its table lacks (" + change.replace(/^.*, /, "") +
           "): MySQL refuses it (Unknown column), and its changes are left out";
};
var LaravelTestBlueprintPlaced = "Schema::create('t', function (Blueprint $t) { $t->id(); $t->string('a'); $t->string('b')->after('id'); });\n" +
    "Schema::table('t', function (Blueprint $t) {\n    $t->string('p')->after('id');\n    $t->string('q')->after('id');\n" +
    "    $t->string('f')->first();\n    $t->after('a', function (Blueprint $t) { $t->string('x'); $t->string('y'); });\n    $t->string('last');\n" +
    "    $t->string('b')->first()->change();\n});";
cases.push([LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t ADD d int, MODIFY zz bigint');", LaravelTestLacks("ADD d int, MODIFY zz bigint", "zz")],
           [LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t CHANGE nope n int');", LaravelTestLacks("CHANGE nope n int", "nope")],
           [LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t DROP a, ADD r int AFTER a');", LaravelTestLacks("DROP a, ADD r int AFTER a", "a")],
           [LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t RENAME COLUMN a TO c, MODIFY a bigint');",
            LaravelTestLacks("RENAME COLUMN a TO c, MODIFY a bigint", "a")],
           [LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t ADD x int, MODIFY x bigint, MODIFY A bigint AFTER B');",
            "users(id bigInteger, email string) t(id integer, b integer, A bigInteger, x bigInteger)"],
           [LaravelTestUpSaid, LaravelTestPlaced + "DB::statement('ALTER TABLE t MODIFY b bigint FIRST, ADD e int AFTER id, CHANGE a aa int AFTER e');",
            "users(id bigInteger, email string) t(b bigInteger, id integer, e integer, aa integer)"],
           [LaravelTestUpSaid, "Schema::table('pkg', fn (Blueprint $t) => $t->string('x'));\nDB::statement('ALTER TABLE pkg MODIFY secret varchar(9) AFTER id');",
            "users(id bigInteger, email string) pkg(x string[255], secret string[9]) | 1 message(s): Schema::table('pkg') changes a table that no earlier " +
            "migration creates (a package's): the table is made of the columns and keys the changes add"],
           [LaravelTestUpColumns, LaravelTestBlueprintPlaced, "t(b string(255), f string(255), id bigInteger, q string(255), p string(255), a string(255), " +
            "x string(255), y string(255), last string(255)); "],
           [LaravelTestOnDriver, "pgsql\n---\n" + LaravelTestBlueprintPlaced, "users(id bigInteger, email string) t(id bigInteger, a string[255], " +
            "b string[255], p string[255], q string[255], f string[255], x string[255], y string[255], last string[255])"]);
// The tables after the up() of a migration class named CreateFoo (after "---" as an anonymous
// class), with the messages' texts.
function LaravelTestNamedClass(text) {
    LaravelTestMessages = [];
    var tables = LaravelTestTables(), cls = LaravelClassInStatements([text]);
    cls.name = cls.fullName = "CreateFoo";
    LaravelReadMigration(tables, cls.methods.up.body, { "source": { "path": "m.php", "namespace": "", "uses": [] },
                                                        "models": { "byClass": ImportMap() }, "cls": cls });
    return tables.order.map(function(name) {
        return name + "(" + tables.byName[name].columns.map(function(c) { return c.name; }).join(", ") + ")";
    }).join(" ") + LaravelTestMessages.map(function(said) {
        return " / " + said.replace(/^Warning: Laravel migration \[m\.php\]: | \(m\.php\)$/g, "");
    }).join("");
}

// Calls of the migration's methods nested in arguments and lists run before the statement, the
// inner first, the values they return read (also one assigned); one whose result is called on or
// that stands in a conditional is not run, told where it may change the schema (another item's
// conditional counts for nothing). Static helpers run by self::, static:: and
// the class's name (not another class's), `$this` given to one holding the migration.
var LaravelTestNested = "return new class extends Migration {\n" +
    "    private function a() { Schema::create('ta', fn (Blueprint $t) => $t->id()); return 'ta'; }\n" +
    "    private function b() { Schema::create('tb', fn (Blueprint $t) => $t->id()); }\n" +
    "    private static function name($p = '') { return $p . 'nm'; }\n" +
    "    private function col() { return 'from_col'; }\n" +
    "    private function obj() { return $this; }\n" +
    "    private static function setup($m, $n) { $m->make($n); }\n" +
    "    public function make($n) { Schema::create($n, fn (Blueprint $t) => $t->id()); }\n" +
    "    private static function cols(Blueprint $t) { $t->string('static_col'); }\n" +
    "    public function up(): void {\n";
cases.push([LaravelTestNamedClass, LaravelTestNested +
            "foo($this->a());\n$x = [$this->b()];\nSchema::create(self::name(self::name('x_')), function (Blueprint $t) {\n" +
            "    $t->string($this->col() . '_2')->default($this->col());\n    CreateFoo::cols($t);\n});\n" +
            "$n = static::name('p_');\nSchema::create($n, fn (Blueprint $t) => $t->id());\n}\n};",
            "users(id, email) ta(id) tb(id) x_nmnm(from_col_2, static_col) p_nm(id)"],
           [LaravelTestNamedClass, LaravelTestNested +
            "self::setup($this, 'via_self');\nstatic::setup($this, 'via_static');\nCreateFoo::make('via_name');\n\\createfoo::make('via_lower');\n" +
            "Other::make('not_ours');\n}\n};",
            "users(id, email) via_self(id) via_static(id) via_name(id) via_lower(id)"],
           [LaravelTestNamedClass, LaravelTestNested + "foo($c ? $this->a() : 1);\nfoo($this->obj()->b());\nfoo($this->missing(), [1, 2]);\n" +
            "DB::table('x')->insert(['a' => $c ? 1 : 2, 'b' => $this->a()]);\nfoo($z && $this->col(), $c ?: $this->obj());\n}\n};",
            "users(id, email) ta(id) / left out a call nested in a statement of a form not read, which calls a method of the migration (foo($c ? $this->a() : 1))" +
            " / left out a call nested in a statement of a form not read, which calls a method of the migration (foo($this->obj()->b()))"]);
// Raw SQL, Schema calls and held connections or builders in a Blueprint closure run where they
// stand, as Laravel runs the closure at once; a call of a form not read there is told.
cases.push([LaravelTestUpSaid, "Schema::create('first', fn ($t) => $t->id());\n$db = DB::connection();\n$s = Schema::connection(null);\n" +
            "Schema::table('first', function (Blueprint $t) use ($db, $s) {\n    DB::statement('ALTER TABLE first ADD COLUMN raw_in_closure int');\n" +
            "    Schema::create('nested_facade', fn ($u) => $u->id());\n    $db->statement('CREATE TABLE held (id int)');\n" +
            "    $s->create('held_builder', fn ($u) => $u->id());\n    $t->string('after');\n});",
            "users(id bigInteger, email string) first(id bigInteger, raw_in_closure integer, after string[255]) nested_facade(id bigInteger) " +
            "held(id integer) held_builder(id bigInteger)"],
           [LaravelTestOnDriver, "pgsql\n---\nSchema::create('first', fn (Blueprint $t) => $t->string('a'));\n" +
            "Schema::table('first', function (Blueprint $t) { DB::statement('ALTER TABLE first ALTER a TYPE INT USING a::int'); });",
            "users(id bigInteger, email string) first(a integer)"],
           [LaravelTestUpSaid, "Schema::create('first', function (Blueprint $t) {\n    $t->id();\n    $c ? DB::statement('CREATE TABLE x (id int)') : 1;\n});",
            "users(id bigInteger, email string) first(id bigInteger) | 1 message(s): left out a statement of a form not read, which calls a method of the " +
            "migration or changes the schema ($c ? DB::statement('CREATE TABLE x (id int)') : 1)"]);
// A Schema call or raw SQL nested in brackets (an argument, a list item, parentheses) runs before
// the statement; one in a conditional or a match arm is told.
cases.push([LaravelTestUpSaid, "(Schema::create('parens', fn ($t) => $t->id()));\n$x = [Schema::create('in_array', fn ($t) => $t->id())];\n" +
            "foo(DB::statement('CREATE TABLE as_arg (id int)'), \\Illuminate\\Support\\Facades\\Schema::drop('parens'));\n" +
            "$y = [$c ? Schema::create('maybe', fn ($t) => $t->id()) : 1];\nmatch (true) { default => Schema::create('matched', fn ($t) => $t->id()) };",
            "users(id bigInteger, email string) in_array(id bigInteger) as_arg(id integer) | 2 message(s): left out a Schema call or raw SQL statement nested in " +
            "a statement of a form not read ($y = [$c ? Schema::create('maybe', fn ($t) => $t->id()) : 1]) / left out a Schema call or raw SQL statement " +
            "nested in a statement of a form not read (match (true) { default => Schema::create('matched', fn ($t) => $t->id()) })"],
           [LaravelTestNamedClass, LaravelTestNested + "$this->make('after', Schema::create('as_arg', fn ($t) => $t->id()));\n}\n};",
            "users(id, email) as_arg(id) after(id)"]);
// A first-class callable of the migration's method held in a variable runs the method where it is
// called; one given to another call (array_map) is told where the method may change the schema.
cases.push([LaravelTestNamedClass, LaravelTestNested + "$f = $this->make(...);\n$g = self::setup(...);\n$f('called_later');\n" +
            "$g($this, 'via_g');\narray_map($this->make(...), ['mapped']);\narray_map($f, ['held']);\n" +
            "array_map($this->col(...), ['x']);\n}\n};",
            "users(id, email) called_later(id) via_g(id) / left out a first-class callable of the migration's method given to a call " +
            "(array_map($this->make(...), ['mapped'])), which runs it where the import does not follow / left out the first-class callable $f of " +
            "the migration's method given to a call (array_map($f, ['held'])), which runs it where the import does not follow"]);
// The DB facade's schema builder and a connection's, called on or held, and a connection a property
// of the migration's holds, are the default connection's; another connection's is told.
cases.push([LaravelTestNamedClass, LaravelTestNested + "DB::getSchemaBuilder()->create('facade_builder', fn ($t) => $t->id());\n" +
            "$b = \\DB::getSchemaBuilder();\n$b->create('held_builder', fn ($t) => $t->id());\n" +
            "DB::connection()->getSchemaBuilder()->create('chained_builder', fn ($t) => $t->id());\n" +
            "DB::connection('legacy')->getSchemaBuilder()->create('other_builder', fn ($t) => $t->id());\n" +
            "$this->db = DB::connection();\n$this->db->statement('CREATE TABLE prop_conn (id int)');\n" +
            "$this->db->getSchemaBuilder()->create('prop_builder', fn ($t) => $t->id());\n}\n};",
            "users(id, email) facade_builder(id) held_builder(id) chained_builder(id) prop_conn(id) prop_builder(id) / " +
            "left out a Schema::connection() call, which changes another database"]);
// The items of a list are read as the statement's values: a double-quoted string filled in, a
// concatenation joined, also in a nested list and a Blueprint closure's loop; one not known is told.
cases.push([LaravelTestUpSaid, "$p = 'pre';\nforeach ([\"{$p}_listed\", $p . '_cat'] as $x) Schema::create($x, fn ($t) => $t->id());\n" +
            "$l = [\"{$p}_two\", 'k' => [\"{$p}_deep\"]];\nSchema::create($l[0], fn ($t) => $t->id());\nSchema::create($l['k'][0], fn ($t) => $t->id());\n" +
            "Schema::create('c', function (Blueprint $t) use ($p) { foreach ([\"{$p}_c2\", \"{$q}_unknown\"] as $c) $t->string($c); });",
            "users(id bigInteger, email string) pre_listed(id bigInteger) pre_cat(id bigInteger) pre_two(id bigInteger) pre_deep(id bigInteger) " +
            "c(pre_c2 string[255]) | 1 message(s): left out a string column of a computed name ($t->string($c))"]);
// Calls chained on a helper object's method run on the object where the method returns it
// (`return $this;`, each return); one chained on another result is told where the class declares it.
// The constructor's Schema calls run.
cases.push([LaravelTestHelper, "return new class extends Migration {\n    public function up(): void {\n" +
            "        $m = new Optimize('c1');\n        $m->also('four')->also('five');\n        $r = $m->same()->also('seven');\n" +
            "        $m->other('eight')->also('nine');\n        (new Optimize('c2'))->also('ten')->also('eleven');\n        $m->also('last')->toSql();\n" +
            "    }\n};\n---\n$h = new class {\n    public function __construct($n) { Schema::create($n, fn ($t) => $t->id()); }\n    public function also($n) { Schema::create($n, fn ($t) => $t->id()); return $this; }\n" +
            "    public function same() { if (true) { return $this; } return $this; }\n" +
            "    public function other($n) { Schema::create($n, fn ($t) => $t->id()); if ($n) { return $this; } return 1; }\n};",
            "users(id, email; id,email) c1(id; ) four(id; ) five(id; ) seven(id; ) eight(id; ) c2(id; ) ten(id; ) eleven(id; ) last(id; ) | 1 message(s)"]);
// PostgreSQL's ALTER TABLE [IF EXISTS] [ONLY] name changes the table.
cases.push([LaravelTestAltered, "pgsql\n---\nDB::statement('CREATE TABLE t (a int, b int)');\n" +
            "DB::statement('ALTER TABLE IF EXISTS ONLY public.t RENAME COLUMN b TO b2');\nDB::statement('ALTER TABLE IF EXISTS ONLY t ALTER a SET NOT NULL');\n" +
            "DB::statement('ALTER TABLE ONLY t ADD COLUMN f int');\nDB::statement('ALTER TABLE IF EXISTS t ADD COLUMN g int');",
            "t(a integer, b2 integer?, f integer?, g integer?)"]);
// Arguments spread from a list known here (`...$args`) are its items, a string key naming the
// parameter, for a method and a held closure; a list not known is told as a computed value.
cases.push([LaravelTestNamedClass, "return new class extends Migration {\n" +
            "    public function make($n, $c = 'c') { Schema::create($n, fn (Blueprint $t) => $t->string($c)); }\n    public function up(): void {\n" +
            "$args = ['spread'];\n$this->make(...$args);\n$this->make(...['n' => 'named', 'c' => 'nc']);\n$this->make('first', ...['second_c']);\n" +
            "$this->make(...$unknown);\n$f = function ($n, $c) { Schema::create($n, fn (Blueprint $t) => $t->string($c)); };\n$f(...['held', 'hc']);\n}\n};",
            "users(id, email) spread(c) named(nc) first(second_c) held(hc) / left out a Schema::create call on a computed table name ($n)"]);
// PostgreSQL's ALTER COLUMN ... SET DEFAULT reads a dollar quote, E'...' and U&'...' as a column's
// DEFAULT does; on MySQL a dollar quote is no literal, told.
cases.push([LaravelTestAltered, "pgsql\n---\nDB::statement('CREATE TABLE t (a text, b text, c text)');\n" +
            "DB::statement('ALTER TABLE t ALTER COLUMN a SET DEFAULT $tag$q;r$tag$::text');\nDB::statement(\"ALTER TABLE t ALTER b SET DEFAULT E'x\\\\ty'\");\n" +
            "DB::statement(\"ALTER TABLE t ALTER c SET DEFAULT U&'d\\\\0061'\");",
            "t(a text?=q;r, b text?=x\ty, c text?=da)"],
           [LaravelTestAltered, "mysql\n---\nDB::statement('CREATE TABLE t (a text)');\nDB::statement('ALTER TABLE t ALTER COLUMN a SET DEFAULT $$q$$');",
            "t(a text?) | 1 message(s): the raw SQL statement (ALTER TABLE t ALTER COLUMN a SET DEFAULT $$q$$) changes its table in a way the import " +
            "does not read (ALTER COLUMN a SET DEFAULT $$q$$): that change is left out"]);
// Raw SQL in a heredoc or a nowdoc is read as its text, a heredoc's variables filled in.
cases.push([LaravelTestUpSaid, "DB::statement(<<<SQL\n    CREATE TABLE hd (id int)\n    SQL);\nDB::statement(<<<'SQL'\nCREATE TABLE nd (id int)\nSQL\n);\n" +
            "$p = 'pre';\nDB::unprepared(<<<SQL\nCREATE TABLE {$p}_hd (id int)\nSQL);",
            "users(id bigInteger, email string) hd(id integer) nd(id integer) pre_hd(id integer)"]);
// On SQLite a backslash in raw SQL's strings escapes nothing, as SQLite reads them; on MySQL it does.
cases.push([LaravelTestAltered, "sqlite\n---\nDB::statement(\"CREATE TABLE s (a varchar(10) default 'x\\\\', b int); CREATE TABLE s2 (c int)\");",
            "s(a string(10)?=x\\, b integer?) s2(c integer?)"],
           [LaravelTestAltered, "mysql\n---\nDB::statement(\"CREATE TABLE m (a varchar(10) default 'x\\\\'', b int); CREATE TABLE m2 (c int)\");",
            "m(a string(10)?=x', b integer?) m2(c integer?)"]);
// PostgreSQL's INHERITS puts the parents' columns first (one declared again in its place, no key
// kept) and PARTITION OF makes the parent's columns and primary key; of a parent not made, told.
var LaravelTestInherits = "pgsql\n---\nDB::statement('CREATE TABLE src (id int primary key, a int not null default 3, b text)');\n" +
    "DB::statement('CREATE TABLE p3 (x int, b varchar(5)) INHERITS (src)');\nDB::statement('CREATE TABLE p4 PARTITION OF src FOR VALUES IN (1)');\n" +
    "DB::statement('CREATE TABLE p5 PARTITION OF missing FOR VALUES IN (1)');\nDB::statement('CREATE TABLE p6 (y int) INHERITS (missing)');";
cases.push([LaravelTestAltered, LaravelTestInherits,
            "src(id integer, a integer=3, b text?) p3(id integer, a integer=3, b string(5)?, x integer?) p4(id integer, a integer=3, b text?) " +
            "p6(y integer?) | 2 message(s): left out the raw SQL statement (CREATE TABLE p5 PARTITION OF missing FOR VALUES IN (1)), a partition of a " +
            "table the migrations do not make / the raw SQL statement (CREATE TABLE p6 (y int) INHERITS (missing)) changes its table in a way the " +
            "import does not read (INHERITS missing, a table the migrations do not make): that change is left out"],
           [function(text) {
               LaravelTestAltered(text);
               return ["src", "p3", "p4"].map(function(name) {
                   return name + ":" + LaravelTestLastTables.byName[name].columns.filter(function(c) { return c.primary; }).map(function(c) { return c.name; });
               }).join(" ");
           }, LaravelTestInherits, "src:id p3: p4:id"]);
// call_user_func(), call_user_func_array() and __invoke() call a held closure as $k(...) does.
cases.push([LaravelTestUpSaid, "$k = function ($n) { Schema::create($n, fn ($t) => $t->id()); };\ncall_user_func($k, 'a');\n$k->__invoke('b');\n" +
            "call_user_func_array($k, ['c']);\n\\call_user_func($k, ...['d']);",
            "users(id bigInteger, email string) a(id bigInteger) b(id bigInteger) c(id bigInteger) d(id bigInteger)"]);
// A helper's constructor holds the connection it assigns, no statement told: its driver decides.
cases.push([LaravelTestHelper, "return new class extends Migration {\n    public function up(): void {\n        (new Optimize())->run();\n    }\n};\n---\n" +
            "$h = new class {\n    private $driver;\n    public function __construct() {\n        $connection = Schema::connection(null)->getConnection();\n" +
            "        $this->driver = $connection->getDriverName();\n    }\n" +
            "    public function run() { if ($this->driver == 'sqlite') { Schema::create('on_sqlite', fn ($t) => $t->id()); } }\n};",
            "users(id, email; id,email) on_sqlite(id; )"]);
// A create of thousands of columns finds each column by its name in constant time; the index of
// names follows renames, drops and changes.
cases.push([LaravelTestColumnReads, "1000/4000", "linear"],
           [LaravelTestUpColumns,
            "Schema::create('t', function (Blueprint $table) {\n    $table->string('a');\n    $table->string('b');\n});\n" +
            "Schema::table('t', function (Blueprint $table) { $table->renameColumn('a', 'c'); });\n" +
            "Schema::table('t', function (Blueprint $table) {\n    $table->integer('a');\n    $table->dropColumn('b');\n});\n" +
            "Schema::table('t', function (Blueprint $table) {\n    $table->string('b', 9);\n    $table->string('c', 20)->nullable()->change();\n" +
            "    $table->integer('A');\n    $table->renameColumn('b', 'd');\n    $table->integer('b');\n});",
            "t(c string(20)?, a integer, d string(9), A integer, b integer); "]);
// On a driver, the tables besides users with "!" after each column whose field is required, the
// table's primary key marking its columns as when the tables are completed.
function LaravelTestFieldsRequired(text) {
    LaravelProjectSources = [{ "path": "/p/config/database.php", "statements": [
        "return ['default' => 'main', 'connections' => ['main' => ['driver' => '" + text.split("\n---\n")[0] + "']]];"] }];
    try {
        LaravelTestUp(text.split("\n---\n")[1]);
        var tables = LaravelTestLastTables;
        return tables.order.filter(function(name) { return name != "users"; }).map(function(name) {
            var table = tables.byName[name];
            table.primary.forEach(function(key) { ImportFindNamed(table.columns, key).primary = true; });
            return name + "(" + table.columns.map(function(c) { return c.name + (/ required="true"/.test(LaravelFieldXml(c)) ? "!" : ""); }).join(" ") + ")";
        }).join(" ");
    } finally {
        LaravelProjectSources = [];
    }
}
// A primary key's column is not null on MySQL and PostgreSQL (also where the driver is not known);
// on SQLite it takes null unless NOT NULL is written, a raw one or a Blueprint's nullable() alike.
var LaravelTestPrimaryKeys = "DB::statement('CREATE TABLE t (id integer PRIMARY KEY, n int)');\n" +
    "DB::statement('CREATE TABLE u (a int, b int NOT NULL, c int, PRIMARY KEY (a, b))');\n" +
    "DB::statement('CREATE TABLE w (id integer primary key autoincrement not null)');\n" +
    "Schema::create('v', function (Blueprint $t) { $t->string('code')->nullable()->primary(); $t->string('s'); });\n" +
    "Schema::create('x', fn (Blueprint $t) => $t->increments('id'));";
cases.push([LaravelTestFieldsRequired, "sqlite\n---\n" + LaravelTestPrimaryKeys, "t(id n) u(a b! c) w(id!) v(code s!) x(id!)"],
           [LaravelTestFieldsRequired, "mysql\n---\n" + LaravelTestPrimaryKeys, "t(id! n) u(a! b! c) w(id!) v(code! s!) x(id!)"],
           [LaravelTestFieldsRequired, "pgsql\n---\n" + LaravelTestPrimaryKeys, "t(id! n) u(a! b! c) w(id!) v(code! s!) x(id!)"],
           [LaravelTestFieldsRequired, "\n---\n" + LaravelTestPrimaryKeys, "t(id! n) u(a! b! c) w(id!) v(code! s!) x(id!)"]);
// A raw ALTER TABLE of a table no migration makes is told at its line, its changes left out; one of
// a table Schema::table() made of a package's columns is read.
cases.push([LaravelTestUpAt, "DB::statement('ALTER TABLE oauth_clients ADD COLUMN x int');\n" +
            "Schema::table('pkg', fn (Blueprint $t) => $t->string('a'));\nDB::statement('ALTER TABLE pkg ADD COLUMN b int');",
            "users(id bigInteger, email string) pkg(a string[255], b integer) | 2 message(s): the raw SQL statement (ALTER TABLE oauth_clients " +
            "ADD COLUMN x int) changes the table [oauth_clients], which no migration makes (a package's table, perhaps): its changes are " +
            "left out (m.php:4) / Schema::table('pkg') changes a table that no earlier migration creates (a package's): the table is made " +
            "of the columns and keys the changes add (m.php:5)"]);
// Raw SQL in a Schema::create() closure runs before Laravel makes the table: an ALTER TABLE of it
// fails (told, its changes left out), one of another table and one after the closure are read.
cases.push([LaravelTestUpAt, "Schema::create('first', function (Blueprint $t) {\n    $t->id();\n" +
            "    DB::statement('ALTER TABLE first ADD COLUMN early int');\n" +
            "    Schema::table('users', function (Blueprint $u) { DB::statement('ALTER TABLE first RENAME TO gone'); });\n" +
            "    DB::statement('ALTER TABLE users ADD COLUMN other int');\n});\nDB::statement('ALTER TABLE first ADD COLUMN later int');",
            "users(id bigInteger, email string, other integer) first(id bigInteger, later integer) | 2 message(s): the raw SQL statement " +
            "(ALTER TABLE first ADD COLUMN early int) changes the table [first] in the closure of its Schema::create(), which Laravel runs " +
            "before it makes the table: the statement fails, and the migration with it; its changes are left out (m.php:6) / the raw SQL " +
            "statement (ALTER TABLE first RENAME TO gone) changes the table [first] in the closure of its Schema::create(), which Laravel " +
            "runs before it makes the table: the statement fails, and the migration with it; its changes are left out (m.php:7)"]);
ScriptCheckCases(cases);
