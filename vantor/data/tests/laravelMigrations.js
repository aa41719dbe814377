// The Laravel importer's reading of migrations through their control flow, as a table of cases:
// the conditions it decides (the driver, the schema built so far) and the tables an up() leaves;
// run by vantorDataScriptCheck after importCommon.js, importLaravel.js and scriptCases.js.
var LaravelTestMessages = [];
var MessageCenter = { "Message": function(text) { LaravelTestMessages.push(String(text)); } };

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
    var described = [];
    for (var i = 0; i < tables.order.length; ++i) {
        var table = tables.byName[tables.order[i]];
        var parts = table.columns.map(function(c) { return c.name + " " + c.type + (c.length !== undefined ? "[" + c.length + "]" : ""); });
        parts = parts.concat(table.keys.map(function(k) { return "key " + k.columns.join(",") + ">" + k.table + (k.onDelete ? " " + k.onDelete : ""); }));
        described.push(table.name + "(" + parts.join(", ") + ")");
    }
    return described.join(" ") + (LaravelTestMessages.length > 0 ? " | " + LaravelTestMessages.length + " message(s)" : "");
}

var cases = [
    // The driver is SQLite's; the schema tests read the tables built so far; the rest is undecided.
    [LaravelTestCondition, "DB::getDriverName() === 'sqlite'", "true"],
    [LaravelTestCondition, "DB::getDriverName() !== 'sqlite' // @phpstan-ignore-line", "false"],
    [LaravelTestCondition, "DB::getDriverName() === 'mysql' || DB::getDriverName() === 'mariadb'", "false"],
    [LaravelTestCondition, "DB::connection()->getDriverName() == \"sqlite\" and Schema::hasTable('users')", "true"],
    [LaravelTestCondition, "!Schema::hasTable('posts') && Schema::hasColumn('users', 'email')", "true"],
    [LaravelTestCondition, "Schema::hasColumns('users', ['email', 'name'])", "false"],
    [LaravelTestCondition, "Schema::hasIndex('users', 'users_email_unique') && Schema::hasIndex('users', ['id', 'email'])", "true"],
    [LaravelTestCondition, "Schema::hasIndex('users', 'users_name_fulltext')", "false"],
    [LaravelTestCondition, "$teams || config('permission.testing')", "null"],
    [LaravelTestCondition, "$teams && DB::getDriverName() === 'pgsql'", "false"],
    [LaravelTestCondition, "License::isCommunity() || (DB::getDriverName() === 'sqlite')", "true"],
    [LaravelTestCondition, "Schema::hasTable($name)", "null"],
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
    // A condition that is not decided reads its branch and says so where the other holds changes.
    [LaravelTestUp, "if ($teams) { Schema::create('teams', function (Blueprint $t) { $t->id(); }); } else { Schema::drop('users'); }",
     "users(id bigInteger, email string) teams(id bigInteger) | 1 message(s)"]];

ScriptCheckCases(cases);
