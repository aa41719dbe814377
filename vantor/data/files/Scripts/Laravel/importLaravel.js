// The Laravel importer: reads a project's Eloquent models and its migrations (database/migrations,
// in file-name order) and loads their model into the session. Needs Scripts/Common/importCommon.js.
//
// Each PHP source goes through its own manipulator and laravelAstToRecords.xslt; the records hold
// the classes, their properties and their methods' statements, which this script reads with
// regular expressions: the migrations' Blueprint calls give the tables, the models' properties and
// relation methods give entity names, keys, associations, many-to-many and polymorphic relations.
// The project document is written into a temporary folder and loaded without update steps.

var LaravelStylesheet = "gfs://Scripts/Laravel/laravelAstToRecords.xslt";
var LaravelModelBases = ["Illuminate\\Database\\Eloquent\\Model", "Illuminate\\Foundation\\Auth\\User",
                         "Illuminate\\Database\\Eloquent\\Relations\\Pivot",
                         "Illuminate\\Database\\Eloquent\\Relations\\MorphPivot",
                         "Illuminate\\Notifications\\DatabaseNotification"];
var LaravelPivotBases = ["Illuminate\\Database\\Eloquent\\Relations\\Pivot",
                         "Illuminate\\Database\\Eloquent\\Relations\\MorphPivot"];
var LaravelTablesModule = "database";

// The folder the last scan walked; the import names it in its messages.
var LaravelScannedDirectory = "";
// The sources of the import running: migrations read the project's configuration.
var LaravelProjectSources = [];
// The root folder of the import running, whose config/ folder Laravel's config() reads.
var LaravelProjectRoot = "";

// Migrations: the PHP files of every database/migrations folder (the application's and those of
// its own packages, such as wave/database/migrations), not of their subfolders.
function LaravelIsMigration(root, path) {
    var relative = String(path).substring(root.length);
    return /^(?:\/.*)?\/database\/migrations\/[^\/]+\.php$/i.test(relative);
}

// Schema dumps: database/schema/*.sql (Laravel's schema:dump).
function LaravelIsSchemaDump(root, path) {
    var relative = String(path).substring(root.length);
    return /^\/database\/schema\/[^\/]+\.sql$/i.test(relative);
}

// File-scanner function: the directory (a variant holding its path). Every PHP source outside the
// skipped folders (Blade templates and storage apart): models may live anywhere, and which classes
// are models only their parents tell; and the schema dumps.
function LaravelScanFiles(directory) {
    var root = ImportPath(directory);
    LaravelScannedDirectory = root;
    MessageCenter.ProgressSetMessage("operation", "Scanning Laravel project [" + root + "]");
    var found = ImportScanProject(root, ["*.php", "*.sql"]);
    var files = [];
    for (var i = 0; i < found.length; ++i) {
        var relative = found[i].substring(root.length);
        if (/\.blade\.php$/i.test(found[i]) || /^\/(storage|bootstrap\/cache)\//.test(relative))
            continue;
        if (/\.sql$/i.test(found[i]) && !LaravelIsSchemaDump(root, found[i]))
            continue;
        files.push(found[i]);
    }
    MessageCenter.Message("Laravel sources found in [" + root + "]: " + files.length);
    return files;
}

// ---------------------------------------------------------------------------------------------
// Class names

function LaravelClassOf(source, value) {
    if (!value)
        return null;
    if (value.kind == "class")
        return ImportPhpResolve(source, value.value, false);
    if (value.kind == "string")
        return ImportPhpResolve(source, value.value, true);
    return null;
}

// ---------------------------------------------------------------------------------------------
// Sources

// The arguments after "(" at the reader's position; none where they are not closed.
function LaravelArguments(reader) {
    try {
        return reader.arguments();
    } catch (e) {
        return [];
    }
}

// A source that can't be parsed is needed when it is a migration or a class read before the
// failure extends a model base (or a class named like one); the others are left out.
function LaravelNeedsSource(failure) {
    if (LaravelIsMigration(LaravelScannedDirectory, failure.path))
        return true;
    for (var i = 0; i < failure.classes.length; ++i) {
        var parent = /\bextends\s+([\\\w]+)/i.exec(failure.classes[i].header);
        if (!parent)
            continue;
        var name = ImportPhpShortName(parent[1]).toLowerCase();
        for (var b = 0; b < LaravelModelBases.length; ++b)
            if (ImportPhpShortName(LaravelModelBases[b]).toLowerCase() == name || /model$/.test(name))
                return true;
    }
    return false;
}

// One PHP source to its records; null for a source left out.
function LaravelReadSource(path, work, index) {
    var records = ImportPhpSourceToPiece(path, work, "source-" + index, "records", LaravelStylesheet, {},
                                         { "needed": LaravelNeedsSource });
    if (!records)
        return null;
    var text = String(MLTools.XmlReadValue(records, "string(/laravel-records)"));
    var source = { "path": path, "namespace": "", "uses": [], "classes": [], "functions": [], "statements": [] };
    var byName = ImportMap();
    var lines = text.split("\n");
    for (var i = 0; i < lines.length; ++i) {
        var f = lines[i].replace(/\uE000/g, "\n").split("\t");
        if (f[0] == "namespace") {
            source.namespace = f[1].replace(/^\\/, "");
        } else if (f[0] == "use") {
            source.uses.push({ "alias": f[1] == "(NULL)" ? "" : f[1], "namespace": f[2].replace(/^\\/, "") });
        } else if (f[0] == "use-group") {
            source.uses = source.uses.concat(ImportPhpGroupUses(f[1] == "(NULL)" ? "" : f[1], f[2] || ""));
        } else if (f[0] == "class") {
            var header = f[3] || "";
            var extendsName = f[2] && f[2] != "(NULL)" ? f[2] : "";
            var m = /\bextends\s+([\\\w]+)/i.exec(header);
            if (extendsName.length == 0 && m)
                extendsName = m[1];
            // The interfaces a class implements, or those an interface extends.
            var implemented = (/^\s*interface\b/i.test(header) ? /\bextends\s+([\\\w]+(?:\s*,\s*[\\\w]+)*)/i
                                                                : /\bimplements\s+([\\\w]+(?:\s*,\s*[\\\w]+)*)/i).exec(header);
            var cls = { "name": f[1], "extendsName": extendsName, "abstract": /\babstract\b/i.test(header),
                        "properties": ImportMap(), "constants": ImportMap(), "methods": ImportMap(), "traits": [], "attributes": [], "source": source,
                        "interfaces": implemented ? implemented[1].split(/\s*,\s*/) : [] };
            byName[f[1]] = cls;
            source.classes.push(cls);
        } else if ((f[0] == "property" || f[0] == "constant") && byName[f[1]]) {
            // A property and a constant of one name are two members; one declaration may declare several.
            var declared = ImportPhpDeclaredMembers(f[2].replace(/^\$/, ""), f[3] || "");
            for (var d = 0; d < declared.length; ++d)
                byName[f[1]][f[0] == "property" ? "properties" : "constants"][declared[d].name] = declared[d].text;
        } else if (f[0] == "method" && byName[f[1]]) {
            // Methods by their name in ASCII lower case: PHP finds a method in any letter case.
            // Its declared return type: the text after the parameters' ":" ("" where none is declared).
            var returns = /\)\s*:\s*([?\\\w|&\s]+?)\s*$/.exec(f[5] || "");
            byName[f[1]].methods[ImportFoldAscii(f[2])] = { "name": f[2], "head": f[3] || "", "body": f[4] || "",
                                                            "returnType": returns ? returns[1] : "" };
        } else if (f[0] == "attribute" && byName[f[1]]) {
            var attribute = new ImportPhpReader(f[2] || "");
            var attributeName = attribute.take(/^[\\\w]+/);
            if (attributeName)
                byName[f[1]].attributes.push({ "name": attributeName[0], "arguments": attribute.take(/^\(/) ? LaravelArguments(attribute) : [] });
        } else if (f[0] == "traits" && byName[f[1]]) {
            var names = (f[2] || "").replace(/^\s*use\s+/i, "").replace(/[;{][\s\S]*$/, "").split(",");
            for (var t = 0; t < names.length; ++t)
                if (names[t].replace(/\s+/g, "").length > 0)
                    byName[f[1]].traits.push(names[t].replace(/\s+/g, ""));
        } else if (f[0] == "function") {
            source.functions.push({ "name": f[1], "head": f[2] || "", "body": f[3] || "" });
        } else if (f[0] == "statement") {
            source.statements.push(f[1] || "");
        }
    }
    for (var c = 0; c < source.classes.length; ++c) {
        var klass = source.classes[c];
        klass.fullName = (source.namespace.length > 0 ? source.namespace + "\\" : "") + klass.name;
        klass.parent = klass.extendsName.length > 0 ? ImportPhpResolve(source, klass.extendsName, false) : "";
        for (var a = 0; a < klass.attributes.length; ++a)
            klass.attributes[a].name = ImportPhpResolve(source, klass.attributes[a].name, false);
        for (var u = 0; u < klass.traits.length; ++u)
            klass.traits[u] = ImportPhpResolve(source, klass.traits[u], false);
        for (var n = 0; n < klass.interfaces.length; ++n)
            klass.interfaces[n] = ImportPhpResolve(source, klass.interfaces[n], false);
    }
    return source;
}

// ---------------------------------------------------------------------------------------------
// Migrations

// Blueprint column methods: [type, what the arguments after the name are].
var LaravelColumnTypes = {
    "bigIncrements": ["bigInteger", "increments"], "increments": ["integer", "increments"],
    "integerIncrements": ["integer", "increments"], "mediumIncrements": ["mediumInteger", "increments"],
    "smallIncrements": ["smallInteger", "increments"], "tinyIncrements": ["tinyInteger", "increments"],
    "bigInteger": ["bigInteger", "integer"], "integer": ["integer", "integer"],
    "mediumInteger": ["mediumInteger", "integer"], "smallInteger": ["smallInteger", "integer"],
    "tinyInteger": ["tinyInteger", "integer"],
    "unsignedBigInteger": ["bigInteger", "unsigned"], "unsignedInteger": ["integer", "unsigned"],
    "unsignedMediumInteger": ["mediumInteger", "unsigned"], "unsignedSmallInteger": ["smallInteger", "unsigned"],
    "unsignedTinyInteger": ["tinyInteger", "unsigned"],
    "foreignId": ["bigInteger", "foreign"], "foreignUuid": ["uuid", "plain"], "foreignUlid": ["char", "ulid"],
    "ulid": ["char", "ulid"],
    "string": ["string", "length"], "char": ["char", "length"],
    "text": ["text", "plain"], "tinyText": ["tinyText", "plain"], "mediumText": ["mediumText", "plain"],
    "longText": ["longText", "plain"], "json": ["json", "plain"], "jsonb": ["jsonb", "plain"],
    "boolean": ["boolean", "plain"], "date": ["date", "plain"], "year": ["year", "plain"],
    "binary": ["binary", "binary"], "uuid": ["uuid", "plain"], "ipAddress": ["ipAddress", "plain"],
    "macAddress": ["macAddress", "plain"], "vector": ["vector", "dimensions"],
    "dateTime": ["dateTime", "precision"], "dateTimeTz": ["dateTimeTz", "precision"], "time": ["time", "precision"],
    "timeTz": ["timeTz", "precision"], "timestamp": ["timestamp", "precision"],
    "timestampTz": ["timestampTz", "precision"],
    "float": ["float", "numeric8"], "double": ["double", "numeric"], "decimal": ["decimal", "numeric8"],
    "unsignedFloat": ["float", "unsignedNumeric8"], "unsignedDouble": ["double", "unsignedNumeric"],
    "unsignedDecimal": ["decimal", "unsignedNumeric8"],
    "enum": ["enum", "allowed"], "set": ["set", "allowed"],
    "geometry": ["geometry", "plain"], "geography": ["geography", "plain"], "point": ["point", "plain"], "lineString": ["linestring", "plain"],
    "polygon": ["polygon", "plain"], "geometryCollection": ["geometrycollection", "plain"],
    "multiPoint": ["multipoint", "plain"], "multiLineString": ["multilinestring", "plain"],
    "multiPolygon": ["multipolygon", "plain"]
};

function LaravelTable(tables, name) {
    if (!tables.byName[name]) {
        tables.byName[name] = { "name": name, "columns": [], "keys": [], "uniques": [], "indexes": [],
                                "primary": [] };
        tables.order.push(name);
    }
    return tables.byName[name];
}

function LaravelAddColumn(table, column) {
    var existing = LaravelColumnNamed(table, column.name);
    if (existing) {
        table.columns.splice(table.columns.indexOf(existing), 1, column);
        table.columnIndex = null;
    } else {
        table.columns.push(column);
        // The index LaravelColumnNamed made current takes the column.
        var index = table.columnIndex;
        index.length = table.columns.length;
        index.last = column;
        index.byName[column.name] = column;
    }
    return column;
}

// The table's column of that very name (the first), found through an index of the names, which is
// made again where the list is another, of another length or last column, or a column was renamed:
// a create of thousands of columns is read in linear time.
var LaravelColumnRenames = 0;
function LaravelColumnNamed(table, name) {
    var columns = table.columns, index = table.columnIndex;
    if (!index || index.columns !== columns || index.length != columns.length || index.last !== columns[columns.length - 1] ||
        index.renames != LaravelColumnRenames) {
        index = table.columnIndex = { "columns": columns, "length": columns.length, "last": columns[columns.length - 1],
                                      "renames": LaravelColumnRenames, "byName": ImportMap() };
        for (var i = columns.length - 1; i >= 0; --i)
            index.byName[columns[i].name] = columns[i];
    }
    var found = ImportHas(index.byName, name) ? index.byName[name] : null;
    return found && found.name === name ? found : null;
}

function LaravelNewColumn(name, type) {
    return { "name": name, "type": type, "nullable": false, "unsigned": false, "autoIncrement": false,
             "unique": false, "primary": false };
}

// The parameters of the Blueprint column methods by what their arguments are, for named arguments.
var LaravelColumnParameters = {
    "increments": ["column"], "integer": ["column", "autoIncrement", "unsigned"], "unsigned": ["column", "autoIncrement"],
    "foreign": ["column"], "length": ["column", "length"], "ulid": ["column", "length"], "plain": ["column"],
    "precision": ["column", "precision"], "numeric8": ["column", "total", "places", "unsigned"],
    "numeric": ["column", "total", "places", "unsigned"], "unsignedNumeric8": ["column", "total", "places"],
    "unsignedNumeric": ["column", "total", "places"], "allowed": ["column", "allowed"],
    "binary": ["column", "length", "fixed"], "dimensions": ["column", "dimensions"]
};
var LaravelMorphs = /^(nullable)?(uuid|Uuid|ulid|Ulid|numeric|Numeric)?[mM]orphs$/;

// The model of foreignIdFor(Model::class) and its drop commands, null for a class that is no model
// of the project.
function LaravelForeignIdModel(migration, value) {
    var className = LaravelClassOf(migration.source, value);
    return className ? migration.models.byClass[className] || null : null;
}

// The column of foreignIdFor(model, column) and its drop commands: the one named, else the model's
// foreign key (getForeignKey(): snake class name and its key; "id" for a class that is no model of
// the project); "" where the class is not read.
function LaravelForeignIdColumn(migration, args) {
    var model = LaravelForeignIdModel(migration, args[0]);
    var className = LaravelClassOf(migration.source, args[0]);
    var shortName = className ? ImportPhpShortName(className) : "";
    return ImportPhpText(args[1], model ? LaravelForeignKey(model) : shortName.length > 0 ? InflectorSnake(shortName) + "_id" : "");
}

// The columns one Blueprint call adds ([] for a command), with its arguments after the name; the
// migration (its source and the project's models) resolves the model of foreignIdFor.
function LaravelColumnsOf(call, migration) {
    var method = call.name;
    var spec = ImportHas(LaravelColumnTypes, method) ? LaravelColumnTypes[method] : null;
    var parameters = spec ? LaravelColumnParameters[spec[1]] : LaravelMorphs.test(method) ? ["name", "indexName"]
                   : method == "foreignIdFor" ? ["model", "column"] : ["column", "precision"];
    var args = ImportPhpPositional(call.arguments, parameters);
    var name = ImportPhpText(args[0], "");
    var column, id;
    if (method == "id")
        name = ImportPhpText(args[0], "id");
    else if (method == "uuid" || method == "ulid")
        name = ImportPhpText(args[0], method);
    else if (method == "ipAddress" || method == "macAddress")
        name = ImportPhpText(args[0], method == "ipAddress" ? "ip_address" : "mac_address");
    if (method == "id" || LaravelColumnTypes[method] && LaravelColumnTypes[method][1] == "increments") {
        column = LaravelNewColumn(name, method == "id" ? "bigInteger" : LaravelColumnTypes[method][0]);
        column.unsigned = column.autoIncrement = column.primary = true;
        return [column];
    }
    if (method == "timestamps" || method == "nullableTimestamps" || method == "timestampsTz" || method == "datetimes") {
        var kind = method == "timestampsTz" ? "timestampTz" : method == "datetimes" ? "dateTime" : "timestamp";
        var created = LaravelNewColumn("created_at", kind), updated = LaravelNewColumn("updated_at", kind);
        created.nullable = updated.nullable = true;
        return [created, updated];
    }
    if (method == "softDeletes" || method == "softDeletesTz" || method == "softDeletesDatetime") {
        column = LaravelNewColumn(ImportPhpText(args[0], "deleted_at"),
                                  { "softDeletes": "timestamp", "softDeletesTz": "timestampTz", "softDeletesDatetime": "dateTime" }[method]);
        column.nullable = true;
        return [column];
    }
    if (method == "rememberToken") {
        column = LaravelNewColumn("remember_token", "string");
        column.length = 100;
        column.nullable = true;
        return [column];
    }
    if (LaravelMorphs.test(method)) {
        if (name.length == 0)
            return [];
        var type = LaravelNewColumn(name + "_type", "string");
        type.length = 255;
        if (/[uU]uid/.test(method)) {
            id = LaravelNewColumn(name + "_id", "uuid");
        } else if (/[uU]lid/.test(method)) {
            id = LaravelNewColumn(name + "_id", "char");
            id.length = 26;
        } else {
            id = LaravelNewColumn(name + "_id", "bigInteger");
            id.unsigned = true;
        }
        type.nullable = id.nullable = /^nullable/.test(method);
        return [type, id];
    }
    if (method == "foreignIdFor") {
        // The model's foreign key (snake class name and its key): a foreignId when that key is an
        // incrementing int, a foreignUlid for a model with HasUlids, else a foreignUuid. A class
        // that is no model of the project is taken with the key "id".
        var model = LaravelForeignIdModel(migration, args[0]);
        name = LaravelForeignIdColumn(migration, args);
        if (name.length == 0)
            return [];
        if (model && LaravelKeyDeclarations(model).ulid) {
            column = LaravelNewColumn(name, "char");
            column.length = 26;
            return [column];
        }
        if (model && !LaravelIncrementingIntegerKey(model))
            return [LaravelNewColumn(name, "uuid")];
        column = LaravelNewColumn(name, "bigInteger");
        column.unsigned = true;
        return [column];
    }
    if (!spec || name.length == 0)
        return [];
    column = LaravelNewColumn(name, spec[0]);
    switch (spec[1]) {
    case "length":
    case "ulid":
        column.length = Number(ImportPhpNumber(args[1], spec[1] == "ulid" ? "26" : "255"));
        break;
    case "integer":
        column.autoIncrement = ImportPhpText(args[1], "false") == "true";
        column.unsigned = ImportPhpText(args[2], "false") == "true";
        column.primary = column.autoIncrement;
        break;
    case "unsigned":
        column.autoIncrement = ImportPhpText(args[1], "false") == "true";
        column.unsigned = true;
        column.primary = column.autoIncrement;
        break;
    case "foreign":
        column.unsigned = true;
        break;
    case "binary":
    case "dimensions":
        // binary(column, length, fixed) and vector(column, dimensions): a size where given.
        if (String(ImportPhpNumber(args[1], "")).length > 0)
            column.length = Number(ImportPhpNumber(args[1], ""));
        break;
    case "numeric8":
    case "unsignedNumeric8":
        // float(column, precision: 53), as Laravel 11 on declares it: the precision alone, also
        // positional where the project requires Laravel 11 or later.
        var precision = call.arguments.filter(function(a) { return a.parameter == "precision"; })[0];
        if (method == "float" && (precision || LaravelFrameworkMajor >= 11)) {
            column.total = ImportPhpNumber(precision || (args[1] && args[1].parameter === undefined ? args[1] : undefined), "53");
            break;
        }
        column.total = ImportPhpNumber(args[1], "8");
        column.places = ImportPhpNumber(args[2], "2");
        column.unsigned = spec[1] == "unsignedNumeric8" || ImportPhpText(args[3], "false") == "true";
        break;
    case "numeric":
    case "unsignedNumeric":
        // double(column) from Laravel 11 on: no total and places.
        if (method == "double" && LaravelFrameworkMajor >= 11)
            break;
        column.total = ImportPhpNumber(args[1], "");
        column.places = ImportPhpNumber(args[2], "");
        column.unsigned = spec[1] == "unsignedNumeric" || ImportPhpText(args[3], "false") == "true";
        break;
    case "allowed":
        // The values of a literal list; an expression gives none.
        column.allowed = args[1] && args[1].kind == "other" ? [] : ImportPhpList(args[1]);
        break;
    }
    return [column];
}

function LaravelDefaultText(value) {
    if (!value)
        return "";
    if (value.kind == "other") {
        var raw = /^(?:DB::raw|new\s+Expression)\s*\(\s*(['"])(.*)\1\s*\)$/i.exec(value.value);
        return raw ? raw[2] : value.value;
    }
    return ImportPhpText(value, "");
}

// The calls chained on a column definition, on the column (the last of those the call adds) and
// its foreign key: each handler gets the chain { table, columns, column, key } and the call's first
// argument. A foreign() command's chain takes the key handlers.
var LaravelKeyActions = { "cascade": "cascade", "null": "set null", "restrict": "restrict", "noAction": "no action" };

var LaravelKeyModifiers = {
    "references": function(chain, value) {
        if (!chain.key) {
            chain.key = { "columns": [chain.column.name], "table": "", "references": [] };
            chain.table.keys.push(chain.key);
        }
        chain.key.references = ImportPhpList(value);
    },
    "on": function(chain, value) {
        if (chain.key) {
            chain.key.table = ImportPhpText(value, "");
            LaravelComputedKeyTable(chain, value);
        }
    },
    "onDelete": function(chain, value) {
        if (chain.key)
            chain.key.onDelete = ImportPhpText(value, "");
    },
    "onUpdate": function(chain, value) {
        if (chain.key)
            chain.key.onUpdate = ImportPhpText(value, "");
    }
};
for (var LaravelAction in LaravelKeyActions) {
    (function(action) {
        LaravelKeyModifiers[action + "OnDelete"] = function(chain) {
            if (chain.key)
                chain.key.onDelete = LaravelKeyActions[action];
        };
        LaravelKeyModifiers[action + "OnUpdate"] = function(chain) {
            if (chain.key)
                chain.key.onUpdate = LaravelKeyActions[action];
        };
    })(LaravelAction);
}

// A generated column (storedAs, virtualAs) is NOT NULL only by nullable(false), as the SQLite and
// MySQL grammars write it.
function LaravelGeneratedColumn(chain) {
    if (!chain.column.nullableGiven)
        chain.column.nullable = true;
}

var LaravelColumnModifiers = {
    "storedAs": LaravelGeneratedColumn, "virtualAs": LaravelGeneratedColumn, "storedAsJson": LaravelGeneratedColumn,
    "virtualAsJson": LaravelGeneratedColumn,
    "nullable": function(chain, value) {
        for (var c = 0; c < chain.columns.length; ++c) {
            chain.columns[c].nullable = ImportPhpText(value, "true") != "false";
            chain.columns[c].nullableGiven = true;
        }
    },
    "unsigned": function(chain) {
        chain.column.unsigned = true;
    },
    "autoIncrement": function(chain) {
        chain.column.autoIncrement = chain.column.primary = true;
    },
    // unique('name'): the key by the name given, else Laravel's.
    "unique": function(chain, value) {
        chain.column.unique = true;
        chain.column.uniqueName = ImportPhpText(value, "");
    },
    "primary": function(chain) {
        chain.column.primary = true;
    },
    // default(null) gives no default, as Laravel's grammars write none for null.
    "default": function(chain, value) {
        chain.column.defaultValue = value && value.kind == "null" ? undefined : LaravelDefaultText(value);
    },
    // after('c') and first(): the column's place, as MySQL's grammar writes it (LaravelBlueprintCall).
    "after": function(chain, value) {
        chain.place = { "after": ImportPhpText(value, "") };
    },
    "first": function(chain) {
        chain.place = { "first": true };
    },
    "useCurrent": function(chain) {
        chain.column.defaultValue = "CURRENT_TIMESTAMP";
    },
    "index": function(chain, value) {
        chain.table.indexes.push({ "columns": [chain.column.name], "unique": false, "name": ImportPhpText(value, "") });
    },
    "fullText": function(chain, value) {
        chain.table.indexes.push({ "columns": [chain.column.name], "unique": false, "kind": "fulltext",
                                   "name": ImportPhpText(value, "") || LaravelIndexName(chain.table.name, [chain.column.name], "fulltext") });
    },
    "spatialIndex": function(chain, value) {
        chain.table.indexes.push({ "columns": [chain.column.name], "unique": false, "kind": "spatial",
                                   "name": ImportPhpText(value, "") || LaravelIndexName(chain.table.name, [chain.column.name], "spatialindex") });
    },
    "comment": function(chain, value) {
        chain.column.comment = ImportPhpText(value, "");
    },
    // constrained(table, column, indexName): the table defaults to the plural of the column's name without
    // its "_column" end.
    "constrained": function(chain, value, call) {
        var referenced = ImportPhpText(call.arguments[1], "id");
        var target = ImportPhpText(value, "");
        if (target.length == 0 && !(value && value.kind == "other")) {
            var base = chain.column.name;
            var suffix = "_" + referenced;
            if (base.lastIndexOf(suffix) >= 0)
                base = base.substring(0, base.lastIndexOf(suffix));
            target = InflectorLaravelPlural(base);
        }
        chain.key = { "columns": [chain.column.name], "table": target, "references": [referenced], "name": ImportPhpText(call.arguments[2], "") };
        chain.table.keys.push(chain.key);
        LaravelComputedKeyTable(chain, value);
    }
};

// A key's table given as an expression not read here ("{$prefix}users", $tableNames['roles']) is
// marked, for LaravelBlueprintStatement to leave the key out and tell it.
function LaravelComputedKeyTable(chain, value) {
    if (value && value.kind == "other") {
        chain.key.computed = ImportPhpSource(value);
        chain.table.computedKeys = true;
    }
}

// The parameters of the modifiers that take more than one argument, for named arguments.
var LaravelModifierParameters = { "constrained": ["table", "column", "indexName"] };

// The chained calls through the handlers of the tables, from the call at `start` (1 where not
// given: the first call made the column).
function LaravelApplyModifiers(chain, calls, tables, start) {
    for (var i = start === undefined ? 1 : start; i < calls.length; ++i) {
        var call = calls[i];
        if (ImportHas(LaravelModifierParameters, call.name))
            call = { "name": call.name, "arguments": ImportPhpPositional(call.arguments, LaravelModifierParameters[call.name]) };
        for (var t = 0; t < tables.length; ++t)
            if (ImportHas(tables[t], call.name)) {
                tables[t][call.name](chain, call.arguments[0], call);
                break;
            }
    }
}

// The Blueprint commands on a table: each handler gets the table, the command call, the calls
// chained on it and the migration's context.
var LaravelBlueprintCommands = {
    // after('column', function (Blueprint $table) {...}): the closure's changes on the table, the
    // columns it adds placed one after the other from that column on (LaravelBlueprintCall).
    "after": function(table, call, calls, context) {
        var args = ImportPhpPositional(call.arguments, ["column", "callback"]), value = args[1];
        var closure = value && value.kind == "other" ? ImportPhpClosure(value.value) : null;
        if (closure && closure.parameters.length > 0) {
            var outer = table.placingAfter;
            table.placingAfter = ImportPhpText(args[0], "");
            try {
                LaravelInClosure(context, closure, function() {
                    LaravelBlueprintStatements(context, table, closure.parameters[0], closure.arrow ? closure.body + ";" : closure.body);
                });
            } finally {
                table.placingAfter = outer;
            }
        }
    },
    "rename": function(table, call, calls, context) {
        LaravelRenameTable(context.tables, table.name, ImportPhpText(call.arguments[0], ""));
    },
    "primary": function(table, call) {
        table.primary = ImportPhpList(call.arguments[0]);
    },
    // unique(columns, name): a unique key's columns, with the name given (else Laravel's) as
    // their list's "name".
    "unique": function(table, call, calls, context, statement) {
        var args = ImportPhpPositional(call.arguments, ["columns", "name", "algorithm"]);
        var columns = LaravelIndexColumns(context, statement, args[0]);
        if (columns) {
            columns.name = ImportPhpText(args[1], "");
            table.uniques.push(columns);
        }
    },
    "index": function(table, call, calls, context, statement) {
        var args = ImportPhpPositional(call.arguments, ["columns", "name", "algorithm"]);
        var columns = LaravelIndexColumns(context, statement, args[0]);
        if (columns)
            table.indexes.push({ "columns": columns, "unique": false, "name": ImportPhpText(args[1], "") });
    },
    // fullText(columns, name) and spatialIndex(columns, name): an index over the columns, as a MySQL
    // FULLTEXT or SPATIAL index is read from a database, by the name given, else Laravel's.
    "fullText": function(table, call, calls, context, statement) {
        LaravelKindIndex(table, call, context, statement, "fulltext");
    },
    "spatialIndex": function(table, call, calls, context, statement) {
        LaravelKindIndex(table, call, context, statement, "spatialindex");
    },
    // rawIndex(expression, name): an index over the columns where the expression lists plain
    // columns; one on a computed expression is left out with a warning.
    "rawIndex": function(table, call, calls, context, statement) {
        var args = ImportPhpPositional(call.arguments, ["expression", "name"]);
        var expression = ImportPhpText(args[0], ""), name = ImportPhpText(args[1], "");
        var columns = LaravelSqlIndexColumns(expression);
        if (columns && name.length > 0)
            table.indexes.push({ "columns": columns, "unique": false, "name": name });
        else
            LaravelMigrationWarning(context, statement, "left out the raw index" + (name ? " [" + name + "]" : "") + " of table [" +
                                    table.name + "] on an expression (" + (expression || ImportPhpSource(args[0] || { "kind": "null" })).replace(/\s+/g, " ") + ")");
    },
    "dropFullText": function(table, call) {
        LaravelDropKindIndex(table, call, "fulltext");
    },
    "dropSpatialIndex": function(table, call) {
        LaravelDropKindIndex(table, call, "spatialindex");
    },
    // temporary(): the table is gone at the end of the connection; it stands for the migrations
    // that follow and is left out of the model after them. Laravel's grammars read it in a create
    // alone: Schema::table() leaves the table as it is.
    "temporary": function(table, call, calls, context, statement) {
        if (!context.blueprint || !context.blueprint.creating)
            return;
        table.temporary = { "file": context.file, "line": ImportSourceLine(context.file, statement, context.anchor),
                            "migration": LaravelMigrationPath(context) };
    },
    // comment('text'): the table's description.
    "comment": function(table, call) {
        table.comment = ImportPhpText(call.arguments[0], "");
    },
    // The key's chain, which a variable may hold for later key modifiers.
    "foreign": function(table, call, calls) {
        var args = ImportPhpPositional(call.arguments, ["columns", "name"]);
        var chain = { "table": table, "columns": [], "column": null,
                      "key": { "columns": ImportPhpList(args[0]), "table": "", "references": [], "name": ImportPhpText(args[1], "") } };
        LaravelApplyModifiers(chain, calls, [LaravelKeyModifiers]);
        table.keys.push(chain.key);
        return chain;
    },
    // dropColumn('a', 'b') or dropColumn(['a', 'b']).
    "dropColumn": function(table, call) {
        var args = call.arguments, names = [];
        if (args.length > 1 && args[0].kind == "string")
            for (var a = 0; a < args.length; ++a)
                names.push(ImportPhpText(args[a], ""));
        else
            names = ImportPhpList(args[0]);
        for (var i = 0; i < names.length; ++i)
            LaravelDropColumn(table, names[i]);
    },
    "dropTimestamps": function(table) {
        LaravelDropColumn(table, "created_at");
        LaravelDropColumn(table, "updated_at");
    },
    "dropSoftDeletes": function(table, call) {
        LaravelDropColumn(table, ImportPhpText(call.arguments[0], "deleted_at"));
    },
    "dropRememberToken": function(table) {
        LaravelDropColumn(table, "remember_token");
    },
    "dropMorphs": function(table, call) {
        LaravelDropColumn(table, ImportPhpText(call.arguments[0], "") + "_type");
        LaravelDropColumn(table, ImportPhpText(call.arguments[0], "") + "_id");
    },
    "renameColumn": function(table, call, calls, context) {
        LaravelRenameColumn(table, ImportPhpText(call.arguments[0], ""), ImportPhpText(call.arguments[1], ""), context.tables);
    },
    // dropForeign('name'), the key's given name else Laravel's (table_column_foreign), or
    // dropForeign(['column']). On PostgreSQL, whose DROP CONSTRAINT Laravel sends, a raw key made
    // without a name is dropped by PostgreSQL's name too (t_a_fkey).
    "dropForeign": function(table, call) {
        var argument = call.arguments[0];
        var dropped = ImportPhpList(argument);
        var postgres = argument.kind != "array" && LaravelDefaultDriver() == "pgsql";
        table.keys = table.keys.filter(function(k) {
            return argument.kind != "array" ? LaravelForeignName(table, k) != dropped[0] && !(postgres && k.postgresName == dropped[0])
                                            : !LaravelSameColumns(k.columns, dropped);
        });
    },
    // dropConstrainedForeignId('c'): the foreign key over the column, then the column.
    "dropConstrainedForeignId": function(table, call) {
        var name = ImportPhpText(ImportPhpPositional(call.arguments, ["column"])[0], "");
        if (name.length > 0)
            LaravelDropColumn(table, name);
    },
    // dropForeignIdFor(Model::class, column): the foreign key over foreignIdFor's column, which
    // stays; dropConstrainedForeignIdFor() drops the column too.
    "dropForeignIdFor": function(table, call, calls, context) {
        var name = LaravelForeignIdColumn(context.migration, ImportPhpPositional(call.arguments, ["model", "column"]));
        table.keys = table.keys.filter(function(k) { return !LaravelSameColumns(k.columns, [name]); });
    },
    "dropConstrainedForeignIdFor": function(table, call, calls, context) {
        var name = LaravelForeignIdColumn(context.migration, ImportPhpPositional(call.arguments, ["model", "column"]));
        if (name.length > 0)
            LaravelDropColumn(table, name);
    },
    // renameIndex(from, to): the index or unique key of that name (given or Laravel's) takes the new one.
    "renameIndex": function(table, call) {
        var args = ImportPhpPositional(call.arguments, ["from", "to"]);
        var from = ImportPhpText(args[0], ""), to = ImportPhpText(args[1], "");
        if (from.length == 0 || to.length == 0)
            return;
        table.indexes.forEach(function(index) {
            if ((index.name || LaravelIndexName(table.name, index.columns, "index")) == from)
                index.name = to;
        });
        table.uniques.forEach(function(unique) {
            if (LaravelUniqueName(table, unique, unique.name) == from)
                unique.name = to;
        });
        table.columns.forEach(function(column) {
            if (column.unique && LaravelUniqueName(table, [column.name], column.uniqueName) == from)
                column.uniqueName = to;
        });
    },
    "dropPrimary": function(table) {
        table.primary = [];
        for (var i = 0; i < table.columns.length; ++i)
            table.columns[i].primary = false;
    },
    // dropIndex('name') or dropIndex(['column']), which drops the index of Laravel's name for
    // those columns.
    "dropIndex": function(table, call) {
        var argument = call.arguments[0];
        if (argument)
            LaravelDropIndex(table, argument.kind == "array" ? LaravelIndexName(table.name, ImportPhpList(argument), "index")
                                                            : ImportPhpText(argument, ""));
    },
    // dropUnique('name') or dropUnique(['column']): the key of that name (given or Laravel's), or
    // over those columns.
    "dropUnique": function(table, call) {
        var unique = ImportPhpList(call.arguments[0]);
        table.uniques = table.uniques.filter(function(u) {
            return !ImportSameList(u, unique) && LaravelUniqueName(table, u, u.name) != unique[0];
        });
        for (var i = 0; i < table.columns.length; ++i)
            if (unique.length == 1 && (unique[0] == table.columns[i].name || unique[0] == LaravelUniqueName(table, [table.columns[i].name], table.columns[i].uniqueName)))
                table.columns[i].unique = false;
    }
};
LaravelBlueprintCommands.dropTimestampsTz = LaravelBlueprintCommands.dropTimestamps;
LaravelBlueprintCommands.dropSoftDeletesTz = LaravelBlueprintCommands.dropSoftDeletes;

// One statement of a Blueprint closure on the table: a column definition with its modifiers, a
// command, or modifiers called on a column definition held in a variable (`held`: the column
// chains by variable); the chain a column definition or a foreign() command gives, else null.
function LaravelBlueprintStatement(context, table, variable, statement, held) {
    var keys = table.keys.length, before = LaravelNamesHeld(table);
    var chain = LaravelBlueprintCall(context, table, variable, statement, held);
    for (var k = keys; k < table.keys.length; ++k)
        if (!table.keys[k].file)
            table.keys[k].declared = LaravelStatementPlace(context, statement);
    if (table.computedKeys) {
        table.computedKeys = false;
        table.keys = table.keys.filter(function(key) {
            if (key.computed === undefined)
                return true;
            LaravelMigrationWarning(context, statement, "left out the foreign key " + table.name + "(" + key.columns.join(", ") +
                                    ") to a computed table (" + key.computed.replace(/\s+/g, " ") + ")", "association");
            return false;
        });
    }
    LaravelNamesKept(table, before);
    return chain;
}

// PHP calls methods without regard to letter case: a Blueprint method by the name Laravel spells
// it (the name as written where Laravel has none such).
var LaravelBlueprintNames = null;
function LaravelBlueprintName(name) {
    if (!LaravelBlueprintNames) {
        LaravelBlueprintNames = ImportMap();
        var known = ["id", "uuid", "ulid", "timestamps", "nullableTimestamps", "timestampsTz", "datetimes", "softDeletes",
                     "softDeletesTz", "softDeletesDatetime", "rememberToken", "foreignIdFor", "change"];
        ["", "uuid", "ulid", "numeric"].forEach(function(kind) {
            known.push(kind + (kind ? "Morphs" : "morphs"));
            known.push("nullable" + kind.charAt(0).toUpperCase() + kind.substring(1) + "Morphs");
        });
        [LaravelColumnTypes, LaravelBlueprintCommands, LaravelColumnModifiers, LaravelKeyModifiers].forEach(function(table) {
            for (var key in table)
                if (ImportHas(table, key))
                    known.push(key);
        });
        for (var k = 0; k < known.length; ++k)
            LaravelBlueprintNames[known[k].toLowerCase()] = known[k];
    }
    var lower = String(name).toLowerCase();
    return ImportHas(LaravelBlueprintNames, lower) ? LaravelBlueprintNames[lower] : name;
}

function LaravelBlueprintCall(context, table, variable, statement, held) {
    var reader = new ImportPhpReader(statement);
    var taken = reader.take(/^\$(\w+)/);
    var column = taken && taken[1] != variable && held && ImportHas(held, "$" + taken[1]) ? held["$" + taken[1]] : null;
    if (!taken || (taken[1] != variable && !column))
        return null;
    var calls = reader.chain();
    if (calls.length == 0)
        return null;
    for (var n = 0; n < calls.length; ++n)
        calls[n].name = LaravelBlueprintName(calls[n].name);
    // Arguments held in the migration's variables, constants and properties, also as items of a
    // list ($table->index([$prefix . '_id', ...])).
    for (var a = 0; context.values && a < calls.length; ++a)
        for (var v = 0; v < calls[a].arguments.length; ++v) {
            var resolved = LaravelArgumentValue(context, calls[a].arguments[v]);
            if (resolved !== calls[a].arguments[v]) {
                var copy = { "kind": resolved.kind, "value": resolved.value, "items": resolved.items };
                if (calls[a].arguments[v].parameter !== undefined)
                    copy.parameter = calls[a].arguments[v].parameter;
                calls[a].arguments[v] = copy;
            }
        }
    if (column) {
        // A foreign() command's chain has no column: only the key modifiers apply.
        LaravelApplyModifiers(column, calls, column.column ? [LaravelColumnModifiers, LaravelKeyModifiers] : [LaravelKeyModifiers], 0);
        return null;
    }
    var first = calls[0];
    var columns = LaravelColumnsOf(first, context.migration);
    // A column whose name is not read is no column of the table: told, as an index's.
    if (columns.length == 0 && (ImportHas(LaravelColumnTypes, first.name) || LaravelMorphs.test(first.name) || first.name == "foreignIdFor")) {
        LaravelMigrationWarning(context, statement, "left out a " + first.name + " column of a computed name (" +
                                statement.replace(/\s+/g, " ") + ")");
        return null;
    }
    if (columns.length == 0) {
        var made = ImportHas(LaravelBlueprintCommands, first.name) ? LaravelBlueprintCommands[first.name](table, first, calls, context, statement) : null;
        return first.name == "foreign" && made ? made : null;
    }
    var changed = calls.some(function(call) { return call.name == "change"; });
    for (var c = 0; c < columns.length; ++c) {
        var existing = LaravelColumnNamed(table, columns[c].name);
        if (changed && existing) {
            if (existing.unique && !columns[c].unique)
                columns[c].uniqueName = existing.uniqueName;
            columns[c].unique = columns[c].unique || existing.unique;
            columns[c].primary = columns[c].primary || existing.primary;
        }
        LaravelAddColumn(table, columns[c]);
    }
    var chain = { "table": table, "columns": columns, "column": columns[columns.length - 1], "key": null };
    // Within after('c', closure) each column added goes after the one before it, as Blueprint's
    // addColumn() gives it after().
    if (table.placingAfter && !changed) {
        chain.place = { "after": table.placingAfter };
        table.placingAfter = chain.column.name;
    }
    LaravelApplyModifiers(chain, calls, [LaravelColumnModifiers, LaravelKeyModifiers]);
    if (chain.place && LaravelBlueprintPlaces(context))
        LaravelPlaceColumn(table, chain.column, chain.place);
    if (LaravelMorphs.test(first.name))
        table.indexes.push({ "columns": [columns[0].name, columns[1].name], "unique": false });
    return chain;
}

// The columns of an index or unique command: a name or a list of names; DB::raw('column desc')
// is its column. Null, with a warning, where a column is computed: no column is named by the
// expression's text.
function LaravelIndexColumns(context, statement, value) {
    var items = value && value.kind == "array" ? value.items.map(function(item) { return item.value; }) : value ? [value] : [];
    var columns = [];
    for (var i = 0; i < items.length; ++i) {
        var raw = items[i].kind == "other" ? /^\\?(?:Illuminate\\Support\\Facades\\)?DB\s*::\s*raw\s*\(\s*(['"])\s*[`"]?(\w+)[`"]?(?:\s+(?:asc|desc))?\s*\1\s*\)$/i.exec(items[i].value) : null;
        if (raw)
            columns.push(raw[2]);
        else if (items[i].kind == "string")
            columns.push(items[i].value);
        else {
            LaravelMigrationWarning(context, statement, "left out an index on a computed column (" +
                                    ImportPhpSource(items[i]).replace(/\s+/g, " ") + ")");
            return null;
        }
    }
    return columns.length > 0 ? columns : null;
}

// An index of a kind Laravel names apart ("fulltext", "spatialindex"), by the name given else Laravel's;
// its `kind` is the type hasIndex() compares ("fulltext", "spatial").
function LaravelKindIndex(table, call, context, statement, kind) {
    var args = ImportPhpPositional(call.arguments, ["columns", "name", "algorithm"]);
    var columns = LaravelIndexColumns(context, statement, args[0]);
    if (columns)
        table.indexes.push({ "columns": columns, "unique": false, "kind": kind == "spatialindex" ? "spatial" : kind,
                             "name": ImportPhpText(args[1], "") || LaravelIndexName(table.name, columns, kind) });
}

// dropFullText('name') or dropFullText(['column']), which drops the index of Laravel's name of that
// kind for those columns; dropSpatialIndex() alike.
function LaravelDropKindIndex(table, call, kind) {
    var argument = call.arguments[0];
    if (argument)
        LaravelDropIndex(table, argument.kind == "array" ? LaravelIndexName(table.name, ImportPhpList(argument), kind)
                                                        : ImportPhpText(argument, ""));
}

// The columns of an index's SQL text where it lists plain columns, each quoted or not, with a
// direction or a MySQL prefix length ("name(191)"); null where a part is computed.
function LaravelSqlIndexColumns(text) {
    var parts = LaravelSqlSplit(String(text)), columns = [];
    for (var i = 0; i < parts.length; ++i) {
        var m = new RegExp("^\\s*" + LaravelSqlName + "\\s*(?:\\(\\s*\\d+\\s*\\))?(?:\\s+(?:asc|desc))?\\s*$", "i").exec(parts[i]);
        if (!m)
            return null;
        columns.push(m[1] !== undefined ? m[1] : m[2] !== undefined ? m[2] : m[3] !== undefined ? m[3] : m[4]);
    }
    return columns.length > 0 ? columns : null;
}

// Laravel's name of an index of the columns: the table, the columns and the kind ("index",
// "unique", "primary"), in lower case with "-" and "." made "_".
function LaravelIndexName(table, columns, kind) {
    return (table + "_" + columns.join("_") + "_" + kind).toLowerCase().replace(/[-.]/g, "_");
}

// The name of a unique key of the table over the columns: the one given, else Laravel's.
function LaravelUniqueName(table, columns, given) {
    return given || LaravelIndexName(table.name, columns, "unique");
}

// The name of a foreign key of the table: the one given, else Laravel's.
function LaravelForeignName(table, key) {
    return key.name || LaravelIndexName(table.name, key.columns, "foreign");
}

// Removes the table's index of the name: the one it was given, else Laravel's; a unique key is an
// index too (SQLite and MySQL drop it so).
function LaravelDropIndex(table, name) {
    var before = LaravelNamesHeld(table);
    table.indexes = table.indexes.filter(function(index) {
        return (index.name || LaravelIndexName(table.name, index.columns, "index")) != name;
    });
    table.uniques = table.uniques.filter(function(unique) { return LaravelUniqueName(table, unique, unique.name) != name; });
    for (var i = 0; i < table.columns.length; ++i)
        if (LaravelUniqueName(table, [table.columns[i].name], table.columns[i].uniqueName) == name)
            table.columns[i].unique = false;
    LaravelNamesKept(table, before);
}

// An argument with the migration's values put in (LaravelMigrationValue), also those of a list's
// items; the argument itself where nothing is put in.
function LaravelArgumentValue(context, value) {
    if (value.kind == "other" || value.interpolated)
        return LaravelMigrationValue(context, value);
    if (value.kind != "array")
        return value;
    var items = [], changed = false;
    for (var i = 0; i < value.items.length; ++i) {
        var item = LaravelArgumentValue(context, value.items[i].value);
        changed = changed || item !== value.items[i].value;
        items.push({ "key": value.items[i].key, "value": item });
    }
    return changed ? { "kind": "array", "items": items } : value;
}

// Removes the column with the indexes, unique keys and foreign keys over it: none stays over a
// column the table no longer has (a migration may drop them first through a helper the import does
// not follow; SQLite's rebuilt table keeps no foreign key of a dropped column).
function LaravelDropColumn(table, name) {
    var before = LaravelNamesHeld(table);
    var column = LaravelFindColumn(table, name);
    if (column)
        table.columns.splice(table.columns.indexOf(column), 1);
    var without = function(columns) { return !columns.some(function(c) { return LaravelSameColumn(c, name); }); };
    table.indexes = table.indexes.filter(function(index) { return without(index.columns); });
    table.uniques = table.uniques.filter(without);
    table.keys = table.keys.filter(function(key) { return without(key.columns); });
    // The named constraints over it go with it: a column's own checks (c int CONSTRAINT c_positive
    // CHECK (c > 0)) and the table's checks, exclusions and primary keys that name it.
    var gone = (table.columnChecks || []).filter(function(check) { return !without(check.columns); });
    if (gone.length > 0) {
        table.columnChecks = table.columnChecks.filter(function(check) { return gone.indexOf(check) < 0; });
        table.constraints = (table.constraints || []).filter(function(named) {
            return !gone.some(function(check) { return check.name == named; });
        });
    }
    LaravelNamesKept(table, before);
}

// Renames a column with its keys and indexes; the foreign keys to it of every table (of `tables`)
// follow, as MySQL, PostgreSQL and SQLite have them follow: a permanent table's keys refer to
// permanent tables alone, a temporary table's to the table its name finds.
function LaravelRenameColumn(table, from, to, tables) {
    var before = LaravelNamesHeld(table);
    LaravelKeepKeyNames(table);
    var column = LaravelFindColumn(table, from);
    if (column) {
        column.name = to;
        ++LaravelColumnRenames;
    }
    var rename = function(list) {
        for (var i = 0; i < list.length; ++i)
            if (LaravelSameColumn(list[i], from))
                list[i] = to;
    };
    (table.columnChecks || []).forEach(function(check) { rename(check.columns); });
    rename(table.primary);
    for (var u = 0; u < table.uniques.length; ++u)
        rename(table.uniques[u]);
    for (var k = 0; k < table.keys.length; ++k)
        rename(table.keys[k].columns);
    for (var x = 0; x < table.indexes.length; ++x)
        rename(table.indexes[x].columns);
    for (var t = 0; tables && t < tables.order.length; ++t)
        [tables.byName[tables.order[t]], tables.byName[tables.order[t]].shadowed].forEach(function(other) {
            for (var k = 0; other && k < other.keys.length; ++k) {
                var found = tables.byName[other.keys[k].table];
                if (found && !other.temporary && found.temporary)
                    found = found.shadowed;
                if (found === table && other.keys[k].references)
                    rename(other.keys[k].references);
            }
        });
    LaravelNamesKept(table, before);
}

// SQLite, which the migrations are read for, and MySQL find a column by its name in any letter
// case (dropColumn('Name') drops name); Schema::hasColumn compares names in lower case.
function LaravelSameColumn(left, right) {
    return String(left).toLowerCase() == String(right).toLowerCase();
}

function LaravelSameColumns(left, right) {
    return left.length == right.length && left.every(function(c, i) { return LaravelSameColumn(c, right[i]); });
}

// The table's column of the name, in any letter case (the one of that very name first).
function LaravelFindColumn(table, name) {
    var column = LaravelColumnNamed(table, name);
    for (var i = 0; !column && i < table.columns.length; ++i)
        if (LaravelSameColumn(table.columns[i].name, name))
            column = table.columns[i];
    return column;
}

// The statements of a migration's up(), in order and through its control flow: Schema::create and
// Schema::table with their Blueprint closures (or arrow functions, or closures held in a variable or
// given by a method of the migration), Schema::rename and Schema::drop/dropIfExists, raw CREATE and
// ALTER TABLE statements (DB::statement); the closures of other statements
// (Schema::withoutForeignKeyConstraints, DB::transaction) are read where they stand, and the
// migration's calls of its own methods ($this->createTable('x')) run those methods with their
// literal arguments bound. A foreach over a literal list (or a constant, a property or a variable
// holding one) runs its body once per item. Conditions on the database driver and on the schema
// built so far are decided (LaravelCondition); the branch of a condition that is not is read.
// The migration: its source, the project's models and the class whose members it reads (cls).
function LaravelReadMigration(tables, text, migration) {
    LaravelMigrationWarned = ImportMap();
    migration.runsLeft = LaravelMigrationRuns;
    var file = migration.source.path;
    var context = { "tables": tables, "migration": migration, "file": file, "cls": migration.cls || null,
                    "values": ImportMap(), "calls": [], "anchor": LaravelMethodAnchor(migration, migration.upName) };
    context.declaring = context.cls ? LaravelMethodDeclaring(context, context.cls, migration.upName || "up") : null;
    // What the constructor gives the migration's properties ($this->drop = function (...) {...}).
    var constructor = context.cls ? LaravelMigrationMethod(context, "__construct") : null;
    if (constructor)
        ImportPhpWalk(ImportPhpWithoutComments(constructor.body), function() { return null; }, function(statement) {
            var assigned = /^\$this\s*->\s*(\w+)\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
            if (!assigned)
                return;
            // The default connection's driver, in a property no other statement writes: read by
            // conditions as the driver is ($this->driver === 'pgsql').
            var driver = LaravelDriverName(context, assigned[2].replace(/^\s+|\s+$/g, ""));
            context.values["$this->" + assigned[1]] = LaravelHelperObject(context, assigned[2]) ||
                (driver !== null && LaravelPropertyWrites(context, assigned[1]) == 1 ? { "kind": "string", "value": driver, "driver": true }
                                                                                        : ImportPhpValue(assigned[2]));
        });
    LaravelMigrationBody(context, text);
}

// How many statements of the migration's class and the project classes it extends write the
// property $this->name (an assignment of any operator, ++ or --, an item's, a reference taken,
// unset(), a list assigned to, a foreach's value; a property of a computed name, $this->{'name'},
// counts as every one): each method's body, closures in it too, counted from its text.
function LaravelPropertyWrites(context, name) {
    var property = "\\$this\\s*->\\s*(?:" + name + "\\b|\\{[^{}]*\\})";
    var write = new RegExp(property + "(?:\\s*\\[[^\\]]*\\])*\\s*(?:(?:\\*\\*|<<|>>|\\?\\?|[-+*\\/%.&|^])?=(?![=>])|\\+\\+|--)|" +
                           "(?:\\+\\+|--|(?:^|[^&])&)\\s*" + property + "|\\bunset\\s*\\([^)]*" + property + "|" +
                           property + "(?=[^\\[\\];]*\\]\\s*=(?![=>])|[^()\\[\\];]*\\)\\s*=(?![=>]))|\\b[Aa][Ss]\\s+(?:[^);]*=>\\s*)?" + property, "g");
    var classes = context.migration.classes || ImportMap(), count = 0;
    for (var cls = context.cls, depth = 0; cls && depth < 16; cls = classes[cls.parent], ++depth)
        for (var key in cls.methods)
            if (ImportHas(cls.methods, key))
                count += (ImportPhpWithoutComments(cls.methods[key].body).match(write) || []).length;
    return count;
}

// The text that declares the migration's method, after which the line of a statement of the method
// is searched; "function NAME" where the file can't be read.
function LaravelMethodAnchor(migration, name) {
    return ImportPhpDeclaration(migration.source.path, name) || "function " + name;
}

// The method calls and loop passes one migration runs at most: methods that each call the next
// several times, or loops over literal lists nested in each other, multiply them. The passes of a
// loop that stands in no other loop's pass and in no called method are not counted: they are as
// many as its list's items (a migration seeding 20,000 literal rows); nor are the calls made straight
// from such a pass (a method run per row), whose own calls and passes are.
var LaravelMigrationRuns = 10000;

// Whether the context walks a pass that is not counted, outside any called method.
function LaravelUncountedPass(context) {
    return context.calls.length == 0 && context.migration.passing == 1;
}

// The tables a call or pass the bound refuses would have made, counted as entities left out `times`
// over: the Schema::create calls written in its text (the refused method's body, `method`, or the
// loop's) and in the class's methods it calls ($this->make()), each method's read once a migration
// (a recursion adds none).
function LaravelBoundLeavesOut(context, text, cls, times, method) {
    var migration = context.migration, counts = migration.boundCreates || (migration.boundCreates = ImportMap());
    var keyOf = function(method) { return (cls ? cls.fullName : "") + "::" + ImportFoldAscii(method.name); };
    var open = ImportMap();
    if (method)
        open[keyOf(method)] = true;
    var creates = function(text) {
        var count = (text.match(/\bSchema\s*::\s*create\s*\(/gi) || []).length;
        var called = /(?:\$this\s*->\s*|\b(?:self|static)\s*::\s*)(\w+)\s*\((?!\s*\.\.\.\s*\))/gi, m;
        while ((m = called.exec(text)) !== null) {
            var method = LaravelMigrationMethod({ "migration": migration, "cls": cls }, m[1]);
            var key = method ? keyOf(method) : null;
            if (!key || open[key])
                continue;
            if (!ImportHas(counts, key)) {
                open[key] = true;
                counts[key] = creates(ImportPhpWithoutComments(method.body));
                delete open[key];
            }
            count += counts[key];
        }
        return count;
    };
    var count = creates(ImportPhpWithoutComments(text)) * times;
    if (count > 0)
        ImportReport.leftOut.entity = (ImportReport.leftOut.entity || 0) + count;
}
// Whether one more call or pass may run (`statement` the call or the loop's head); where none may,
// the migration is told once and the call or pass is left out.
function LaravelMigrationRun(context, statement) {
    var migration = context.migration;
    if (migration.runsLeft > 0) {
        --migration.runsLeft;
        return true;
    }
    if (migration.runsLeft == 0) {
        migration.runsLeft = -1;
        LaravelMigrationWarning(context, statement, "it runs more than " + LaravelMigrationRuns +
                                " method calls and loop passes: the calls and passes after them are left out");
    }
    return false;
}

// A method body of the migration walked with the context's values. A break or continue PHP
// refuses (no loop around it, more levels than around it, 0 levels), and an "else if (...):" of the
// alternative syntax, are told: PHP runs no such file.
var LaravelJumpFaults = ImportMap();
function LaravelMigrationBody(context, text) {
    var body = ImportPhpWithoutComments(text);
    // Read once per body: a helper is run again for each call.
    var faults = LaravelJumpFaults[body] || (LaravelJumpFaults[body] = ImportPhpJumpFaults(body));
    for (var f = 0; f < faults.length; ++f) {
        // At its place in the body, which a valid jump of the same text before it does not take;
        // found by its text where the file does not hold the body as read.
        var fault = faults[f], line = ImportSourceLineWithin(context.file, text, fault.at, context.anchor) ||
                                      ImportSourceLine(context.file, fault.text + ";", f == 0 ? context.anchor : null);
        LaravelMigrationWarningAt(context, line, "PHP refuses the statement (" + fault.text.replace(/\s+/g, " ") + "), " +
                                (fault.refused ? "a syntax error, as the alternative syntax takes elseif: it is read as elseif"
                                 : fault.levels == 0 ? "saying \"'" + fault.word + "' operator accepts only positive integers\": it is read as " + fault.word + " 1"
                                 : fault.levels < 0 ? "saying \"'" + fault.word + "' operator with non-integer operand is no longer supported\": it is read as " + fault.word + " 1"
                                 : fault.around == 0 ? "as no loop or switch stands around it: it is passed over"
                                 : "as it leaves more loops and switches than the " + fault.around + " around it: it is read as leaving them all"));
    }
    return LaravelMigrationStatements(context, body, function visit(statement) {
        LaravelMigrationStatement(context, statement, visit);
    });
}

// A warning about a statement of the migration, at its line.
// A warning is given once per migration: a loop run once per item, or a helper called again, repeats
// none (nor counts its construct again).
var LaravelMigrationWarned = ImportMap();
// Named by the migration, at the place in its source or in the helper's whose method it ran.
function LaravelMigrationWarning(context, statement, text, kind) {
    LaravelMigrationWarningAt(context, ImportSourceLine(context.file, statement, context.anchor), text, kind);
}

function LaravelMigrationWarningAt(context, line, text, kind) {
    var said = context.file + ":" + line + ":" + text;
    if (LaravelMigrationWarned[said])
        return;
    LaravelMigrationWarned[said] = true;
    var migration = LaravelMigrationPath(context);
    if (kind) {
        ImportLeaveOutConstruct(kind, "Laravel migration [" + migration + "]: " + text, context.file, line);
        return;
    }
    ImportWarn("Laravel migration [" + migration + "]: " + text, context.file, line);
}

// The file of the migration whose up() runs the context's statements, which may lie in a helper's
// file (context.file).
function LaravelMigrationPath(context) {
    return context.migration && context.migration.source ? context.migration.source.path : context.file;
}

// Where a statement of the context stands ({ file, statement, anchor }) and the migration that ran it.
function LaravelStatementPlace(context, statement) {
    return { "file": context.file, "statement": statement, "anchor": context.anchor, "migration": LaravelMigrationPath(context) };
}

// A Schema method by the name Laravel spells it: PHP's class and method names ignore letter case.
var LaravelSchemaMethods = ["create", "table", "rename", "drop", "dropIfExists", "dropColumns", "whenTableHasColumn",
                            "whenTableDoesntHaveColumn"];
function LaravelSchemaMethod(name) {
    return ImportPhpNameAmong(name, LaravelSchemaMethods);
}
// A facade's class as a migration names it: bare (its `use` import, or the root alias in a file of no
// namespace), from the root (\\Schema, the alias) or by the facade's full name
// (\\Illuminate\\Support\\Facades\\Schema): a pattern's text.
function LaravelFacade(name) {
    return "\\\\?(?:Illuminate\\\\Support\\\\Facades\\\\)?" + name;
}
var LaravelSchemaCallHead = new RegExp("^" + LaravelFacade("Schema") + "\\s*::\\s*(" + LaravelSchemaMethods.join("|") + ")\\s*\\(", "i");
var LaravelSchemaTests = ["hasTable", "hasColumn", "hasColumns", "hasIndex"];
var LaravelSchemaTestHead = new RegExp("^" + LaravelFacade("Schema") + "\\s*::\\s*(hasTable|hasColumns?|hasIndex)\\s*\\(", "i");
var LaravelSchemaConnectionHead = new RegExp("^" + LaravelFacade("Schema") + "\\s*::\\s*connection\\s*\\(", "i");
var LaravelConnectionCallHead = new RegExp("^->\\s*(" + LaravelSchemaMethods.join("|") + ")\\s*\\(", "i");

// The head of a raw statement: DB::statement( or DB::unprepared(, or DB::connection( before the
// connection's arguments and ->statement( or ->unprepared( (LaravelRawCallOf).
var LaravelRawHead = new RegExp("^" + LaravelFacade("DB") + "\\s*::\\s*(?:(statement|unprepared)\\s*\\(|connection\\s*\\()", "i");

// The Schema facade's own connection, the default one: Schema::getConnection()->statement(.
var LaravelSchemaOwnRawHead = new RegExp("^" + LaravelFacade("Schema") + "\\s*::\\s*getConnection\\s*\\(\\s*\\)\\s*->\\s*(?:statement|unprepared)\\s*\\(", "i");

// A raw statement's call: { rest, on } where rest is the text after its "(" and on the arguments of
// its DB::connection() (null without one); null for any other statement.
function LaravelRawCallOf(statement) {
    var own = LaravelSchemaOwnRawHead.exec(statement);
    if (own)
        return { "rest": statement.substring(own[0].length), "on": null };
    var head = LaravelRawHead.exec(statement);
    if (!head)
        return null;
    if (head[1])
        return { "rest": statement.substring(head[0].length), "on": null };
    var reader = new ImportPhpReader(statement.substring(head[0].length));
    try {
        var on = reader.arguments();
        if (reader.take(/^->\s*(?:statement|unprepared)\s*\(/i))
            return { "rest": reader.rest(), "on": on };
    } catch (e) {
    }
    return null;
}

// Whether a connection's arguments (Schema::connection(...), DB::connection(...)) name the default
// connection, whose schema the migrations build.
function LaravelOnDefaultConnection(context, args) {
    return args.length <= 1 && LaravelDefaultConnection(context, args[0]);
}

function LaravelMigrationStatement(context, statement, visit) {
    var outer = context.called;
    context.called = LaravelNestedCalls(context, statement);
    try {
        LaravelMigrationStatementRead(context, statement, visit);
    } finally {
        context.called = outer;
    }
}

// The calls of the migration's methods nested in a statement's brackets, outside its closures
// (`foo($this->make())`, `[$this->a()]`, `Schema::create(self::name(), ...)`, `$this->b($this->a())`):
// run before the statement, each as it closes (the inner first, as PHP evaluates arguments), the
// values they return that are known here held for the statement's values (LaravelMigrationValue)
// in a map by the call's text without blanks, which the result. A nested call whose result is
// called on (`f($this->a()->b())`) or that stands in a conditional expression or after `&&`, `||`
// or `??` (`f($c ? $this->a() : 1)`), which may not run, is not run: told once where such a method (or
// one it calls) may change the schema.
// A word, `$`, `\\`, `>` or `:` before the head makes it no call of the migration's (`$x->this`, `A\\B::`)
// and keeps a long name from being searched at each of its letters.
var LaravelNestedCallHead = new RegExp("(^|[^\\w$\\\\>:])(?:\\$this\\s*->\\s*(\\w+)|(?:self|static|parent|\\\\?[A-Za-z_][\\w\\\\]*)\\s*::\\s*(\\w+))\\s*\\(", "gi");
var LaravelNestedSchemaOwner = new RegExp("^(?:" + LaravelFacade("Schema") + "|" + LaravelFacade("DB") + ")$", "i");
function LaravelNestedSchemaCall(owner, method) {
    if (!owner || !LaravelNestedSchemaOwner.test(owner))
        return false;
    return /DB$/i.test(owner) ? /^(?:statement|unprepared)$/i.test(method) : LaravelSchemaMethods.indexOf(LaravelSchemaMethod(method)) >= 0;
}
function LaravelNestedCalls(context, statement) {
    if (!/::|->/.test(statement) || !/[(\[]/.test(statement) || !context.cls && !/::/.test(statement))
        return null;
    // Only a statement naming a method of the migration's, a Schema call or raw SQL is scanned.
    var named = false, m;
    LaravelNestedCallHead.lastIndex = 0;
    while (!named && (m = LaravelNestedCallHead.exec(statement))) {
        LaravelNestedCallHead.lastIndex = m.index + m[0].length - 1;
        var head = m[0].substring(m[1].length), owner = /^[\\\w]+(?=\s*::)/.exec(head);
        named = LaravelNestedSchemaCall(owner && owner[0], m[3]) || !!context.cls && owner && /^parent$/i.test(owner[0]) || !!context.cls &&
                (!owner || /^(?:self|static)$/i.test(owner[0]) || !!LaravelClassInLineage(context, owner[0])) &&
                !!LaravelMethodDeclaring(context, context.cls, m[2] || m[3]);
    }
    if (!named)
        return null;
    // The statement's code at each depth, strings and comments blanked; closures blanked whole.
    var code = new Array(statement.length + 1).join(" ").split(""), depths = [];
    ImportPhpScan(statement, 0, function(c, i, depth) {
        code[i] = c;
        depths[i] = depth;
        return false;
    });
    var top = code.join("").replace(/(^|[^\w$\\>:])((?:static\s+)?(?:fn|function)\s*&?\s*\()/gi, function(whole, before, head, at) {
        return ImportPhpClosureAt(statement, at + before.length) ? before + head.replace(/[\s\S]/g, "\u0001") : whole;
    });
    for (var at = top.indexOf("\u0001"); at >= 0; at = top.indexOf("\u0001", at)) {
        var closure = ImportPhpClosureAt(statement, at), end = closure ? closure.end : at + 1;
        top = top.substring(0, at) + new Array(end - at + 1).join(" ") + top.substring(end);
        at = end;
    }
    var calls = [], passed = false;
    var owner0 = function(m) {
        var found = /^[\\\w]+(?=\s*::)/.exec(m[0].substring(m[1].length));
        return found && found[0];
    };
    LaravelNestedCallHead.lastIndex = 0;
    while ((m = LaravelNestedCallHead.exec(top))) {
        // The bracket the head ends with may stand before the next head (`self::a(self::b())`).
        LaravelNestedCallHead.lastIndex = m.index + m[0].length - 1;
        var start = m.index + m[1].length;
        if (!depths[start])
            continue;
        if (/^\s*\.\.\.\s*\)/.test(top.substring(m.index + m[0].length))) {
            // A first-class callable given on ($this->make(...)) runs where the callee calls it.
            if (context.cls && !LaravelNestedSchemaCall(owner0(m), m[3]) && LaravelMethodMayChangeSchema(context, m[2] || m[3], 0))
                passed = true;
            continue;
        }
        var text = statement.substring(start), owner = /^[\\\w]+(?=\s*::)/.exec(text);
        var schema = LaravelNestedSchemaCall(owner && owner[0], m[3]);
        if (schema || !context.cls) {
            var shut = schema ? ImportPhpClosing(statement, m.index + m[0].length - 1) : -1;
            if (shut > 0)
                calls.push({ "start": start, "close": shut, "name": m[3], "schema": true });
            continue;
        }
        if (owner && !/^(?:self|static|parent)$/i.test(owner[0]) && !LaravelClassInLineage(context, owner[0]))
            continue;
        var declaring = owner && /^parent$/i.test(owner[0]) ? null : LaravelMethodDeclaring(context, context.cls, m[2] || m[3]);
        if (!declaring && !(owner && /^parent$/i.test(owner[0])))
            continue;
        var close = ImportPhpClosing(statement, m.index + m[0].length - 1);
        if (close > 0)
            calls.push({ "start": start, "close": close, "name": m[2] || m[3] });
    }
    if (passed)
        LaravelMigrationWarning(context, statement, "left out a first-class callable of the migration's method given to a call (" +
                                statement.replace(/\s+/g, " ") + "), which runs it where the import does not follow");
    if (calls.length == 0)
        return null;
    calls.sort(function(a, b) { return a.close - b.close; });
    // Held as they come: an outer call's arguments read the inner calls' values.
    var called = ImportMap(), unread = false, unreadSchema = false, outer = context.called;
    context.called = called;
    for (var c = 0; c < calls.length; ++c) {
        var call = statement.substring(calls[c].start, calls[c].close), level = depths[calls[c].start];
        // The operand the call stands in: its argument or item, from the comma or bracket before it to
        // the one after it, at its level.
        var from = calls[c].start, to = calls[c].close;
        while (from > 0 && !(depths[from - 1] < level || (depths[from - 1] == level && top.charAt(from - 1) == ",")))
            --from;
        while (to < top.length && !(depths[to] < level || (depths[to] == level && top.charAt(to) == ",")))
            ++to;
        var beside = "";
        for (var i = from; i < to; ++i)
            if (depths[i] == level && (i < calls[c].start || i >= calls[c].close))
                beside += top.charAt(i);
        var conditional = /\?(?!->)|&&|\|\||\b(?:and|or|xor)\b/i.test(beside);
        if (calls[c].schema) {
            // A Schema call or raw SQL in a match arm or a conditional may not run: told.
            if (conditional || /(^|[^\w$>:\\])match\s*\(/i.test(top))
                unreadSchema = true;
            else
                LaravelMigrationCallIn(context, statement, call, false);
            continue;
        }
        if (/^\s*(?:->|\(|::|\[)/.test(statement.substring(calls[c].close)) || conditional) {
            // The methods of the migration's its result may be called on count too ($this->self()->make()).
            var chained = [calls[c].name], on = /->\s*(\w+)\s*\(/g, after = statement.substring(calls[c].close, to), found;
            while ((found = on.exec(after)) !== null)
                chained.push(found[1]);
            unread = unread || chained.some(function(name) { return LaravelMethodMayChangeSchema(context, name, 0); });
            continue;
        }
        var ran = LaravelOwnCall(context, statement, call) || LaravelParentCall(context, statement, call);
        if (ran && LaravelCallReturned && LaravelCallReturned.kind != "other")
            called[call.replace(/\s+/g, "")] = LaravelCallReturned;
    }
    context.called = outer;
    if (unread)
        LaravelMigrationWarning(context, statement, "left out a call nested in a statement of a form not read, which calls a method of the migration (" +
                                statement.replace(/\s+/g, " ") + ")");
    if (unreadSchema)
        LaravelMigrationWarning(context, statement, "left out a Schema call or raw SQL statement nested in a statement of a form not read (" +
                                statement.replace(/\s+/g, " ") + ")");
    return called;
}

// Whether the migration's method of the name, or one of its own it calls, may change the schema
// (LaravelMayChangeSchema), 16 calls deep at most; a method it does not declare changes nothing.
function LaravelMethodMayChangeSchema(context, name, depth) {
    var method = depth < 16 ? LaravelMigrationMethod(context, name) : null;
    if (!method)
        return false;
    var body = ImportPhpWithoutComments(method.body), m;
    if (LaravelMayChangeSchema(context, body))
        return true;
    var calls = /(?:\$this\s*->\s*|\b(?:self|static|parent)\s*::\s*)(\w+)\s*\(/gi;
    while ((m = calls.exec(body)) !== null)
        if (ImportFoldAscii(m[1]) != ImportFoldAscii(name) && LaravelMethodMayChangeSchema(context, m[1], depth + 1))
            return true;
    return false;
}

function LaravelMigrationStatementRead(context, statement, visit) {
    // The statement's call, or the call on the right of its assignment, runs before the assignment
    // is read into the values (LaravelAssign).
    var right = LaravelAssignedText(context, statement);
    var called = LaravelHeldClosureCall(context, statement, right !== null ? right : statement, visit) ||
                 LaravelMigrationCallIn(context, statement, right !== null ? right : statement, right !== null);
    // The value a method of the migration's returned, assigned ($n = self::name()).
    if (called && right !== null && LaravelCallReturned && LaravelOwnCallHead.test(right.replace(/^\s+/, ""))) {
        context.called = context.called || ImportMap();
        context.called[right.replace(/\s+/g, "")] = LaravelCallReturned;
    }
    LaravelAssign(context, statement);
    // A closure assigned is held, and runs where it is called.
    if (right !== null && ImportPhpClosure(right))
        return;
    LaravelUnreadCalls(context, statement, right !== null ? right : statement, called);
    if (called)
        return;
    var closures = ImportPhpClosures(statement).concat(LaravelHeldClosureArguments(context, statement));
    for (var c = 0; c < closures.length; ++c)
        LaravelInClosure(context, closures[c], function() {
            LaravelMigrationStatements(context, closures[c].arrow ? closures[c].body + ";" : closures[c].body, visit);
        });
}

// The closures that variables given as a call's arguments hold (DB::transaction($migrate)), read
// where they stand as the closures written there are.
function LaravelHeldClosureArguments(context, statement) {
    var found = [];
    if (statement.indexOf("$") < 0 || !context.values)
        return found;
    // Only a statement that gives a variable holding a closure is scanned.
    var given = /[(,]\s*\$(\w+)\s*[,)]/g, m, held = false;
    while (!held && (m = given.exec(statement))) {
        var value = ImportHas(context.values, "$" + m[1]) ? context.values["$" + m[1]] : null;
        held = !!LaravelClosureOf(value);
        // A first-class callable of the migration's method given on runs where the callee calls it.
        var callable = value && !held && value.kind == "other" && typeof value.value == "string" ? LaravelOwnCallable.exec(value.value) : null;
        if (callable && LaravelMethodMayChangeSchema(context, /(\w+)$/.exec(callable[1])[1], 0))
            LaravelMigrationWarning(context, statement, "left out the first-class callable $" + m[1] + " of the migration's method given to a call (" +
                                    statement.replace(/\s+/g, " ") + "), which runs it where the import does not follow");
        given.lastIndex = m.index + 1;
    }
    if (!held)
        return found;
    ImportPhpScan(statement, 0, function(c, i, depth) {
        if (c != "$" || depth == 0)
            return false;
        m = /^\$(\w+)\s*[,)]/.exec(statement.substring(i, i + 128));
        var before = i - 1;
        while (before >= 0 && /\s/.test(statement.charAt(before)))
            --before;
        var closure = m && /[(,]/.test(statement.charAt(before)) && ImportHas(context.values, "$" + m[1]) ? LaravelClosureOf(context.values["$" + m[1]]) : null;
        if (closure)
            found.push(closure);
        return false;
    });
    return found;
}

// The calls at the top level of a statement's text (outside brackets, strings, comments and
// closures) that run a method the migration declares, change the schema (Schema::create(...)) or
// run raw SQL (DB::statement(...)).
var LaravelRunnableCall = new RegExp("(?:^|[^\\w$\\\\>:])(?:\\$this\\s*->\\s*(\\w+)|(?:self|static|parent)\\s*::\\s*(\\w+)|" +
                                     LaravelFacade("Schema") + "\\s*::\\s*(?:" + LaravelSchemaMethods.join("|") + ")|" +
                                     LaravelFacade("DB") + "\\s*::\\s*(?:statement|unprepared))\\s*\\(", "gi");

// Tells the calls of a statement's text that the reading of its head call (`called`: run) leaves
// out: those after the first (`$this->a() && $this->b()`, `DB::statement(...) || DB::statement(...)`),
// those of a form not read (`$c ? $this->a() : $this->b()`, `!$this->a()`, `$x = $y = $this->a()`),
// and calls chained on a method's result (`$this->make('a')->make('b')`, `$this->a(...)()`).
function LaravelUnreadCalls(context, statement, text, called) {
    if (!/->|::/.test(text))
        return;
    // Only a text that names such a call anywhere is scanned.
    var m, named = false;
    LaravelRunnableCall.lastIndex = 0;
    // parent:: of a class outside the project runs nothing of the migration's.
    var outside = !context.declaring || !context.migration || !ImportHas(context.migration.classes || ImportMap(), context.declaring.parent);
    var runs = function(m) {
        return !(m[1] || m[2]) || (!!LaravelMigrationMethod(context, m[1] || m[2]) && !(outside && /^\W?\s*parent\b/i.test(m[0])));
    };
    while (!named && (m = LaravelRunnableCall.exec(text)))
        named = runs(m);
    if (!named)
        return;
    var code = new Array(text.length + 1).join(" ").split("");
    ImportPhpScan(text, 0, function(c, i, depth) {
        if (depth == 0)
            code[i] = c;
        return false;
    });
    var top = code.join("");
    // A closure at the top level (`$c ?: fn () => ...`) runs where it is called.
    top = top.replace(/(^|[^\w$\\>:])((?:static\s+)?(?:fn|function)\s*&?\s*\()/gi, function(whole, before, head, at) {
        var found = ImportPhpClosureAt(text, at + before.length);
        return found ? before + head.replace(/[\s\S]/g, "\u0001") : whole;
    });
    for (var at = top.indexOf("\u0001"); at >= 0; at = top.indexOf("\u0001", at)) {
        var closure = ImportPhpClosureAt(text, at), end = closure ? closure.end : at + 1;
        top = top.substring(0, at) + new Array(end - at + 1).join(" ") + top.substring(end);
        at = end;
    }
    var unread = 0, first = -1;
    LaravelRunnableCall.lastIndex = 0;
    while ((m = LaravelRunnableCall.exec(top))) {
        var method = m[1] || m[2];
        if (!runs(m))
            continue;
        var start = m.index + (/^[^\\$A-Za-z]/.test(m[0]) ? 1 : 0);
        if (called && first < 0 && start == ImportPhpBlank(text, 0)) {
            first = start;
            // The method's result called or chained on ($this->a()->b(), $this->a(...)()).
            var close = method ? ImportPhpClosing(text, m.index + m[0].length - 1) : -1;
            if (close > 0 && /^\s*(?:->|\(|::)/.test(text.substring(close)))
                ++unread;
            continue;
        }
        ++unread;
    }
    if (unread > 0)
        LaravelMigrationWarning(context, statement, (called ? "left out the calls after the first of a statement of a form not read (" :
                                                     "left out a statement of a form not read, which calls a method of the migration or changes the schema (") +
                                                    statement.replace(/\s+/g, " ") + ")");
}

// The text on the right of the assignment a statement makes to a variable or to a property of the
// migration's (`$x = ...`, `$this->p = ...`, `$x ??= ...` where $x is not known or is null), else
// null.
function LaravelAssignedText(context, statement) {
    var fallback = /^\$(\w+)\s*\?\?=\s*([\s\S]*)$/.exec(statement);
    if (fallback) {
        var held = context.values["$" + fallback[1]];
        return held && held.kind != "null" ? null : fallback[2];
    }
    var assigned = /^\$(?:this\s*->\s*)?\w+\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
    return assigned ? assigned[1] : null;
}

// Whether TEXT, the statement or the right side of its assignment (`right`), is a call the
// migration runs: a Schema call, a raw statement, a call on Schema::connection(), of the
// migration's or its parent's method or of a helper object's; it is run (told at the statement's
// place). A Schema::connection() that only the right side holds calls nothing yet.
function LaravelMigrationCallIn(context, statement, text, right) {
    var schema = LaravelSchemaCallHead.exec(text);
    if (schema) {
        LaravelSchemaCall(context, LaravelSchemaMethod(schema[1]), text.substring(schema[0].length), statement);
        return true;
    }
    var raw = LaravelRawCallOf(text);
    if (raw) {
        // As Schema::connection(): another connection's statement is left out, told unless it
        // changes nothing.
        if (raw.on && !LaravelOnDefaultConnection(context, raw.on)) {
            if (!LaravelRawReadsOnly(context, raw.rest))
                LaravelMigrationWarning(context, statement, "left out a raw SQL statement on DB::connection(), which changes another database");
        } else
            LaravelRawStatement(context, statement, raw.rest);
        return true;
    }
    var connection = LaravelSchemaConnectionHead.exec(text);
    if (connection) {
        // The default connection's schema is the one the migrations build; another's is left out.
        var reader = new ImportPhpReader(text.substring(connection[0].length)), on = null, call = null;
        try {
            var connectionArgs = reader.arguments();
            call = reader.take(LaravelConnectionCallHead);
            if (call && LaravelOnDefaultConnection(context, connectionArgs))
                on = LaravelSchemaMethod(call[1]);
        } catch (e) {
        }
        if (on)
            LaravelSchemaCall(context, on, reader.rest(), statement);
        else if (call || !right)
            LaravelMigrationWarning(context, statement, "left out a Schema::connection() call, which changes another database");
        else
            return false;
        return true;
    }
    // The DB facade's schema builder, the default connection's (DB::getSchemaBuilder()->create(...)).
    var built = LaravelFacadeSchemaBuilderHead.exec(text);
    if (built) {
        LaravelSchemaCall(context, LaravelSchemaMethod(built[1]), text.substring(built[0].length), statement);
        return true;
    }
    // A connection's schema builder (DB::connection()->getSchemaBuilder()->create(...)), as on
    // Schema::connection().
    var connected = new RegExp("^" + LaravelFacade("DB") + "\\s*::\\s*connection\\s*\\(", "i").exec(text);
    if (connected) {
        var on = new ImportPhpReader(text.substring(connected[0].length)), onArgs = null, builderCall = null;
        try {
            onArgs = on.arguments();
            builderCall = on.take(/^->\s*getSchemaBuilder\s*\(\s*\)\s*->\s*(\w+)\s*\(/i);
        } catch (e) {
        }
        if (builderCall && LaravelSchemaMethods.indexOf(LaravelSchemaMethod(builderCall[1])) >= 0) {
            if (LaravelOnDefaultConnection(context, onArgs))
                LaravelSchemaCall(context, LaravelSchemaMethod(builderCall[1]), on.rest(), statement);
            else
                LaravelMigrationWarning(context, statement, "left out a Schema::connection() call, which changes another database");
            return true;
        }
    }
    if (LaravelHeldConnectionCall(context, statement, text))
        return true;
    return LaravelOwnCall(context, statement, text) || LaravelParentCall(context, statement, text) ||
           LaravelHelperCall(context, statement, text);
}

// A call on a connection or schema builder a variable holds ($db = DB::connection('x'), $schema =
// Schema::connection('x'), LaravelConnectionObject): a raw statement ($db->statement(...)) or a
// Schema method ($schema->create(...)), run where it is the default connection's, else left out
// and told as on Schema::connection() and DB::connection(); false for any other text.
function LaravelHeldConnectionCall(context, statement, text) {
    // A variable's, or a property of the migration's ($this->db->statement(...)).
    var call = /^\$((?:this\s*->\s*)?\w+)\s*->\s*(\w+)\s*\(/.exec(text);
    var name = call ? "$" + call[1].replace(/\s+/g, "") : null;
    var held = call && context.values && ImportHas(context.values, name) ? context.values[name] : null;
    if (!held)
        return false;
    var rest = text.substring(call[0].length);
    // A held connection's schema builder called on ($db->getSchemaBuilder()->create(...)).
    var builder = (held.connection || held.otherConnection) && /^getSchemaBuilder$/i.test(call[2]) ? /^\s*\)\s*->\s*(\w+)\s*\(/.exec(rest) : null;
    if (builder) {
        held = { "schemaBuilder": held.connection ? "default" : "other" };
        call = [call[0], call[1], builder[1]];
        rest = rest.substring(builder[0].length);
    }
    if ((held.connection || held.otherConnection) && /^(?:statement|unprepared)$/i.test(call[2])) {
        if (held.connection)
            LaravelRawStatement(context, statement, rest);
        else if (!LaravelRawReadsOnly(context, rest))
            LaravelMigrationWarning(context, statement, "left out a raw SQL statement on DB::connection(), which changes another database");
        return true;
    }
    var method = held.schemaBuilder ? LaravelSchemaMethod(call[2]) : null;
    if (!method || LaravelSchemaMethods.indexOf(method) < 0)
        return false;
    if (held.schemaBuilder == "default")
        LaravelSchemaCall(context, method, rest, statement);
    else
        LaravelMigrationWarning(context, statement, "left out a Schema::connection() call, which changes another database");
    return true;
}

// Reads a closure's body (`read`) with the values it sees as PHP binds them: the migration's
// properties ($this->x), the variables its `use` names, all the variables of the function around it
// for an arrow function (by value), none of the others, and not those its parameters hide; after
// it, what it wrote to the properties and to the variables it takes by reference (`use (&$x)`)
// holds for the function around it.
function LaravelInClosure(context, closure, read) {
    var outer = context.values, seen = LaravelClosureBinding(outer, closure);
    context.values = seen;
    try {
        return read();
    } finally {
        context.values = outer;
        for (var set in seen)
            if (ImportHas(seen, set) && set.indexOf("$this->") == 0)
                outer[set] = seen[set];
        (closure.references || []).forEach(function(name) {
            if (ImportHas(seen, "$" + name))
                outer["$" + name] = seen["$" + name];
            else
                delete outer["$" + name];
        });
    }
}

// The values a closure sees (LaravelInClosure): the migration's properties and the variables it
// takes by reference as they are now, the others as `closure.bound` holds them where it was made
// (LaravelHeldClosure), else as they are now; its parameters hide the variables of their names.
function LaravelClosureBinding(outer, closure) {
    var seen = ImportMap(), bound = closure.bound || outer, references = closure.references || [];
    for (var key in outer)
        if (ImportHas(outer, key) && (key.indexOf("$this->") == 0 || (closure.bound && references.indexOf(key.substring(1)) >= 0)))
            seen[key] = outer[key];
    for (key in bound)
        if (ImportHas(bound, key) && key.indexOf("$this->") != 0 && (closure.arrow || closure.uses.indexOf(key.substring(1)) >= 0) &&
            !(closure.bound && references.indexOf(key.substring(1)) >= 0))
            seen[key] = bound[key];
    for (var p = 0; p < closure.parameters.length; ++p)
        delete seen["$" + closure.parameters[p]];
    return seen;
}

// A closure's value as an assignment holds it: with the values it binds by value where it is made.
function LaravelHeldClosure(context, value) {
    var closure = value && value.kind == "other" && !value.bound ? ImportPhpClosure(value.value) : null;
    if (!closure)
        return value;
    var bound = LaravelClosureBinding(context.values, closure);
    for (var key in bound)
        if (ImportHas(bound, key) && key.indexOf("$this->") == 0)
            delete bound[key];
    return { "kind": "other", "value": value.value, "bound": bound };
}

// The defaults of a closure's parameters from the one at `given` on, which the call passes no argument
// for (`function (Blueprint $table, $name = 'x')`), into the values its body sees: a constant
// expression, read as the migration's values are (`self::NAME`, `'a' . 'b'`).
function LaravelClosureDefaults(context, closure, given) {
    for (var p = given; p < closure.parameters.length; ++p) {
        var name = closure.parameters[p];
        var fallback = closure.defaults && ImportHas(closure.defaults, name) ? LaravelMigrationValue(context, closure.defaults[name]) : null;
        if (fallback && fallback.kind != "other")
            context.values["$" + name] = fallback;
    }
}

// The closure a variable holds, with the values it bound where it was made; null for any other value.
function LaravelClosureOf(value) {
    var closure = value && value.kind == "other" ? ImportPhpClosure(value.value) : null;
    if (closure && value.bound)
        closure.bound = value.bound;
    return closure;
}

// An item of a list spread into a call: its value, a string key naming the parameter it binds.
function LaravelSpreadItem(item) {
    var value = item.value;
    if (!item.key || item.key.kind != "string")
        return value;
    var named = { "parameter": item.key.value };
    for (var k in value)
        if (ImportHas(value, k) && k != "parameter")
            named[k] = value[k];
    return named;
}

// A call's arguments with those spread from a list known here (`...$args`) as its items, a string
// key naming the parameter; a list not known stays as written.
function LaravelSpreadArguments(context, args) {
    if (!args.some(function(arg) { return arg && arg.kind == "other" && /^\s*\.\.\./.test(arg.value); }))
        return args;
    var out = [];
    args.forEach(function(arg) {
        var spread = arg && arg.kind == "other" ? /^\s*\.\.\.([\s\S]*)$/.exec(arg.value) : null;
        var list = spread ? LaravelMigrationValue(context, ImportPhpValue(spread[1])) : null;
        if (!list || list.kind != "array") {
            out.push(arg);
            return;
        }
        list.items.forEach(function(item) {
            out.push(LaravelSpreadItem(item));
        });
    });
    return out;
}

// A call of a closure a variable holds ($make('a')): its body runs with the arguments known here
// bound to its parameters (positional ones), as PHP runs it where it is called; calls nested deeper
// than 32 are left out, told. False for any other text.
var LaravelHeldClosureDepth = 0;
var LaravelOwnCallable = /^\s*((?:\$this\s*->\s*|(?:self|static)\s*::\s*)\w+)\s*\(\s*\.\.\.\s*\)\s*$/i;
function LaravelHeldClosureCall(context, statement, text, visit) {
    // call_user_func($f, ...), call_user_func_array($f, $list) and $f->__invoke(...) call it too.
    var indirect = /^\\?call_user_func(_array)?\s*\(\s*\$(\w+)\s*(,|\))/i.exec(text) || /^\$(\w+)\s*->\s*__invoke\s*\(/i.exec(text);
    if (indirect && indirect.length == 4) {
        var after = text.substring(indirect[0].length);
        text = "$" + indirect[2] + "(" + (indirect[3] == ")" ? ")" + after : (indirect[1] ? "..." : "") + after);
    } else if (indirect) {
        text = "$" + indirect[1] + "(" + text.substring(indirect[0].length);
    }
    var call = /^\$(\w+)\s*\(/.exec(text);
    var value = call && context.values && ImportHas(context.values, "$" + call[1]) ? context.values["$" + call[1]] : null;
    var closure = LaravelClosureOf(value);
    // A first-class callable of the migration's method ($f = $this->make(...)) runs the method.
    var callable = !closure && value && value.kind == "other" && typeof value.value == "string" ? LaravelOwnCallable.exec(value.value) : null;
    if (callable)
        return LaravelOwnCall(context, statement, callable[1] + text.substring(call[0].length - 1));
    if (!closure)
        return false;
    var reader = new ImportPhpReader(text.substring(call[0].length)), args = null;
    try {
        args = reader.arguments();
    } catch (e) {
    }
    reader.skip();
    if (!args || reader.position < reader.text.length)
        return false;
    if (LaravelHeldClosureDepth >= 32) {
        LaravelMigrationWarning(context, statement, "left out the call of the closure $" + call[1] + ", which calls closures more than 32 deep");
        return true;
    }
    var given = LaravelSpreadArguments(context, args).map(function(arg) { return LaravelMigrationValue(context, arg); });
    ++LaravelHeldClosureDepth;
    try {
        LaravelInClosure(context, closure, function() {
            for (var p = 0; p < closure.parameters.length && p < given.length; ++p)
                if (given[p].parameter === undefined && given[p].kind != "other")
                    context.values["$" + closure.parameters[p]] = given[p];
            LaravelClosureDefaults(context, closure, given.length);
            LaravelMigrationStatements(context, closure.arrow ? closure.body + ";" : closure.body, visit);
        });
    } finally {
        --LaravelHeldClosureDepth;
    }
    return true;
}

// Reads the assignment a statement makes into the context's values, for the statements after it:
// `$x = value` keeps a literal, a closure, a table name, the default connection or a helper object
// (forgetting $x for any other value); `$x ??= value` assigns where $x is not known or is null;
// `$x .= text` joins the texts where both are known; `[$a, 'k' => $b] = list` (or `list(...)`)
// binds each variable to the item of a list known here; `$x[] = item` and `$x['k'] = item` change
// a list known here; `$this->p = value` sets the migration's property, as its constructor does
// (kept for the caller of the method too). Any other change of a variable (`+=`, `$x++`, an item
// of a key not read) forgets it. Returns { name, text, helper } for `$x = text`, else null.
function LaravelAssign(context, statement) {
    var values = context.values;
    var fallback = /^\$(\w+)\s*\?\?=\s*([\s\S]*)$/.exec(statement), assigned = statement;
    if (fallback) {
        var held = values["$" + fallback[1]];
        if (held && held.kind != "null")
            return null;
        assigned = "$" + fallback[1] + " = " + fallback[2];
    }
    var assignment = /^\$(\w+)\s*=(?![=>])\s*([\s\S]*)$/.exec(assigned);
    if (assignment) {
        var helper = LaravelHelperObject(context, assignment[2]);
        var value = helper || LaravelHeldClosure(context, LaravelMigrationValue(context, ImportPhpValue(assignment[2])));
        if (helper || value.kind != "other" || value.schemaTable || value.connection || value.otherConnection || value.schemaBuilder ||
            ImportPhpClosure(value.value) || LaravelDefaultConnectionName.test(value.value) || LaravelOwnCallable.test(value.value))
            values["$" + assignment[1]] = value;
        else
            delete values["$" + assignment[1]];
        return { "name": assignment[1], "text": assignment[2], "helper": helper };
    }
    var property = /^\$this\s*->\s*(\w+)\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
    if (property) {
        values["$this->" + property[1]] = LaravelHelperObject(context, property[2]) ||
                                          LaravelHeldClosure(context, LaravelMigrationValue(context, ImportPhpValue(property[2])));
        return null;
    }
    var joined = /^\$(\w+)\s*\.=\s*([\s\S]*)$/.exec(statement);
    if (joined) {
        var before = ImportHas(values, "$" + joined[1]) ? values["$" + joined[1]] : null;
        var added = LaravelMigrationValue(context, ImportPhpValue(joined[2]));
        if (before && (before.kind == "string" || before.kind == "number") && (added.kind == "string" || added.kind == "number"))
            values["$" + joined[1]] = { "kind": "string", "value": LaravelStringOf(before) + LaravelStringOf(added) };
        else
            delete values["$" + joined[1]];
        return null;
    }
    var item = /^\$(\w+)\s*\[([^\[\]]*)\]\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
    if (item) {
        var list = ImportHas(values, "$" + item[1]) ? values["$" + item[1]] : null;
        var key = /^\s*$/.test(item[2]) ? null : LaravelMigrationValue(context, ImportPhpValue(item[2]));
        if (!list || list.kind != "array" || (key && key.kind != "string" && key.kind != "number")) {
            delete values["$" + item[1]];
            return null;
        }
        var items = list.items.slice(), entry = { "key": key, "value": LaravelMigrationValue(context, ImportPhpValue(item[3])) };
        var at = -1;
        for (var i = 0; key && i < items.length && at < 0; ++i)
            if ((items[i].key ? ImportPhpText(items[i].key, "") : String(i)) == String(key.value))
                at = i;
        if (at >= 0)
            items[at] = { "key": items[at].key, "value": entry.value };
        else
            items.push(entry);
        values["$" + item[1]] = { "kind": "array", "items": items };
        return null;
    }
    var open = /^(?:list\s*\(|\[)/i.exec(statement);
    var close = open ? ImportPhpClosing(statement, open[0].length - 1) : -1;
    var unpacked = close > 0 ? /^\s*=(?![=>])\s*([\s\S]*)$/.exec(statement.substring(close)) : null;
    if (unpacked) {
        var source = LaravelArgumentValue(context, LaravelMigrationValue(context, ImportPhpValue(unpacked[1])));
        var targets = ImportPhpSplit(statement.substring(open[0].length, close - 1), ",");
        for (var t = 0; t < targets.length; ++t) {
            var target = /^\s*(?:([\s\S]*?)\s*=>\s*)?\$(\w+)\s*$/.exec(targets[t]);
            if (!target) {
                // A nested list: its variables are not read.
                (targets[t].match(/\$\w+/g) || []).forEach(function(name) { delete values[name]; });
                continue;
            }
            var at = target[1] !== undefined ? ImportPhpText(LaravelMigrationValue(context, ImportPhpValue(target[1])), "\u0000") : String(t);
            var found = null;
            for (var i = 0; source.kind == "array" && i < source.items.length && !found; ++i)
                if ((source.items[i].key ? ImportPhpText(source.items[i].key, "") : String(i)) == at)
                    found = source.items[i].value;
            if (found && found.kind != "other")
                values["$" + target[2]] = found;
            else
                delete values["$" + target[2]];
        }
        return null;
    }
    // Any other change of a variable: its value is no longer known.
    var changed = /^\$(\w+)(?:\s*\[[^\]]*\])*\s*(?:(?:\*\*|<<|>>|[-+*\/%&|^.]|\?\?)?=(?![=>])|\+\+|--)|^(?:\+\+|--)\s*\$(\w+)/.exec(statement);
    if (changed)
        delete values["$" + (changed[1] || changed[2])];
    return null;
}

// The method of the migration's class (or a project class it extends) by name, or null.
function LaravelMigrationMethod(context, name) {
    var declaring = LaravelMethodDeclaring(context, context.cls, name);
    return declaring ? declaring.methods[ImportFoldAscii(name)] : null;
}

// The class that declares the method of the name, from CLS up its project parents; null for none.
function LaravelMethodDeclaring(context, cls, name) {
    var classes = context.migration.classes || ImportMap();
    for (var depth = 0; cls && depth < 16; cls = classes[cls.parent], ++depth)
        if (cls.methods[ImportFoldAscii(name)])
            return cls;
    return null;
}

// A call of the parent's method (`parent::make($table)`, outside a constructor) in a method of the
// migration or of a helper object: the method found from the parent of the class that declares the
// method running, a project class, run as `$this->make($table)` runs, $this the same object; false
// for any other statement.
// A call of the migration's own method that TEXT starts with ($this->m(), static::m(), self::m()):
// self:: runs the method as seen from the class it is written in (the one declaring the method
// running), as PHP binds it, not the migration's override; false for any other text.
function LaravelOwnCall(context, statement, text) {
    var own = /^(?:\$this\s*->\s*|(self|static)\s*::\s*|\\?([A-Za-z_][\w\\]*)\s*::\s*)(\w+)\s*\(/i.exec(text);
    if (!own)
        return false;
    var from = null;
    if (own[2]) {
        // The class's own name, or a project parent's (`CreateUsersTable::setup()`): that class's
        // method, as self:: written in it calls it.
        var named = LaravelClassInLineage(context, own[2]);
        if (!named)
            return false;
        from = named !== context.cls ? named : null;
    } else if (own[1] && own[1].toLowerCase() == "self" && context.declaring && context.declaring !== context.cls &&
        LaravelMethodDeclaring(context, context.declaring, own[3]) !== LaravelMethodDeclaring(context, context.cls, own[3]))
        from = context.declaring;
    return LaravelMigrationCall(context, own[3], text.substring(own[0].length), statement, null, null, from);
}

// The class of the running one's lineage (it and its project parents) that a name written in the
// code names (its short or full name, in any letter case, as PHP finds classes); null for none.
function LaravelClassInLineage(context, name) {
    var wanted = name.replace(/^\\/, "").toLowerCase(), classes = context.migration.classes || ImportMap();
    for (var cls = context.cls, depth = 0; cls && depth < 16; cls = classes[cls.parent], ++depth)
        if ((cls.name && cls.name.toLowerCase() == wanted) || (cls.fullName && cls.fullName.toLowerCase() == wanted))
            return cls;
    return null;
}

// The call of a method of the migration's or of its parent's that a text starts with.
var LaravelOwnCallHead = /^(?:\$this\s*->\s*|(?:self|static|parent)\s*::\s*)\w+\s*\(/i;

// The calls a returned value is read for: a method of the migration's or its parent's, a helper
// object's (held or made for the call), a Schema call or a raw statement.
var LaravelReturnedCallHead = new RegExp("^(?:(?:\\$this\\s*->\\s*|(?:self|static|parent)\\s*::\\s*)\\w+\\s*\\(|" +
                                         "\\$(?:this\\s*->\\s*)?\\w+\\s*->\\s*\\w+\\s*\\(|\\(\\s*new\\b|" +
                                         LaravelFacade("(?:Schema|DB)") + "\\s*::)", "i");

function LaravelParentCall(context, statement, text) {
    text = text || statement;
    var call = /^parent\s*::\s*(\w+)\s*\(/i.exec(text);
    if (!call || call[1].toLowerCase() == "__construct" || !context.declaring || !context.migration)
        return false;
    var parent = (context.migration.classes || ImportMap())[context.declaring.parent];
    return !!parent && LaravelMigrationCall(context, call[1], text.substring(call[0].length), statement, null, null, parent);
}

// The parameters of a method's head: [{ name, fallback }].
function LaravelParameters(head) {
    var open = head.indexOf("(");
    var list = open < 0 ? "" : head.substring(open + 1, head.lastIndexOf(")") > open ? head.lastIndexOf(")") : head.length);
    var parts = ImportPhpSplit(list, ","), found = [];
    for (var p = 0; p < parts.length; ++p) {
        var m = /\$(\w+)\s*(?:=\s*([\s\S]*))?$/.exec(parts[p]);
        if (m)
            found.push({ "name": m[1], "fallback": m[2] !== undefined ? ImportPhpValue(m[2]) : null });
    }
    return found;
}

// Runs the migration's method with the call's arguments bound to its parameters (literals, and the
// caller's values); false when the class has no such method. Depth and recursion are bounded.
// `owner`, where given, is another class of the project whose method runs (that of an object the
// migration holds); `from`, where given, the class the method is looked up from (a parent's, for
// parent::), $this staying the caller's.
// The value the last method run returned where it is known here (a literal, a value of its
// variables), else null.
var LaravelCallReturned = null;
function LaravelMigrationCall(context, name, rest, statement, owner, object, from) {
    LaravelCallReturned = null;
    var declaring = LaravelMethodDeclaring(context, from || owner || context.cls, name);
    var method = declaring ? declaring.methods[ImportFoldAscii(name)] : null;
    if (!method)
        return false;
    // A first-class callable ($this->make(...)) makes a Closure of the method: nothing runs.
    if (/^\s*\.\.\.\s*\)/.test(rest))
        return true;
    var called = (owner ? owner.fullName + "::" : "") + method.name + (from ? "@" + declaring.fullName : "");
    // A method that calls itself, or calls nested deeper than 16, runs no further: told.
    if (context.calls.indexOf(called) >= 0 || context.calls.length >= 16) {
        LaravelMigrationWarning(context, statement, "left out the call of " + method.name + "(), " +
                                (context.calls.indexOf(called) >= 0 ? "which is running already (a recursion is not run again)"
                                                                    : "which would run more than 16 method calls deep"));
        return true;
    }
    if (!LaravelUncountedPass(context) && !LaravelMigrationRun(context, statement)) {
        LaravelBoundLeavesOut(context, method.body, owner || context.cls, 1, method);
        return true;
    }
    var args = LaravelSpreadArguments(context, LaravelArguments(new ImportPhpReader(rest)));
    var file = owner ? owner.source.path : from && declaring.source ? declaring.source.path : context.file;
    var inner = { "tables": context.tables, "migration": context.migration, "file": file, "cls": owner || context.cls,
                  "declaring": declaring, "values": ImportMap(), "calls": context.calls.concat([called]),
                  "anchor": owner || (from && declaring.source) ? ImportPhpDeclaration(file, method.name) || "function " + method.name
                                                                : LaravelMethodAnchor(context.migration, method.name), "blueprint": context.blueprint };
    // The migration's own method sees what the migration holds ($this->optimize); another class's
    // method has a $this of its own.
    var own = owner ? object : context.values;
    if (own)
        for (var key in own)
            if (ImportHas(own, key) && key.indexOf("$this->") == 0)
                inner.values[key] = own[key];
    var parameters = LaravelParameters(method.head);
    var positional = ImportPhpPositional(args, parameters.map(function(p) { return p.name; }));
    var bound = null;
    for (var p = 0; p < parameters.length; ++p) {
        // A parameter the call passes nothing for takes its default, a constant expression
        // (`$t = self::TABLE`, `'a' . 'b'`) read in the method's class.
        var given = positional[p] !== undefined ? LaravelMigrationValue(context, positional[p])
                  : parameters[p].fallback ? LaravelMigrationValue(inner, parameters[p].fallback) : null;
        if (given && given.kind == "other" && context.blueprint && given.value.replace(/\s+/g, "") == "$" + context.blueprint.variable)
            bound = { "table": context.blueprint.table, "variable": parameters[p].name };
        else if (given && given.kind == "other" && !owner && context.cls === context.migration.cls && given.value.replace(/\s+/g, "") == "$this")
            // The migration itself (`self::setup($this)`): its methods run on the parameter as on $this.
            inner.values["$" + parameters[p].name] = { "kind": "other", "value": "$this", "migration": true };
        else if (given)
            inner.values["$" + parameters[p].name] = given;
    }
    var returned = null;
    if (bound)
        LaravelBlueprintStatements(inner, bound.table, bound.variable, method.body);
    else if (LaravelMigrationBody(inner, method.body) === false && ImportPhpEndedBy && ImportPhpEndedBy.kind == "return" && ImportPhpEndedBy.text)
        returned = LaravelMigrationValue(inner, ImportPhpValue(ImportPhpEndedBy.text));
    // What the method set on $this holds for its caller after the call (the held object's own).
    if (own)
        for (var set in inner.values)
            if (ImportHas(inner.values, set) && set.indexOf("$this->") == 0)
                own[set] = inner.values[set];
    LaravelCallReturned = returned && returned.kind != "other" ? returned : null;
    return true;
}

// An object of a project class made by `new Helper(...)`, its properties set by its constructor
// (its arguments bound to the parameters, promoted ones among them, and `$this->x = ...` read as
// the migration's constructor is): { kind: "other", value, helper: { owner, values } }; null for
// any other text, an object of a class not read among them (a package's, under vendor/, whose
// calls, a console's output or a date's, seldom touch the schema: they are left out untold).
function LaravelHelperObject(context, text) {
    var trimmed = String(text).replace(/^\s+|\s+$/g, "");
    var made = /^new\s+([\\\w]+)\s*/i.exec(trimmed);
    if (!made || !context.migration || !context.migration.source)
        return null;
    var rest = trimmed.substring(made[0].length), args = [];
    if (rest.length > 0 && (rest.charAt(0) != "(" || ImportPhpClosing(rest, 0) != rest.length))
        return null;
    var owner = LaravelClassNamed(context.migration.classes || ImportMap(), ImportPhpResolve(context.migration.source, made[1], false));
    if (!owner)
        return null;
    var values = ImportMap();
    // One argument spread from a list the migration holds (new Helper(...$args)): its items.
    var spread = /^\(\s*\.\.\.([\s\S]*)\)$/.exec(rest);
    var list = spread ? LaravelMigrationValue(context, ImportPhpValue(spread[1])) : null;
    if (list && list.kind == "array") {
        args = list.items.map(LaravelSpreadItem);
    } else {
        args = rest.length > 0 ? LaravelArguments(new ImportPhpReader(rest.substring(1))) : [];
    }
    LaravelHelperConstruct(context, owner, owner, args, values, 0);
    return { "kind": "other", "value": trimmed, "helper": { "owner": owner, "values": values } };
}

// The project class of a full name in any letter case, as PHP finds classes: the one of the name
// as written, else the first of the name in other letters. The folded names are kept for the
// class map last asked of, which the sources' reading fills before any migration runs.
var LaravelFoldedClasses = { "classes": null, "byName": null };
function LaravelClassNamed(classes, name) {
    if (ImportHas(classes, name))
        return classes[name];
    if (LaravelFoldedClasses.classes !== classes) {
        var byName = ImportMap(), names = [];
        for (var key in classes)
            if (ImportHas(classes, key))
                names.push(key);
        for (var n = names.length - 1; n >= 0; --n)
            byName[ImportFoldAscii(names[n])] = classes[names[n]];
        LaravelFoldedClasses = { "classes": classes, "byName": byName };
    }
    var folded = ImportFoldAscii(name);
    return ImportHas(LaravelFoldedClasses.byName, folded) ? LaravelFoldedClasses.byName[folded] : null;
}

// Runs the constructor of the object of class OWNER found from class CLS up with ARGS (read in
// CONTEXT) into VALUES, the object's properties: its parameters bound (promoted ones set), then
// its `$this->x = ...`, its parent's constructor (`parent::__construct(...)`) and its own methods
// (`$this->init(...)`), in their order; nested at most 16 deep.
function LaravelHelperConstruct(context, owner, cls, args, values, depth) {
    var classes = context.migration.classes || ImportMap(), constructor = null, declaring = cls;
    for (var d = 0; declaring && d < 16 && !constructor; ++d) {
        constructor = declaring.methods[ImportFoldAscii("__construct")] || null;
        if (!constructor)
            declaring = classes[declaring.parent];
    }
    if (!constructor || depth >= 16)
        return;
    var parameters = LaravelParameters(constructor.head);
    var positional = ImportPhpPositional(args, parameters.map(function(p) { return p.name; }));
    var inner = { "tables": context.tables, "migration": context.migration, "file": (declaring.source || owner.source).path,
                  "cls": owner, "values": ImportMap(), "calls": (context.calls || []).concat([owner.fullName + "::__construct"]) };
    var promoted = LaravelPromotedParameters(constructor.head);
    for (var p = 0; p < parameters.length; ++p) {
        // A parameter the call passes nothing for takes its default, a constant expression
        // (`$t = self::TABLE`, `'a' . 'b'`) read in the method's class.
        var given = positional[p] !== undefined ? LaravelMigrationValue(context, positional[p])
                  : parameters[p].fallback ? LaravelMigrationValue(inner, parameters[p].fallback) : null;
        if (!given)
            continue;
        inner.values["$" + parameters[p].name] = given;
        if (promoted.indexOf(parameters[p].name) >= 0)
            values["$this->" + parameters[p].name] = given;
    }
    ImportPhpWalk(ImportPhpWithoutComments(constructor.body), function() { return null; }, function(statement) {
        var assigned = /^\$this\s*->\s*(\w+)\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
        var parent = /^parent\s*::\s*__construct\s*\(/i.exec(statement);
        var own = /^\$this\s*->\s*(\w+)\s*\(/.exec(statement);
        if (assigned) {
            values["$this->" + assigned[1]] = LaravelMigrationValue(inner, ImportPhpValue(assigned[2]));
        } else if (parent && classes[declaring.parent]) {
            var passed;
            try {
                passed = LaravelArguments(new ImportPhpReader(statement.substring(parent[0].length)));
            } catch (e) {
                passed = [];
            }
            LaravelHelperConstruct(inner, owner, classes[declaring.parent], passed, values, depth + 1);
        } else if (own) {
            LaravelMigrationCall(inner, own[1], statement.substring(own[0].length), statement, owner, values);
        } else {
            // A Schema call or raw statement runs (also on the right of an assignment, whose value is
            // then held: `$db = Schema::connection(null)->getConnection()`); another statement that
            // may change the schema is told.
            var right = LaravelAssignedText(inner, statement);
            var ran = LaravelMigrationCallIn(inner, statement, right !== null ? right : statement, right !== null);
            if (right !== null)
                LaravelAssign(inner, statement);
            else if (!ran && LaravelMayChangeSchema(inner, statement))
                LaravelMigrationWarning(inner, statement, "left out a statement of the constructor of " + owner.fullName +
                                        " that may change the schema (" + statement.replace(/\s+/g, " ").substring(0, 80) + ")");
        }
    });
}

// The names of a constructor's promoted parameters (public, protected, private or readonly).
function LaravelPromotedParameters(head) {
    var open = head.indexOf("(");
    var list = open < 0 ? "" : head.substring(open + 1, head.lastIndexOf(")") > open ? head.lastIndexOf(")") : head.length);
    return ImportPhpSplit(list, ",").map(function(part) {
        var m = /^\s*(?:#\[[\s\S]*?\]\s*)*(?:public|protected|private|readonly)\b[^$]*\$(\w+)/i.exec(part);
        return m ? m[1] : null;
    }).filter(function(name) { return name !== null; });
}

// A call of a method of an object of a project class the migration holds in a property
// (`$this->optimize->dropIndexIfExists($table, 'name')`, the constructor having set `$this->optimize
// = new OptimizeTables()`) that TEXT (the statement, or the right side of its assignment) starts
// with: that method run as the migration's own are; false for any other text.
function LaravelHelperCall(context, statement, text) {
    text = text || statement;
    var held = null, call = /^\$(this\s*->\s*)?(\w+)\s*->\s*(\w+)\s*\(/.exec(text);
    if (call) {
        var key = call[1] ? "$this->" + call[2] : "$" + call[2];
        held = context.values && ImportHas(context.values, key) ? context.values[key] : null;
    } else if (/^\(\s*new\b/i.test(text)) {
        // An object made for the call alone: (new TableMaker('x'))->create().
        var close = ImportPhpClosing(text, 0);
        call = close > 0 ? /^\s*->\s*(\w+)\s*\(/.exec(text.substring(close)) : null;
        if (call) {
            held = LaravelHelperObject(context, text.substring(1, close - 1));
            call = [text.substring(0, close) + call[0], null, null, call[1]];
        }
    }
    if (!held)
        return false;
    // A variable holding the migration ($m of `self::setup($this)`): its own method.
    if (held.migration && context.cls === context.migration.cls)
        return LaravelMigrationCall(context, call[3], text.substring(call[0].length), statement, null, null, null);
    var object = held.helper || null;
    if (!object || !LaravelMigrationCall(context, call[3], text.substring(call[0].length), statement, object.owner, object.values))
        return false;
    // Calls chained on the result (`$m->also('a')->also('b')`) run on the object where the method
    // returns it (`return $this;`); another chained call of the class's is told.
    var at = ImportPhpClosing(text, call[0].length - 1), name = call[3], next;
    while (at > 0 && (next = /^\s*->\s*(\w+)\s*\(/.exec(text.substring(at)))) {
        var declaring = LaravelMethodDeclaring(context, object.owner, name);
        var method = declaring ? declaring.methods[ImportFoldAscii(name)] : null;
        var returns = method ? ImportPhpWithoutComments(method.body).match(/\breturn\b[^;]*;/gi) || [] : [];
        var self = returns.length > 0 && returns.every(function(r) { return /^return\s+\$this\s*;$/i.test(r); });
        if (!self) {
            if (LaravelMethodDeclaring(context, object.owner, next[1]))
                LaravelMigrationWarning(context, statement, "left out the call " + next[1] + "() chained on the result of " + name +
                                        "(), which does not return its object (" + statement.replace(/\s+/g, " ") + ")");
            break;
        }
        var start = at + next[0].length;
        LaravelMigrationCall(context, next[1], text.substring(start), statement, object.owner, object.values);
        name = next[1];
        at = ImportPhpClosing(text, start - 1);
    }
    return true;
}

// A table that Doctrine DBAL's schema manager reads (`$connection->getDoctrineSchemaManager()
// ->listTableDetails($connection->getTablePrefix() . 'items')`, also introspectTable): the
// expression, marked with the table whose hasIndex() and hasColumn() the schema built so far
// decides; null for any other text. The connection's table prefix is none, Laravel's default.
function LaravelSchemaManagerTable(context, text) {
    var call = /(?:getDoctrineSchemaManager|createSchemaManager)\s*\(\s*\)\s*->\s*(?:listTableDetails|introspectTable)\s*\(/.exec(text);
    if (!call || ImportPhpClosing(text, call.index + call[0].length - 1) != text.length)
        return null;
    var argument = text.substring(call.index + call[0].length, text.length - 1).replace(
        /^\s*(?:\$\w+|(?:DB|Schema)\s*::\s*getConnection\s*\(\s*\)|DB\s*::\s*connection\s*\([^()]*\))\s*->\s*getTablePrefix\s*\(\s*\)\s*\.|^\s*DB\s*::\s*getTablePrefix\s*\(\s*\)\s*\./, "");
    var name = LaravelMigrationValue(context, ImportPhpValue(argument));
    return name && name.kind == "string" ? { "kind": "other", "value": text, "schemaTable": name.value } : null;
}

// The operands of a text's `??` operators outside brackets, strings and comments: one where it has
// none, or where a conditional operator stands beside them outside brackets (`a ? b : c ?? d`).
function LaravelCoalesceOperands(text) {
    var operands = [], begin = 0, ternary = false;
    ImportPhpScan(text, 0, function(c, i, depth) {
        if (depth != 0 || c != "?")
            return false;
        if (text.charAt(i + 1) == "?" && text.charAt(i + 2) != "=") {
            operands.push(text.substring(begin, i));
            begin = i + 2;
        } else if (text.charAt(i - 1) != "?" && text.charAt(i + 1) != "?" && text.charAt(i + 1) != "-" && text.charAt(i + 1) != ">")
            ternary = true;
        return false;
    });
    operands.push(text.substring(begin));
    return ternary ? [text] : operands;
}

// A value with the migration's variables, constants (self::X, static::X) and properties ($this->x,
// also one item of an array: $this->x['key']) put in; anything else stays as it is.
function LaravelMigrationValue(context, value) {
    if (value && value.interpolated)
        return LaravelInterpolated(context, value);
    // A list's items are read as the statement's values are ([$p . '_a', "{$p}_b"]).
    if (value && value.kind == "array")
        return LaravelArgumentValue(context, value);
    if (!value || value.kind != "other")
        return value;
    var text = value.value.replace(/^\s+|\s+$/g, "");
    // The value a nested call of the statement returned (LaravelNestedCalls).
    if (context.called && ImportHas(context.called, text.replace(/\s+/g, "")))
        return context.called[text.replace(/\s+/g, "")];
    // A closure or arrow function stays as it is: `fn () => $c ? 'a' : 'b'` is no conditional
    // expression, nor `fn () => $x ?? 'a'` a fallback.
    if (ImportPhpClosure(text))
        return value;
    // A value in parentheses is the value it holds.
    if (text.charAt(0) == "(" && ImportPhpClosing(text, 0) == text.length)
        return LaravelMigrationValue(context, ImportPhpValue(text.substring(1, text.length - 1)));
    // `a ?? b ?? 'fallback'`: the first operand known and not null, else the last one (a conditional
    // expression around it is read as one).
    var operands = LaravelCoalesceOperands(text);
    if (operands.length > 1) {
        for (var o = 0; o < operands.length - 1; ++o) {
            var operand = LaravelMigrationValue(context, ImportPhpValue(operands[o]));
            if (operand && operand.kind != "other" && operand.kind != "null")
                return operand;
        }
        return LaravelMigrationValue(context, ImportPhpValue(operands[operands.length - 1]));
    }
    var details = LaravelSchemaManagerTable(context, text);
    if (details)
        return details;
    // The driver's name, and the default connection's object, which a variable holds for the
    // statements after it.
    var driver = LaravelDriverName(context, text);
    if (driver !== null)
        return { "kind": "string", "value": driver };
    if (LaravelDefaultConnectionObject(context, text))
        return { "kind": "other", "value": text, "connection": true };
    var object = LaravelConnectionObject(context, text);
    if (object)
        return object;
    // config('key', fallback) (or Config::get): the project's configuration; the fallback where the
    // project's configuration files do not give the key.
    var config = /^\\?(?:config|Config\s*::\s*get)\s*\(/.exec(text);
    if (config) {
        var reader = new ImportPhpReader(text.substring(config[0].length)), args = null;
        try {
            args = reader.arguments();
        } catch (e) {
        }
        reader.skip();
        if (!args || reader.position < reader.text.length || !args[0] || args[0].kind != "string")
            return value;
        var configured = LaravelConfigValue({ "sources": LaravelProjectSources }, args[0].value);
        if (configured)
            return configured.value.kind != "other" ? configured.value : value;
        return args.length > 1 ? LaravelMigrationValue(context, args[1]) : value;
    }
    // `c ? a : b` of literals or arrays: the one its condition gives; the first, with a message,
    // where it is not decided (as an if reads its first branch).
    var chosen = ImportPhpTernaryValue(text, function(condition) {
        return LaravelCondition(context, condition);
    }, function(condition) {
        if (context.file)
            LaravelMigrationWarning(context, condition, "the condition (" + condition.replace(/\s+/g, " ") + ") is not decided: its first value is read");
    });
    if (chosen)
        return chosen;
    // `c ? a : b` whose condition is decided: the value of the branch it gives ($name of a helper's
    // `!is_array($name) ? $name : ...`); not decided, the expression.
    var computed = ImportPhpTernary(text, true);
    var decided = computed ? LaravelCondition(context, computed.condition) : null;
    if (decided !== null)
        return LaravelMigrationValue(context, decided ? computed.then : computed.otherwise);
    // The Blueprint's getTable(): its table's name.
    var blueprintTable = /^\$(\w+)\s*->\s*getTable\s*\(\s*\)$/i.exec(text);
    if (blueprintTable && context.blueprint && context.blueprint.variable == blueprintTable[1])
        return { "kind": "string", "value": context.blueprint.table.name };
    // implode(separator, list) of a list known here.
    var implode = /^\\?(?:implode|join)\s*\(/i.exec(text);
    if (implode) {
        var implodeReader = new ImportPhpReader(text.substring(implode[0].length)), implodeArgs = null;
        try {
            implodeArgs = implodeReader.arguments();
        } catch (e) {
        }
        implodeReader.skip();
        var list = implodeArgs && implodeArgs.length == 2 && implodeReader.position == implodeReader.text.length
                 ? LaravelArgumentValue(context, LaravelMigrationValue(context, implodeArgs[1])) : null;
        var separator = implodeArgs ? LaravelMigrationValue(context, implodeArgs[0]) : null;
        if (list && list.kind == "array" && separator && separator.kind == "string" &&
            list.items.every(function(item) { return item.value.kind == "string" || item.value.kind == "number"; }))
            return { "kind": "string", "value": list.items.map(function(item) { return LaravelStringOf(item.value); }).join(separator.value) };
        return value;
    }
    // `a . b`: the text of parts that are all literals or values known here.
    var parts = ImportPhpConcatenation(text);
    if (parts.length > 1) {
        var joined = "";
        for (var p = 0; p < parts.length; ++p) {
            var part = LaravelMigrationValue(context, ImportPhpValue(parts[p]));
            if (!part || (part.kind != "string" && part.kind != "number"))
                return value;
            joined += LaravelStringOf(part);
        }
        return { "kind": "string", "value": joined };
    }
    var m = /^(\$\w+|(?:self|static|[\\\w]+)\s*::\s*\w+|\$this\s*->\s*\w+)((?:\s*\[[^\]]*\])*)$/i.exec(text);
    if (!m)
        return value;
    var found = null, head = m[1].replace(/\s+/g, "");
    // A variable, or a property the constructor set; else a constant or property's default.
    if (head.charAt(0) == "$")
        found = ImportHas(context.values, head) ? context.values[head] : null;
    if (!found && context.cls && (head.charAt(0) != "$" || head.indexOf("->") >= 0)) {
        var member = head.indexOf("->") >= 0 ? head.substring(head.indexOf("->") + 2) : head.substring(head.indexOf("::") + 2);
        var owner = head.indexOf("::") >= 0 ? head.substring(0, head.indexOf("::")) : "self";
        var named = owner.toLowerCase(); // PHP's keywords and class names in any case
        if ((named == "self" || named == "static" || named == context.cls.name.toLowerCase()) && member.toLowerCase() != "class") {
            var classes = context.migration.classes || ImportMap();
            for (var cls = context.cls, depth = 0; cls && depth < 16 && !found; cls = classes[cls.parent], ++depth) {
                var members = head.indexOf("::") >= 0 ? cls.constants : cls.properties;
                if (members[member] !== undefined) {
                    var assigned = /=\s*([\s\S]*?)\s*;?\s*$/.exec(members[member]);
                    found = assigned ? ImportPhpValue(assigned[1]) : null;
                }
            }
        }
    }
    if (!found)
        return value;
    var keys = m[2].match(/\[[^\]]*\]/g) || [];
    for (var k = 0; k < keys.length && found; ++k) {
        var key = ImportPhpValue(keys[k].substring(1, keys[k].length - 1));
        if (found.kind != "array")
            return value;
        var item = null;
        for (var i = 0; i < found.items.length && !item; ++i) {
            var itemKey = found.items[i].key ? ImportPhpText(found.items[i].key, "") : String(i);
            if (itemKey == ImportPhpText(key, "\u0000"))
                item = found.items[i].value;
        }
        found = item;
    }
    return found || value;
}

// The text PHP makes of a string or number value: a float as PHP writes it ("3.0" is 3, 1e3 1000).
function LaravelStringOf(value) {
    return value.kind == "number" ? String(ImportPhpFloatText(String(value.value))) : String(value.value);
}

// A double-quoted text that puts in values ("{$prefix}_id", "$table", "${name}", "{$this->names['a']}"):
// the text with the values known here put in, else the expression as a computed one.
function LaravelInterpolated(context, value) {
    var written = value.written, text = "", computed = { "kind": "other", "value": "\"" + written + "\"" };
    for (var i = 0; i < written.length;) {
        var c = written.charAt(i), put = null, end = i;
        if (c == "\\") {
            var escaped = written.charAt(i + 1);
            text += /["\\$]/.test(escaped) ? escaped : c + escaped;
            i += 2;
            continue;
        }
        if (c == "{" && written.charAt(i + 1) == "$") {
            end = ImportPhpClosing(written, i);
            put = end < 0 ? null : written.substring(i + 1, end - 1);
        } else if (c == "$" && written.charAt(i + 1) == "{") {
            end = written.indexOf("}", i) + 1;
            put = end <= 0 ? null : "$" + written.substring(i + 2, end - 1);
        } else if (c == "$" && /[A-Za-z_]/.test(written.charAt(i + 1))) {
            var simple = /^\$\w+(?:\[[^\]]*\]|->\w+)?/.exec(written.substring(i));
            put = simple[0];
            end = i + simple[0].length;
        } else {
            text += c;
            ++i;
            continue;
        }
        var known = put === null ? null : LaravelMigrationValue(context, ImportPhpValue(put));
        if (!known || (known.kind != "string" && known.kind != "number"))
            return computed;
        text += LaravelStringOf(known);
        i = end;
    }
    return { "kind": "string", "value": text };
}

// `config('database.default')` (or Config::get) as the migration holds it where the project's
// configuration does not give that key: the default connection.
var LaravelDefaultConnectionName = /^(?:\\?config|\\?Config\s*::\s*get)\s*\(\s*(['"])database\.default\1\s*\)$/;

// Whether a Schema::connection() argument names the default connection: none, null,
// config('database.default'), DB::getDefaultConnection(), the migration's own connection
// ($this->connection or $this->getConnection(): the default unless the class declares another),
// or the name the project's config/database.php gives as its default (env('X', 'name') is read
// as its default name).
function LaravelDefaultConnection(context, argument) {
    if (!argument)
        return true;
    var value = LaravelMigrationValue(context, argument);
    if (!value)
        return false;
    if (value.kind == "other") {
        var text = value.value.replace(/^\s+|\s+$/g, "");
        if (LaravelDefaultConnectionName.test(text) || /^\\?DB\s*::\s*getDefaultConnection\s*\(\s*\)$/i.test(text))
            return true;
        if (/^\$this\s*->\s*(?:connection|getConnection\s*\(\s*\))$/.test(text)) {
            var own = LaravelMigrationValue(context, ImportPhpValue("$this->connection"));
            if (!own || own.kind == "null" || (own.kind == "other" && /^\$this\s*->\s*connection$/.test(own.value)))
                return true;
            value = own;
        } else {
            var env = /^\\?env\s*\(/.exec(text);
            var envValue = env ? LaravelEnvironmentValue(LaravelArguments(new ImportPhpReader(text.substring(env[0].length)))) : null;
            value = envValue ? LaravelMigrationValue(context, envValue) : null;
        }
        if (!value)
            return false;
    }
    if (value.kind == "null")
        return true;
    if (value.kind != "string")
        return false;
    var configured = LaravelConfigValue({ "sources": LaravelProjectSources }, "database.default");
    return !!configured && configured.value.kind == "string" && configured.value.value == value.value;
}

// The raw SQL statements that change nothing the import reads: data statements and statements no
// table reads.
var LaravelSqlChangesNothing = /^(?:insert|update|delete|select|set|begin|commit|start|lock|unlock|analyze|optimize|vacuum|pragma|grant|comment\s+on\s+(?!table\b|column\b))\b/i;

// A raw statement: a plain CREATE TABLE or ALTER TABLE is read; anything else is left out with a
// warning (LaravelSqlChangesNothing gives none).
function LaravelRawStatement(context, statement, rest) {
    var args = LaravelArguments(new ImportPhpReader(rest));
    var sql = LaravelMigrationValue(context, args[0]);
    if (!sql || sql.kind != "string") {
        LaravelMigrationWarning(context, statement, "left out a raw SQL statement whose text is computed");
        return;
    }
    var statements = ImportSqlStatements(sql.value, LaravelSqlDialect());
    for (var i = 0; i < statements.length; ++i) {
        if (LaravelSqlChangesNothing.test(statements[i]))
            continue;
        var shown = statements[i].replace(/\s+/g, " ").substring(0, 80), copied = LaravelSqlCreateCopies(statements[i]);
        LaravelSqlReplaceDropped = false;
        if (LaravelSqlStatement(context.tables, statements[i], null, LaravelStatementPlace(context, statement))) {
            if (LaravelSqlMissingTable !== null)
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") changes the table [" + LaravelSqlMissingTable +
                                        "], which no migration makes (a package's table, perhaps): its changes are left out");
            if (LaravelSqlPendingTable !== null)
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") changes the table [" + LaravelSqlPendingTable +
                                        "] in the closure of its Schema::create(), which Laravel runs before it makes the table: " +
                                        "the statement fails, and the migration with it; its changes are left out");
            if (LaravelSqlRefused)
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") names the column [" + LaravelSqlRefused.column +
                                        "], which its table lacks (" + LaravelSqlRefused.change.replace(/\s+/g, " ") +
                                        "): MySQL refuses it (Unknown column), and its changes are left out");
            if (LaravelSqlUnread.length > 0)
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") changes its table in a way the import " +
                                        "does not read (" + LaravelSqlUnread.join(", ").replace(/\s+/g, " ") + "): that change is left out");
            if (copied == "select")
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") makes its table of the columns it " +
                                        "writes out: the columns its query (" + LaravelSqlQueryWord(statements[i]) + ") adds are left out");
            else if (copied == "names")
                LaravelMigrationWarning(context, statement, "the raw SQL statement (" + shown + ") names the columns of its table, which " +
                                        "its query (" + LaravelSqlQueryWord(statements[i]) + ") gives and types: they are left out");
            continue;
        }
        var replaced = copied && LaravelSqlReplaceDropped ? " (the table it replaces dropped)" : "";
        LaravelMigrationWarning(context, statement, "left out the raw SQL statement (" + shown + "), " +
                                (copied == "like" ? "a table copied from another (LIKE), which the import does not read" + replaced
                                 : copied == "select" ? "a table made of a query (AS " + LaravelSqlQueryWord(statements[i]) + "), which the import does not read" + replaced
                                 : LaravelPostgresSql() && new RegExp(LaravelSqlCreateHead + "\\s+partition\\s+of\\s", "i").test(statements[i])
                                 ? "a partition of a table the migrations do not make"
                                 : "which is no CREATE or ALTER TABLE"));
    }
}

// Whether a text calls a method of the Blueprint or of a column definition held in a variable.
function LaravelChangesBlueprint(blueprint, text) {
    var called = /\$(\w+)\s*->/g, found;
    while ((found = called.exec(text)) !== null)
        if (found[1] == blueprint.variable || (blueprint.held && ImportHas(blueprint.held, "$" + found[1])))
            return true;
    return false;
}

// Whether a statement of a migration may change the schema: a Schema call but its tests and
// readers (hasTable, getColumns) and its switches of the connection's key checks and defaults
// (disableForeignKeyConstraints, as SET FOREIGN_KEY_CHECKS is none), a raw statement (statement,
// unprepared, on the default connection or another) but one of a literal text whose statements each
// change nothing (LaravelSqlChangesNothing, SHOW, EXPLAIN, DESCRIBE); a raw text computed may hold
// anything.
var LaravelRawCall = new RegExp("\\bDB\\s*::\\s*(?:statement|unprepared|connection[\\s\\S]*->\\s*(?:statement|unprepared))\\s*\\(", "i");
function LaravelMayChangeSchema(context, text) {
    var call = /\bSchema\s*::\s*(\w+)/g, found;
    while ((found = call.exec(text)) !== null)
        if (!/^(?:has|get)/i.test(found[1]) &&
                !/^(?:disableForeignKeyConstraints|enableForeignKeyConstraints|withoutForeignKeyConstraints|defaultStringLength)$/i.test(found[1]) ||
            /->\s*(?:statement|unprepared)\s*\(/i.test(text))
            return true;
    if (!LaravelRawCall.test(text))
        return false;
    var raw = LaravelRawCallOf(text);
    return !raw || !LaravelRawReadsOnly(context, raw.rest);
}

// Whether a raw statement's arguments (the text after its "(") are a literal text whose statements
// each change nothing (LaravelSqlChangesNothing, SHOW, EXPLAIN, DESCRIBE).
function LaravelRawReadsOnly(context, rest) {
    var sql = LaravelMigrationValue(context, LaravelArguments(new ImportPhpReader(rest))[0]);
    if (!sql || sql.kind != "string")
        return false;
    var statements = ImportSqlStatements(sql.value, LaravelSqlDialect());
    for (var i = 0; i < statements.length; ++i)
        if (!LaravelSqlChangesNothing.test(statements[i]) && !/^(?:show|explain|describe)\b/i.test(statements[i]))
            return false;
    return true;
}

// Walks statements through their control flow, each expression statement to `visit`; false when a
// return ends the method. A foreach over a literal list runs once per item with its variables bound.
// The text is a function's body (a method's, a closure's), where a return's guess ends, or with
// `pass` one pass of a loop's body. A guess of the caller's still to be told holds in the function
// (the method called after the jump runs on it) and is told by its first schema change.
function LaravelMigrationStatements(context, text, visit, pass) {
    if (pass)
        return LaravelMigrationWalk(context, text, visit, pass);
    var outer = LaravelMigrationGuesses, length = outer.length, told = LaravelMigrationGuessesTold;
    try {
        return LaravelMigrationWalk(context, text, visit, pass);
    } finally {
        // The guesses the function added, to its list or to the caller's, end with it.
        outer.length = length;
        LaravelMigrationGuessesChecked.list = null;
        LaravelMigrationGuesses = told == LaravelMigrationGuessesTold ? outer : outer.filter(function(guess) { return !guess.told; });
    }
}

function LaravelMigrationWalk(context, text, visit, pass) {
    // Where the text walked stands in the file, found at the first guess.
    var place;
    var changes = function(text) {
        return /Schema\s*::|DB\s*::\s*statement/.test(text) || (context.blueprint && LaravelChangesBlueprint(context.blueprint, text));
    };
    var changesAfterGuess = function(text) {
        return LaravelMayChangeSchema(context, text) || (context.blueprint && LaravelChangesBlueprint(context.blueprint, text));
    };
    // A returned value is read where it is a call the migration runs (LaravelMigrationCallIn), as
    // the statement's head call is.
    var visitStatement = function(statement, returned) {
        if (returned && !LaravelReturnedCallHead.test(statement))
            return;
        if (LaravelMigrationGuesses.length > 0 && LaravelMigrationGuessesHeld().length > 0 && changesAfterGuess(statement)) {
            LaravelMigrationGuesses.forEach(function(guess) {
                LaravelMigrationWarningAt(guess.context, guess.line, guess.text);
                guess.told = true;
            });
            ++LaravelMigrationGuessesTold;
            LaravelMigrationGuesses = [];
        }
        visit(statement);
    };
    visitStatement.readsReturns = true;
    return (pass ? ImportPhpWalkBody : ImportPhpWalk)(text, function(statement) {
        return ImportPhpBranch(statement, function(condition) {
            return LaravelCondition(context, condition);
        }, function(condition, left, jumps) {
            statement.undecided = { "text": condition, "at": condition };
            if (changes(left)) {
                statement.told = true;
                LaravelMigrationWarning(context, condition, "the condition (" + condition.replace(/\s+/g, " ") +
                                        ") is not decided: its branch is read" + ImportPhpJumpsTaken(jumps));
            }
        });
    }, visitStatement, function(loop) {
        return LaravelMigrationLoop(context, loop, visit);
    }, function(statement) {
        // A switch is decided as an if is; undecided, its first case is read, told where a case
        // (the one read too: no case may match) changes the schema.
        return ImportPhpSwitchCase(statement, function(condition) {
            return LaravelCondition(context, condition);
        }, function(value, jumps) {
            statement.undecided = { "text": statement.head + " case " + value, "at": statement.head };
            if (changes(statement.body)) {
                statement.told = true;
                LaravelMigrationWarning(context, statement.head, "the condition (" + statement.head.replace(/\s+/g, " ") + " case " +
                                        value.replace(/\s+/g, " ") + ") is not decided: its case is read" + ImportPhpJumpsTaken(jumps));
            }
        });
    }, function(statement, jump) {
        // A jump of a branch not decided, taken as not jumping where no other branch changes the
        // schema: told at the first schema change after it, which holds only on that guess.
        // Each guess still to be told is told (a second jump's after the first's).
        if (statement.told || !jump || (statement.guess && LaravelMigrationGuessesHeld().indexOf(statement.guess) >= 0))
            return;
        // The jump's line: at its place in the text walked, else found by the statement as written
        // (`return  false;`) after its condition.
        if (place === undefined)
            place = ImportSourceTextPlace(context.file, text, context.anchor);
        var line = jump.at !== undefined ? ImportSourceLineInText(place, jump.at) : 0;
        if (!line) {
            ImportSourceLine(context.file, statement.undecided.at, context.anchor);
            var said = jump.written || (jump.kind == "return" ? "return" + (jump.text ? " " + jump.text : ";") : jump.text);
            line = ImportSourceLine(context.file, said);
        }
        statement.guess = {
            "context": context, "jump": jump, "statement": statement,
            "line": line,
            "text": "the " + jump.kind + " under the condition (" + statement.undecided.text.replace(/\s+/g, " ") + "), which is not decided, is taken as " +
                    (jump.kind == "return" ? "not returning" : "not jumping") + ": the schema changes after it are read on that guess"
        };
        LaravelMigrationGuesses.push(statement.guess);
    });
}

// A loop of a migration: a foreach over a literal array run once per item, any other read once.
function LaravelMigrationLoop(context, loop, visit) {
    var m = /^\s*([\s\S]*?)\s+as\s+(?:\$(\w+)\s*=>\s*)?&?\$(\w+)\s*$/i.exec(loop.head);
    var list = m ? LaravelMigrationValue(context, ImportPhpValue(m[1])) : null;
    if (!list || list.kind != "array")
        return ImportPhpLoopPass(LaravelMigrationStatements(context, loop.body, visit, true));
    var migration = context.migration;
    var counted = context.calls.length > 0 || migration.passing > 0;
    for (var i = 0; i < list.items.length; ++i) {
        if (counted && !LaravelMigrationRun(context, loop.head)) {
            LaravelBoundLeavesOut(context, loop.body, context.cls, list.items.length - i);
            break;
        }
        if (m[2])
            context.values["$" + m[2]] = list.items[i].key || { "kind": "number", "value": String(i) };
        context.values["$" + m[3]] = list.items[i].value;
        migration.passing = (migration.passing || 0) + 1;
        var passed;
        try {
            passed = ImportPhpLoopPass(LaravelMigrationStatements(context, loop.body, visit, true));
        } finally {
            --migration.passing;
        }
        if (passed !== true)
            return passed == "stop" ? true : passed;
    }
    return true;
}

// The jumps of branches not decided whose guesses are still to be told ({ context, jump, statement,
// line, text }), in their order: a continue's guess ends with the pass of the loop it continues, a
// break's with the loop or switch it leaves (ImportPhpWithinTarget), a return's with the method.
// A guess is added at the list's end; a function's walk cuts the list back to its caller's at its
// end, and a list filtered is a new one.
var LaravelMigrationGuesses = [];
// How many times guesses were told.
var LaravelMigrationGuessesTold = 0;

// The guesses still held where the walk stands, those whose jump's loop or switch it left dropped.
// Where the walk stands in the same loops and passes as at the last call, only the guesses added
// since are checked.
var LaravelMigrationGuessesChecked = { "list": null, "length": 0, "frames": 0, "serial": 0 };
function LaravelMigrationGuessesHeld() {
    var checked = LaravelMigrationGuessesChecked, list = LaravelMigrationGuesses;
    var from = checked.list === list && checked.length <= list.length && checked.frames == ImportPhpWalkFrames.length &&
               checked.serial == ImportPhpWalkSerial ? checked.length : 0;
    for (var i = from; i < list.length; ++i)
        if (!ImportPhpWithinTarget(list[i].jump)) {
            list = LaravelMigrationGuesses = list.filter(function(guess) { return ImportPhpWithinTarget(guess.jump); });
            break;
        }
    LaravelMigrationGuessesChecked = { "list": list, "length": list.length, "frames": ImportPhpWalkFrames.length, "serial": ImportPhpWalkSerial };
    return list;
}

// The database driver whose branches of a migration are read: the one Laravel's own tests and the
// import's check run on.
var LaravelMigrationDriver = "sqlite";

// Another connection's object (DB::connection('legacy')), or a schema builder
// (Schema::connection(name)), which a variable holds for the statements after it: the value,
// marked otherConnection, or schemaBuilder "default" or "other"; null for any other text.
var LaravelFacadeSchemaBuilder = new RegExp("^" + LaravelFacade("DB") + "\\s*::\\s*getSchemaBuilder\\s*\\(\\s*\\)$", "i");
var LaravelFacadeSchemaBuilderHead = new RegExp("^" + LaravelFacade("DB") + "\\s*::\\s*getSchemaBuilder\\s*\\(\\s*\\)\\s*->\\s*(" +
                                                LaravelSchemaMethods.join("|") + ")\\s*\\(", "i");
function LaravelConnectionObject(context, text) {
    // The DB facade's, the default connection's (DatabaseManager forwards it).
    if (LaravelFacadeSchemaBuilder.test(text))
        return { "kind": "other", "value": text, "schemaBuilder": "default" };
    // A connection's schema builder (DB::connection()->getSchemaBuilder(), $db->getSchemaBuilder()).
    var built = /^([\s\S]*?)\s*->\s*getSchemaBuilder\s*\(\s*\)$/i.exec(text);
    if (built) {
        var on = built[1], held = /^\$\w+$/.test(on) && context.values && ImportHas(context.values, on) ? context.values[on] : null;
        if (LaravelDefaultConnectionObject(context, on))
            return { "kind": "other", "value": text, "schemaBuilder": "default" };
        var other = held || LaravelConnectionObject(context, on);
        return other && other.otherConnection ? { "kind": "other", "value": text, "schemaBuilder": "other" } : null;
    }
    var call = /^\\?(?:Illuminate\\Support\\Facades\\)?(DB|Schema)\s*::\s*connection\s*\(/i.exec(text);
    if (!call)
        return null;
    var reader = new ImportPhpReader(text.substring(call[0].length)), args = null;
    try {
        args = LaravelArguments(reader);
    } catch (e) {
        return null;
    }
    reader.skip();
    if (reader.position < reader.text.length)
        return null;
    var onDefault = LaravelOnDefaultConnection(context, args);
    if (call[1].toLowerCase() == "schema")
        return { "kind": "other", "value": text, "schemaBuilder": onDefault ? "default" : "other" };
    return onDefault ? null : { "kind": "other", "value": text, "otherConnection": true };
}

// Whether the expression is the default connection's object: DB::connection() of the default
// connection (LaravelDefaultConnection), Schema::getConnection(), Schema::connection(default)->
// getConnection(), or a variable holding one.
function LaravelDefaultConnectionObject(context, text) {
    var held = /^\$\w+$/.exec(text);
    if (held)
        return !!context.values && ImportHas(context.values, held[0]) && !!context.values[held[0]] && !!context.values[held[0]].connection;
    if (/^\\?Schema\s*::\s*getConnection\s*\(\s*\)$/i.test(text))
        return true;
    var call = /^\\?(?:DB\s*::\s*connection|Schema\s*::\s*connection)\s*\(/i.exec(text);
    if (!call)
        return false;
    var reader = new ImportPhpReader(text.substring(call[0].length)), args = null;
    try {
        args = LaravelArguments(reader);
    } catch (e) {
        return false;
    }
    reader.skip();
    var rest = reader.text.substring(reader.position);
    var schema = /^\\?Schema/i.test(text);
    if (schema ? !/^->\s*getConnection\s*\(\s*\)$/i.test(rest) : rest.length > 0)
        return false;
    return args.length <= 1 && LaravelDefaultConnection(context, args[0]);
}

// The driver's name that the expression gives: DB::getDriverName(), or getDriverName() of the
// default connection's object, is LaravelMigrationDriver; null for any other (another connection,
// one the import cannot tell).
function LaravelDriverName(context, text) {
    if (/^\\?DB\s*::\s*getDriverName\s*\(\s*\)$/i.test(text))
        return LaravelMigrationDriver;
    var on = /^([\s\S]+?)\s*->\s*getDriverName\s*\(\s*\)$/i.exec(text);
    return on && LaravelDefaultConnectionObject(context, on[1]) ? LaravelMigrationDriver : null;
}

// A condition decided: true, false, or null where it depends on more than the driver, the schema
// built so far, the project's configuration and the variables given a literal (DB::getDriverName()
// and getDriverName() of the default connection, config('key'), Schema::hasTable, hasColumn,
// hasColumns, hasIndex, those of a table the schema manager read, $name bound by a foreach, with the
// operators ImportPhpCondition reads).
function LaravelCondition(context, text) {
    return ImportPhpCondition(text, function(reader) {
        // A call of the driver's name or the configuration, up to the next operator at its depth.
        var call = /^(?:\\?(?:DB|Schema|config|Config)\b|\$\w+\s*->\s*getDriverName\b)/i.exec(reader.text.substring(reader.position));
        if (call) {
            var source = reader.text, start = reader.position;
            var end = ImportPhpScan(source, start, function(c, i, depth) {
                var two = source.substring(i, i + 2);
                return depth < 0 || (depth == 0 && (two == "&&" || two == "||" || two == "==" || two == "!=" || two == "<>" ||
                                                    /^(?:and|or)\b/i.test(source.substring(i, i + 4)) && /\s/.test(source.charAt(i - 1))));
            });
            var operandText = source.substring(start, end < 0 ? source.length : end).replace(/\s+$/, "");
            var driver = LaravelDriverName(context, operandText);
            if (driver !== null) {
                reader.position = start + operandText.length;
                return { "kind": "string", "value": driver };
            }
            if (/^\\?(?:config|Config\s*::\s*get)\s*\(/.test(operandText)) {
                var configured = LaravelMigrationValue(context, ImportPhpValue(operandText));
                reader.position = start + operandText.length;
                if (configured && configured.kind == "bool")
                    return configured;
                if (configured && (configured.kind == "string" || configured.kind == "number" || configured.kind == "null"))
                    return { "kind": "string", "value": configured.kind == "null" ? null : String(configured.value) };
                return { "kind": "other" };
            }
        }
        // A property the constructor set once to the default connection's driver.
        var property = /^\$this\s*->\s*(\w+)\b(?!\s*(?:->|::|\[|\())/.exec(reader.text.substring(reader.position));
        var held = property && context.values && ImportHas(context.values, "$this->" + property[1]) ? context.values["$this->" + property[1]] : null;
        if (held && held.driver) {
            reader.position += property[0].length;
            return { "kind": "string", "value": held.value };
        }
        // The whole name: a shorter one would pass the test for what follows.
        var variable = reader.take(/^\$\w+\b(?!\s*(?:->|::|\[|\())/);
        if (variable) {
            var bound = context.values && ImportHas(context.values, variable[0]) ? context.values[variable[0]] : null;
            if (bound && bound.kind == "bool")
                return bound;
            if (bound && (bound.kind == "string" || bound.kind == "number" || bound.kind == "null"))
                return { "kind": "string", "value": bound.kind == "null" ? null : String(bound.value) };
            return { "kind": "other" };
        }
        // $details->hasIndex('name') and hasColumn('column') on a table the schema manager read.
        var details = ImportPhpConditionCall(reader, /^(\$\w+)\s*->\s*(hasIndex|hasColumn)\s*\(/i, function(test, args) {
            var bound = context.values && ImportHas(context.values, test[1]) ? context.values[test[1]] : null;
            return bound && bound.schemaTable ? LaravelSchemaTest(context.tables, ImportPhpNameAmong(test[2], LaravelSchemaTests), [{ "kind": "string", "value": bound.schemaTable }].concat(args))
                                               : null;
        });
        if (details)
            return details;
        // is_array() of a value known here: a parameter a helper method was given a literal.
        var isArray = ImportPhpConditionCall(reader, /^\\?is_array\s*\(/i, function(test, args) {
            var known = args.length == 1 && context.values ? LaravelArgumentValue(context, args[0]) : null;
            return !known || known.kind == "other" ? null : known.kind == "array";
        });
        if (isArray)
            return isArray;
        // Arguments held in the migration's constants, properties and variables
        // (Schema::hasColumn(self::TABLE, self::COLUMN)).
        return ImportPhpConditionCall(reader, LaravelSchemaTestHead, function(test, args) {
            return LaravelSchemaTest(context.tables, ImportPhpNameAmong(test[1], LaravelSchemaTests), context.values ? args.map(function(arg) {
                return LaravelArgumentValue(context, arg);
            }) : args);
        });
    });
}

// The names a schema test's argument gives: a name or a list of names, null for each the import
// cannot read (a variable not given a literal, a call) and for a list it cannot read.
function LaravelSchemaNames(value) {
    var items = value && value.kind == "array" ? value.items.map(function(item) { return item.value; }) : [value];
    return items.map(function(item) {
        return !item || item.kind == "null" || item.kind == "other" || item.kind == "array" ? null : String(item.value);
    });
}

// Schema::hasTable, hasColumn, hasColumns and hasIndex on the tables the migrations built so far;
// null for a computed argument, unless a column read is missing (hasColumns is then false).
function LaravelSchemaTest(tables, test, args) {
    var name = ImportPhpText(args[0], "");
    if (name.length == 0)
        return null;
    var table = tables.byName[name];
    // A temporary table is none of the schema's tables that hasTable() reads (SQLite's sqlite_master),
    // the permanent table it hides is.
    if (test == "hasTable")
        return !!table && (!table.temporary || !!table.shadowed);
    // The columns and indexes: SQLite's pragmas read a temporary table first; MySQL's and
    // PostgreSQL's catalogues (of the database, of the schema public) the permanent table alone,
    // where the project's default connection is theirs.
    if (table && table.temporary && (LaravelMySqlDriver() || LaravelDefaultDriver() == "pgsql"))
        table = table.shadowed || null;
    if (!table)
        return false;
    if (test == "hasColumn" || test == "hasColumns") {
        var columns = test == "hasColumn" ? [ImportPhpText(args[1], "")] : LaravelSchemaNames(args[1]);
        if (columns.some(function(column) { return !!column && !LaravelFindColumn(table, column); }))
            return false;
        return columns.every(function(column) { return !!column; }) ? true : null;
    }
    // hasIndex(table, name or columns, type): a name is an index's or unique key's (a column's own
    // too), the one given, else Laravel's; a list its columns; the type "unique" or "primary"
    // leaves the others out, "fulltext" or "spatial" all but the indexes of that kind.
    var given = LaravelSchemaNames(args[1]);
    if (given.some(function(part) { return part === null; }))
        return null;
    var byColumns = !!args[1] && args[1].kind == "array";
    var wanted = given.join(",");
    var type = ImportPhpText(args[2], "").toLowerCase();
    // The primary key: primary([...])'s, else the columns made primary (id(), increments()).
    var primary = table.primary.length > 0 ? table.primary
                                           : table.columns.filter(function(c) { return c.primary; }).map(function(c) { return c.name; });
    var named = function(columns, kind, name, indexKind) {
        if ((type == "unique" && kind == "index") || (type == "primary" && kind != "primary") ||
            ((type == "fulltext" || type == "spatial") && indexKind != type))
            return false;
        return byColumns ? wanted == columns.join(",") : wanted == (name || LaravelIndexName(table.name, columns, kind));
    };
    return table.indexes.some(function(index) { return named(index.columns, "index", index.name, index.kind); }) ||
           table.uniques.some(function(unique) { return named(unique, "unique", unique.name); }) ||
           table.columns.some(function(column) { return column.unique && named([column.name], "unique", column.uniqueName); }) ||
           (primary.length > 0 && named(primary, "primary"));
}

// The names of the table's indexes and keys as they stand: the database keeps them when a column
// or the table is renamed, where Laravel's name for the new names would differ.
function LaravelKeepKeyNames(table) {
    for (var i = 0; i < table.indexes.length; ++i)
        table.indexes[i].name = table.indexes[i].name || LaravelIndexName(table.name, table.indexes[i].columns, "index");
    for (var u = 0; u < table.uniques.length; ++u)
        table.uniques[u].name = LaravelUniqueName(table, table.uniques[u], table.uniques[u].name);
    for (var c = 0; c < table.columns.length; ++c)
        if (table.columns[c].unique)
            table.columns[c].uniqueName = LaravelUniqueName(table, [table.columns[c].name], table.columns[c].uniqueName);
    for (var k = 0; k < table.keys.length; ++k)
        table.keys[k].name = LaravelForeignName(table, table.keys[k]);
}

// Removes the table of the name, and its entry in the order.
function LaravelRemoveTable(tables, name) {
    if (tables.byName[name]) {
        LaravelNamesChanged();
        delete tables.byName[name];
        tables.order.splice(tables.order.indexOf(name), 1);
    }
}

// Drops the table of the name, as DROP TABLE does: a temporary table, where there is one, and the
// permanent table it hid (`shadowed`) stands again; else the table goes.
// DROPPED, where the migrations drop it ({ file, statement, anchor, migration }), is kept by the
// table's name for a model that then has no table.
function LaravelDropTable(tables, name, dropped) {
    var table = tables.byName[name];
    LaravelNamesChanged();
    if (table && table.shadowed) {
        tables.byName[name] = table.shadowed;
        return;
    }
    if (table && dropped)
        (tables.dropped || (tables.dropped = ImportMap()))[name] = dropped;
    LaravelRemoveTable(tables, name);
}

// A create of the table made it over PREVIOUS, the table of its name before it: a temporary table
// hides a permanent one until it goes (one over another temporary table hides what that one hid),
// and a permanent table made where a temporary one stands is made behind it, as MySQL, PostgreSQL
// and SQLite make them for the connection; else the table replaces the one before.
// The name keeps PLACE, PREVIOUS's place in the order, where one of the two hides the other.
function LaravelSettleCreated(tables, table, previous, place) {
    if (!previous)
        return;
    LaravelNamesChanged();
    if ((table.temporary || previous.temporary) && place >= 0) {
        tables.order.splice(tables.order.lastIndexOf(table.name), 1);
        tables.order.splice(place, 0, table.name);
    }
    if (table.temporary) {
        table.shadowed = previous.temporary ? previous.shadowed : previous;
    } else if (previous.temporary) {
        previous.shadowed = table;
        tables.byName[table.name] = previous;
    }
}

// Renames the table; foreign keys follow it, as the database keeps them. A temporary table renamed
// leaves its name to the permanent table it hid, to which the keys of its name then refer.
function LaravelRenameTable(tables, name, to) {
    if (!tables.byName[name] || to.length == 0 || name == to)
        return;
    var shadowed = tables.byName[name].shadowed;
    LaravelNamesChanged();
    LaravelKeepKeyNames(tables.byName[name]);
    LaravelRemoveTable(tables, to);
    tables.byName[to] = tables.byName[name];
    tables.byName[to].name = to;
    delete tables.byName[name];
    tables.order[tables.order.indexOf(name)] = to;
    if (shadowed) {
        // The permanent table keeps its place in the order; the renamed temporary one goes last.
        delete tables.byName[to].shadowed;
        tables.byName[name] = shadowed;
        tables.order[tables.order.indexOf(to)] = name;
        tables.order.push(to);
        return;
    }
    // The keys of every table follow, those of a permanent table a temporary one hides too.
    for (var t = 0; t < tables.order.length; ++t)
        [tables.byName[tables.order[t]], tables.byName[tables.order[t]].shadowed].forEach(function(table) {
            for (var k = 0; table && k < table.keys.length; ++k)
                if (table.keys[k].table == name)
                    table.keys[k].table = to;
        });
}

// Renames the permanent table a temporary one hides (PostgreSQL's public.t): the temporary one
// stays; the renamed one stands behind a temporary table of the new name, else over a permanent
// one, as a rename does. The keys of permanent tables follow it, as they refer to permanent tables
// alone; those of temporary tables stay with the temporary table of the name.
function LaravelRenameHidden(tables, table, to) {
    var hider = tables.byName[table.name], name = table.name;
    if (to.length == 0 || to == table.name || !hider || hider.shadowed !== table)
        return;
    LaravelNamesChanged();
    LaravelKeepKeyNames(table);
    delete hider.shadowed;
    table.name = to;
    var there = tables.byName[to];
    if (there && there.temporary) {
        there.shadowed = table;
    } else {
        LaravelRemoveTable(tables, to);
        tables.byName[to] = table;
        tables.order.push(to);
    }
    for (var t = 0; t < tables.order.length; ++t)
        [tables.byName[tables.order[t]], tables.byName[tables.order[t]].shadowed].forEach(function(other) {
            for (var k = 0; other && !other.temporary && k < other.keys.length; ++k)
                if (other.keys[k].table == name)
                    other.keys[k].table = to;
        });
}

// One Schema call: its method, the text after its opening bracket and the whole statement.
function LaravelSchemaCall(context, method, rest, statement) {
    var tables = context.tables, file = context.file;
    // A Schema::create left out is a table left out.
    var kind = method == "create" ? "entity" : undefined;
    var reader = new ImportPhpReader(rest);
    var args;
    try {
        args = reader.arguments();
    } catch (e) {
        LaravelMigrationWarning(context, statement, "left out a Schema::" + method + " call that is not closed", kind);
        return;
    }
    var name = ImportPhpText(LaravelMigrationValue(context, args[0]), "");
    if (name.length == 0) {
        LaravelMigrationWarning(context, statement, "left out a Schema::" + method + " call on a computed table name (" +
                                ImportPhpSource(args[0]).replace(/\s+/g, " ") + ")", kind);
        return;
    }
    if (method == "drop" || method == "dropIfExists") {
        LaravelDropTable(tables, name, LaravelStatementPlace(context, statement));
        return;
    }
    if (method == "rename") {
        LaravelRenameTable(tables, name, ImportPhpText(LaravelMigrationValue(context, args[1]), ""));
        return;
    }
    // dropColumns(table, columns): dropColumn(columns) on the table.
    if (method == "dropColumns") {
        var dropped = LaravelArgumentValue(context, ImportPhpPositional(args, ["table", "columns"])[1] || { "kind": "null" });
        if (tables.byName[name])
            ImportPhpList(dropped).forEach(function(column) { LaravelDropColumn(tables.byName[name], column); });
        return;
    }
    // whenTableHasColumn(table, column, closure) and whenTableDoesntHaveColumn(): Schema::table()
    // where hasColumn() holds or does not; a column not read leaves the test undecided, its closure
    // read with a message.
    var closureAt = 1;
    if (method == "whenTableHasColumn" || method == "whenTableDoesntHaveColumn") {
        args = ImportPhpPositional(args, ["table", "column", "callback"]);
        var column = LaravelMigrationValue(context, args[1] || { "kind": "null" });
        var has = LaravelSchemaTest(tables, "hasColumn", [{ "kind": "string", "value": name }, column]);
        if (column.kind != "string") {
            LaravelMigrationWarning(context, statement, "the condition of Schema::" + method + "('" + name + "', " +
                                    ImportPhpSource(column).replace(/\s+/g, " ") + ") is not decided: its closure is read");
            has = method == "whenTableHasColumn";
        }
        if (has !== (method == "whenTableHasColumn"))
            return;
        closureAt = 2;
    }
    // The closure: written there, held in a variable, or returned by a method of the migration.
    var closureValue = LaravelMigrationValue(context, args[closureAt]);
    var closure = LaravelClosureOf(closureValue);
    if (!closure && closureValue && closureValue.kind == "other") {
        var call = /^\$this\s*->\s*(\w+)\s*\(\s*\)$|^(?:self|static)\s*::\s*(\w+)\s*\(\s*\)$/i.exec(closureValue.value.replace(/^\s+|\s+$/g, ""));
        var helper = call ? LaravelMigrationMethod(context, call[1] || call[2]) : null;
        var returned = helper ? /^\s*return\s+([\s\S]*?);?\s*$/i.exec(helper.body) : null;
        closure = returned ? ImportPhpClosure(returned[1]) : null;
    }
    if (!closure) {
        LaravelMigrationWarning(context, statement, "left out Schema::" + method + "('" + name + "'), which has no Blueprint closure", kind);
        return;
    }
    var previous = method == "create" ? tables.byName[name] || null : null;
    var place = previous ? tables.order.indexOf(name) : -1;
    if (method == "create")
        LaravelRemoveTable(tables, name);
    else if (!tables.byName[name]) {
        LaravelMigrationWarning(context, statement, "Schema::table('" + name + "') changes a table that no earlier migration " +
                                "creates (a package's): the table is made of the columns and keys the changes add");
        // Not whole: a raw change may name a column the package made.
        LaravelTable(tables, name).partial = true;
    }
    var table = LaravelTable(tables, name);
    if (method == "create")
        table.created = { "file": context.file, "statement": statement, "anchor": context.anchor };
    // Laravel makes the table after the closure ran: raw SQL in it finds no such table.
    if (method == "create")
        table.creating = true;
    if (closure.parameters.length > 0)
        try {
            LaravelInClosure(context, closure, function() {
                // Laravel calls it with the Blueprint alone: the other parameters take their defaults.
                LaravelClosureDefaults(context, closure, 1);
                LaravelBlueprintStatements(context, table, closure.parameters[0], closure.arrow ? closure.body + ";" : closure.body,
                                           method == "create");
            });
        } finally {
            delete table.creating;
        }
    if (method == "create")
        LaravelSettleCreated(tables, table, previous, place);
}

// The statements of a Blueprint closure, through its control flow and the closures inside it
// (Schema::withoutForeignKeyConstraints); the migration's own methods it calls with the Blueprint
// run on it. `creating`: whether the Blueprint is Schema::create()'s (else that of the Blueprint
// around it, for the same table).
function LaravelBlueprintStatements(context, table, variable, text, creating) {
    if (creating === undefined)
        creating = !!context.blueprint && context.blueprint.table === table && !!context.blueprint.creating;
    var inner = { "tables": context.tables, "migration": context.migration, "file": context.file, "cls": context.cls,
                  "declaring": context.declaring, "values": context.values, "calls": context.calls, "anchor": context.anchor,
                  "blueprint": { "table": table, "variable": variable, "held": ImportMap(), "creating": creating } };
    var held = inner.blueprint.held;
    LaravelMigrationStatements(inner, ImportPhpWithoutComments(text), function visit(statement) {
        // The migration's calls nested in the statement run first (LaravelNestedCalls).
        var outer = inner.called;
        inner.called = LaravelNestedCalls(inner, statement);
        try {
            LaravelBlueprintVisit(inner, table, variable, statement, held, visit);
        } finally {
            inner.called = outer;
        }
    });
}

// A statement of a Blueprint closure (LaravelBlueprintStatements).
function LaravelBlueprintVisit(inner, table, variable, statement, held, visit) {
    var on = /^\$(\w+)\s*->/.exec(statement);
    if (on && (on[1] == variable || ImportHas(held, "$" + on[1]))) {
        LaravelBlueprintStatement(inner, table, variable, statement, held);
        return;
    }
    // A column definition or a foreign() key held in a variable ($number =
    // $table->string('number'), $fk = $table->foreign('user_id')): the modifiers later called
    // on the variable change that column or key, as Laravel's definition is one object.
    var defined = /^\$(\w+)\s*=(?![=>])\s*(\$(\w+)\s*->[\s\S]*)$/.exec(statement);
    if (defined && defined[3] == variable) {
        var chain = LaravelBlueprintStatement(inner, table, variable, defined[2], held);
        if (chain)
            held["$" + defined[1]] = chain;
        else
            delete held["$" + defined[1]];
        delete inner.values["$" + defined[1]];
        return;
    }
    // A Schema call, raw SQL (DB::statement(), a held connection's) or a method of the migration's
    // runs at once, as Laravel runs the closure before the Blueprint's commands.
    if (LaravelMigrationCallIn(inner, statement, statement, false))
        return;
    var right = LaravelAssignedText(inner, statement);
    if (LaravelHeldClosureCall(inner, statement, right !== null ? right : statement, visit)) {
        LaravelAssign(inner, statement);
        return;
    }
    // An assignment, read as a method's are.
    var assignment = LaravelAssign(inner, statement);
    if (assignment)
        delete held["$" + assignment.name];
    var called = assignment && !assignment.helper && LaravelOwnCallHead.test(assignment.text) ? assignment.text : null;
    if (called && (LaravelOwnCall(inner, statement, called) || LaravelParentCall(inner, statement, called)))
        return;
    if (right !== null && ImportPhpClosure(right))
        return;
    LaravelUnreadCalls(inner, statement, right !== null ? right : statement, false);
    var closures = ImportPhpClosures(statement).concat(LaravelHeldClosureArguments(inner, statement));
    for (var c = 0; c < closures.length; ++c)
        if (closures[c].parameters.indexOf(variable) < 0)
            LaravelInClosure(inner, closures[c], function() {
                LaravelMigrationStatements(inner, closures[c].arrow ? closures[c].body + ";" : closures[c].body, visit);
            });
}

// ---------------------------------------------------------------------------------------------
// SQL: a schema dump (database/schema/*-schema.sql, Laravel's schema:dump) and raw CREATE TABLE and
// ALTER TABLE statements of migrations (DB::statement), read into the tables as Blueprint calls
// would make them. MySQL's, PostgreSQL's and SQLite's quoting is read; other statements are skipped.

// SQL column types as Blueprint types.
var LaravelSqlTypes = {
    "bigint": "bigInteger", "int": "integer", "integer": "integer", "mediumint": "mediumInteger", "smallint": "smallInteger",
    "tinyint": "tinyInteger", "varchar": "string", "character varying": "string", "char": "char", "character": "char",
    "text": "text", "tinytext": "tinyText", "mediumtext": "mediumText", "longtext": "longText", "json": "json", "jsonb": "jsonb",
    "date": "date", "datetime": "dateTime", "timestamp": "timestamp", "timestamp without time zone": "timestamp",
    "timestamp with time zone": "timestampTz", "time": "time", "year": "year", "decimal": "decimal", "numeric": "decimal",
    "double": "double", "double precision": "double", "float": "float", "real": "float", "boolean": "boolean", "bool": "boolean",
    "blob": "binary", "mediumblob": "binary", "longblob": "binary", "tinyblob": "binary", "binary": "binary", "varbinary": "binary",
    "bytea": "binary", "enum": "enum", "set": "set", "uuid": "uuid", "bigserial": "bigInteger", "serial": "integer"
};

// The parts of a list at its top-level commas.
function LaravelSqlSplit(text) {
    return ImportSqlSplit(text, ",", false, LaravelSqlDialect());
}

// Whether raw SQL is read as PostgreSQL reads it (its dollar quotes, its backslashes), the project's
// default connection being PostgreSQL's.
function LaravelPostgresSql() {
    return LaravelDefaultDriver() == "pgsql";
}

// How raw SQL is split and quoted (ImportSqlQuoteEnd): PostgreSQL's (true), SQLite's ("sqlite")
// where the default connection's driver is one of them, else MySQL's (false).
function LaravelSqlDialect() {
    var driver = LaravelDefaultDriver();
    return driver == "pgsql" ? true : driver == "sqlite" ? "sqlite" : false;
}

var LaravelSqlName = "(?:`([^`]+)`|\"([^\"]+)\"|\\[([^\\]]+)\\]|([\\w$]+))";

// The name a match of LaravelSqlName from group FIRST on names: a quoted one as written, a bare one
// folded to lower case where the project's connection is PostgreSQL's (its ASCII letters alone), as
// PostgreSQL folds it.
function LaravelSqlMatchedName(m, first) {
    var quoted = m[first] || m[first + 1] || m[first + 2];
    if (quoted || m[first + 3] === undefined || LaravelDefaultDriver() != "pgsql")
        return quoted || m[first + 3];
    return m[first + 3].replace(/[A-Z]+/g, function(letters) { return letters.toLowerCase(); });
}

// A quoted or bare name, its schema ("public"."users") left out.
function LaravelSqlUnquote(text) {
    var names = LaravelSqlDottedNames(text);
    return names.length > 0 ? names[names.length - 1] : "";
}

// The names of a dotted name ("public"."users".id), unquoted.
function LaravelSqlDottedNames(text) {
    var names = [], m, expression = new RegExp(LaravelSqlName, "g");
    var source = String(text).replace(/^\s+|\s+$/g, "");
    while ((m = expression.exec(source)) !== null) {
        names.push(LaravelSqlMatchedName(m, 1));
        var next = source.charAt(expression.lastIndex);
        if (next != ".")
            break;
        ++expression.lastIndex;
    }
    return names;
}

function LaravelSqlNames(list) {
    return LaravelSqlSplit(list).map(function(part) { return LaravelSqlUnquote(part.replace(/\(\d+\)\s*$/, "").replace(/\s+(?:ASC|DESC)\s*$/i, "")); });
}

// One column definition of CREATE TABLE or ADD COLUMN: a column, or null.
function LaravelSqlColumn(text) {
    var m = new RegExp("^" + LaravelSqlName + "\\s+([\\s\\S]*)$").exec(text);
    if (!m)
        return null;
    var name = LaravelSqlMatchedName(m, 1), rest = m[5];
    var type = /^([a-z]+(?:\s+(?:varying|precision|with(?:out)?\s+time\s+zone))?)\s*(?:\(([^)]*)\))?/i.exec(rest);
    if (!type)
        return null;
    var sqlType = type[1].toLowerCase().replace(/\s+/g, " ");
    var blueprint = ImportHas(LaravelSqlTypes, sqlType) ? LaravelSqlTypes[sqlType] : sqlType;
    var size = type[2] || "";
    var flags = rest.substring(type[0].length);
    if (blueprint == "tinyInteger" && size == "1")
        blueprint = "boolean";
    var column = LaravelNewColumn(name, blueprint);
    if (blueprint == "string" || blueprint == "char")
        column.length = Number(size.length > 0 ? size : blueprint == "char" ? 1 : 255);
    if (blueprint == "char" && size == "36" && /^(?:id|uuid|\w+_id)$/.test(name))
        column.type = "uuid";
    if ((blueprint == "decimal" || blueprint == "double" || blueprint == "float") && size.length > 0) {
        var numbers = size.split(",");
        column.total = numbers[0].replace(/\s+/g, "");
        if (numbers.length > 1)
            column.places = numbers[1].replace(/\s+/g, "");
    }
    if (blueprint == "enum" || blueprint == "set")
        column.allowed = LaravelSqlSplit(size).map(function(v) { return v.replace(/^'|'$/g, "").replace(/''/g, "'"); });
    column.unsigned = /\bunsigned\b/i.test(flags) || /^(?:bigserial|serial)$/.test(sqlType);
    // A primary key's column is not null on MySQL and PostgreSQL; SQLite's takes null unless NOT NULL
    // is written, as its PRAGMA table_info tells.
    column.nullable = !/\bnot\s+null\b/i.test(flags) && (!/\bprimary\s+key\b/i.test(flags) || LaravelDefaultDriver() == "sqlite");
    column.autoIncrement = /\b(?:auto_increment|autoincrement)\b/i.test(flags) || /^(?:bigserial|serial)$/.test(sqlType)
                           || /\bgenerated\s+(?:by\s+default|always)\s+as\s+identity\b/i.test(flags);
    column.primary = /\bprimary\s+key\b/i.test(flags);
    column.unique = /\bunique\b/i.test(flags);
    // MySQL's strings take backslash escapes; PostgreSQL's and SQLite's plain ones do not.
    var mysql = LaravelSqlDialect() === false;
    var defaultValue = (mysql ? /\bdefault\s+('(?:[^'\\]|\\[\s\S]|'')*'|[\w.()-]+)/i : /\bdefault\s+('(?:[^']|'')*'|[\w.()-]+)/i).exec(flags);
    if (defaultValue && !/^null$/i.test(defaultValue[1]))
        column.defaultValue = mysql && defaultValue[1].charAt(0) == "'" ? LaravelSqlStringText(defaultValue[1].slice(1, -1), "'")
                                                                        : defaultValue[1].replace(/^'|'$/g, "").replace(/''/g, "'");
    // PostgreSQL's dollar quotes and E'...' with its escapes.
    var postgresDefault = LaravelPostgresSql() ? /\bdefault\s+(\$([A-Za-z_\u0080-\uffff][\w\u0080-\uffff]*)?\$[\s\S]*?\$\2\$|e'(?:[^'\\]|\\[\s\S]|'')*')/i.exec(flags) : null;
    if (postgresDefault && LaravelPostgresLiteral(postgresDefault[1]) !== null)
        column.defaultValue = LaravelPostgresLiteral(postgresDefault[1]);
    var comment = /\bcomment\s+(?:'((?:[^'\\]|\\[\s\S]|'')*)'|"((?:[^"\\]|\\[\s\S]|"")*)")/i.exec(flags);
    if (comment)
        column.comment = comment[0].charAt(comment[0].length - 1) == "'" ? LaravelSqlStringText(comment[1], "'")
                                                                         : LaravelSqlStringText(comment[2], "\"");
    var references = new RegExp("\\breferences\\s+((?:" + LaravelSqlName + "\\.)?" + LaravelSqlName +
                                ")\\s*\\(([^)]*)\\)([\\s\\S]*)$", "i").exec(flags);
    if (references)
        column.references = { "table": LaravelSqlUnquote(references[1]), "columns": LaravelSqlNames(references[10]),
                              "tail": references[11] };
    // A column's named constraints: its checks, unique and primary keys (names of the column's own),
    // and its foreign key's name.
    var check = new RegExp("\\bconstraint\\s+(" + LaravelSqlName + ")\\s+(check|unique|primary\\s+key|references)\\b", "gi"), named;
    while ((named = check.exec(flags)) !== null) {
        if (!/^references$/i.test(named[named.length - 1]))
            (column.checks || (column.checks = [])).push(LaravelSqlUnquote(named[1]));
        else if (column.references)
            column.references.name = LaravelSqlUnquote(named[1]);
    }
    return column;
}

// A table constraint or key of CREATE TABLE or ALTER TABLE ADD: applied to the table; false when
// the text is none.
function LaravelSqlConstraint(tables, table, text, declared) {
    var named = new RegExp("^constraint\\s+(" + LaravelSqlName + ")\\s+", "i").exec(text);
    var name = named ? LaravelSqlUnquote(named[1]) : "";
    var body = named ? text.substring(named[0].length) : text;
    // MySQL's index type may stand before a key's columns (KEY k USING BTREE (a)) as after them.
    var m = /^primary\s+key\s*(?:using\s+\w+\s*)?\(([^)]*)\)/i.exec(body);
    if (m) {
        table.primary = LaravelSqlNames(m[1]);
        LaravelSqlNamedConstraint(tables, table, name, table.primary);
        return true;
    }
    m = /^unique(?:\s+(?:key|index))?\s*(?:(\S+?)\s*)?(?:using\s+\w+\s*)?\(([^)]*)\)/i.exec(body);
    if (m) {
        var unique = LaravelSqlNames(m[2]);
        var uniqueName = name || (m[1] ? LaravelSqlUnquote(m[1]) : "");
        var existing = table.uniques.filter(function(u) { return ImportSameList(u, unique); })[0];
        if (existing)
            LaravelNamesChanged();
        else
            table.uniques.push(existing = unique);
        if (uniqueName)
            existing.name = uniqueName;
        LaravelTakeName(tables, table, LaravelUniqueName(table, existing, existing.name));
        return true;
    }
    // A FULLTEXT or SPATIAL key is an index over its columns, as a database's is read; a bracket of
    // sizes after the word is a column's type (`spatial varchar(10)`), not a key's columns.
    m = /^(?:(fulltext|spatial)(?:\s+(?:key|index))?|key|index)\s*(?:(\S+)\s*)?(?:using\s+\w+\s*)?\(([^)]*)\)/i.exec(body);
    if (m && !/^\s*(?:\d+|'(?:[^']|'')*')(?:\s*,\s*(?:\d+|'(?:[^']|'')*'))*\s*$/.test(m[3])) {
        var index = { "columns": LaravelSqlNames(m[3]), "unique": false, "name": name || (m[2] ? LaravelSqlUnquote(m[2]) : "") };
        if (m[1])
            index.kind = m[1].toLowerCase();
        table.indexes.push(index);
        return true;
    }
    m = new RegExp("^foreign\\s+key\\s*\\(([^)]*)\\)\\s*references\\s+((?:" + LaravelSqlName + "\\.)?" + LaravelSqlName +
                   ")\\s*\\(([^)]*)\\)([\\s\\S]*)$", "i").exec(body);
    if (m) {
        var key = { "columns": LaravelSqlNames(m[1]), "table": LaravelSqlUnquote(m[2]), "references": LaravelSqlNames(m[11]),
                    "name": name, "declared": declared, "postgresName": name ? "" : LaravelPostgresKeyName(tables, table, LaravelSqlNames(m[1])) };
        LaravelSqlKeyActions(key, m[12]);
        var kept = table.keys.filter(function(k) { return !ImportSameList(k.columns, key.columns); });
        if (kept.length < table.keys.length)
            LaravelNamesChanged();
        table.keys = kept;
        table.keys.push(key);
        LaravelTakeName(tables, table, key.name || key.postgresName || LaravelForeignName(table, key));
        return true;
    }
    if (!/^(?:check\s*\(|exclude\s*(?:using\s+\w+\s*)?\()/i.test(body))
        return false;
    // The names the expression reads, but for functions' (length(b)), strings' and operators': those
    // of columns among them.
    var word = /'(?:[^'\\]|\\[\s\S]|'')*'|"((?:[^"]|"")*)"|`([^`]*)`|([A-Za-z_\u0080-\uffff][\w$\u0080-\uffff]*)(?![\w$\u0080-\uffff]|\s*\()|[\s\S]/g, w;
    var words = [];
    while (name.length > 0 && (w = word.exec(body)) !== null) {
        var read = w[1] !== undefined ? w[1].replace(/""/g, "\"") : w[2] !== undefined ? w[2] : w[3];
        if (read !== undefined)
            words.push(read);
    }
    LaravelSqlNamedConstraint(tables, table, name, words);
    return true;
}

// A constraint that is no key the model draws (a primary key, a check, an exclusion) keeps its name
// where it is given one, a name PostgreSQL numbers a key's against; it goes when a column among
// COLUMNS (the names it reads) is dropped.
function LaravelSqlNamedConstraint(tables, table, name, columns) {
    if (name.length == 0)
        return;
    (table.constraints || (table.constraints = [])).push(name);
    (table.columnChecks || (table.columnChecks = [])).push({ "name": name, "columns": columns.slice() });
    LaravelTakeName(tables, table, name);
}

// One part of CREATE TABLE or ALTER TABLE ADD: a key clause applied, else a column added. CONSTRAINT,
// PRIMARY, UNIQUE, FOREIGN and CHECK are reserved words of MySQL, PostgreSQL and SQLite and start a
// key clause alone; KEY, INDEX, FULLTEXT, SPATIAL and EXCLUDE are names of columns too where no key
// clause follows them, as PostgreSQL and SQLite (which have no such keys but EXCLUDE) read them.
function LaravelSqlPart(tables, table, text, declared) {
    if (/^(?:constraint|primary|unique|foreign|check)\b/i.test(text))
        return LaravelSqlConstraint(tables, table, text, declared);
    if (/^(?:key|index|fulltext|spatial|exclude)\b/i.test(text) && LaravelSqlConstraint(tables, table, text, declared))
        return true;
    var column = LaravelSqlColumn(text);
    if (column)
        LaravelSqlAddColumn(tables, table, column, declared);
    return !!column;
}

function LaravelSqlKeyActions(key, text) {
    var onDelete = /\bon\s+delete\s+(cascade|set\s+null|restrict|no\s+action|set\s+default)/i.exec(text || "");
    if (onDelete)
        key.onDelete = onDelete[1].toLowerCase().replace(/\s+/g, " ");
    var onUpdate = /\bon\s+update\s+(cascade|set\s+null|restrict|no\s+action|set\s+default)/i.exec(text || "");
    if (onUpdate)
        key.onUpdate = onUpdate[1].toLowerCase().replace(/\s+/g, " ");
}

// The names of the constraints of the tables (foreign keys, unique keys, the named checks and other
// constraints), against which PostgreSQL numbers a key's name, those of the temporary tables
// (of the schema pg_temp) apart from the permanent ones': read from the tables when asked, then
// kept by the keys and constraints raw statements and Blueprints add; a change that frees or
// renames a name (a drop, a rename) has them read again.
var LaravelTakenNames = { "tables": null, "names": null };
function LaravelConstraintNames(tables, table) {
    if (LaravelTakenNames.tables !== tables) {
        var taken = { "temporary": ImportMap(), "permanent": ImportMap() };
        var take = function(other) {
            var names = taken[other.temporary ? "temporary" : "permanent"];
            LaravelTableNames(other).forEach(function(name) { names[name] = true; });
        };
        for (var t in tables.byName) {
            take(tables.byName[t]);
            if (tables.byName[t].shadowed)
                take(tables.byName[t].shadowed);
        }
        LaravelTakenNames = { "tables": tables, "names": taken };
    }
    return LaravelTakenNames.names[table.temporary ? "temporary" : "permanent"];
}

// The names of one table's keys, unique keys and named constraints; a raw key made without a name
// has PostgreSQL's, also once a rename has given it Laravel's to answer to.
function LaravelTableNames(table) {
    return table.keys.map(function(k) { return k.postgresName || k.name || LaravelForeignName(table, k); })
        .concat(table.uniques.map(function(u) { return LaravelUniqueName(table, u, u.name); }), table.constraints || []);
}

// A name a raw statement's key or constraint of the table takes, where the names are read.
function LaravelTakeName(tables, table, name) {
    if (LaravelTakenNames.tables === tables)
        LaravelConstraintNames(tables, table)[name] = true;
}

// The table's names as they stand where the names are read, for LaravelNamesKept after a change of
// the table; else null.
function LaravelNamesHeld(table) {
    return LaravelTakenNames.tables ? { "names": LaravelTableNames(table), "temporary": !!table.temporary } : null;
}

// After a change of the table: the names it adds are taken; one it frees or renames, or a change of
// the table's kind, has them read again.
function LaravelNamesKept(table, before) {
    if (!before || !LaravelTakenNames.tables)
        return;
    var after = LaravelTableNames(table), kept = ImportMap();
    after.forEach(function(name) { kept[name] = true; });
    if (before.temporary == !!table.temporary && before.names.every(function(name) { return ImportHas(kept, name); }))
        after.forEach(function(name) { LaravelTakeName(LaravelTakenNames.tables, table, name); });
    else
        LaravelNamesChanged();
}

// The tables changed otherwise: the names are read again when next asked.
function LaravelNamesChanged() {
    LaravelTakenNames = { "tables": null, "names": null };
}

// PostgreSQL's name of a foreign key made without one (the name it keeps when the table or a column
// is renamed): the table, the columns and "fkey", cut to 63 bytes by shortening the longer of the
// table's and the columns' parts a byte at a time (at a character's start), with a number after
// "fkey" from 1 up while a constraint of the tables has the name; "" on another connection.
function LaravelPostgresKeyName(tables, table, columns) {
    if (LaravelDefaultDriver() != "pgsql")
        return "";
    var bytes = function(text) { return unescape(encodeURIComponent(text)).length; };
    var clip = function(text, length) {
        while (bytes(text) > length)
            text = text.substring(0, text.length - 1);
        return text;
    };
    var addition = "";
    for (var c = 0; c < columns.length && bytes(addition) < 64; ++c)
        addition += (c > 0 ? "_" : "") + columns[c];
    var taken = LaravelConstraintNames(tables, table);
    for (var pass = 0;; ++pass) {
        var label = "fkey" + (pass > 0 ? pass : "");
        var first = bytes(table.name), second = bytes(addition), available = 63 - 2 - label.length;
        while (first + second > available) {
            if (first > second)
                --first;
            else
                --second;
        }
        var name = clip(table.name, first) + "_" + clip(addition, second) + "_" + label;
        if (!taken[name])
            return name;
    }
}

// The driver of the project's default connection (config/database.php, the .env's DB_CONNECTION),
// "" where not known; read once for the project's sources and environment.
var LaravelDefaultDriverRead = { "sources": null, "environment": null, "driver": "" };
function LaravelDefaultDriver() {
    var read = LaravelDefaultDriverRead;
    if (read.sources === LaravelProjectSources && read.environment === LaravelProjectEnvironment)
        return read.driver;
    var state = { "sources": LaravelProjectSources };
    var configured = LaravelConfigValue(state, "database.default");
    var driver = configured && configured.value.kind == "string"
                 ? LaravelConfigValue(state, "database.connections." + configured.value.value + ".driver") : null;
    LaravelDefaultDriverRead = { "sources": LaravelProjectSources, "environment": LaravelProjectEnvironment,
                                 "driver": driver && driver.value.kind == "string" ? driver.value.value : "" };
    return LaravelDefaultDriverRead.driver;
}

// The variables of the project's environment that its configuration reads through env(): .env,
// else .env.example, which Laravel's installer copies to .env; DB_CONNECTION alone is taken, the
// default connection's name. Lines "NAME=value" (after "export"), the value read as Laravel's
// dotenv reads it (LaravelEnvironmentEntry), a later line of a name holding.
var LaravelProjectEnvironment = ImportMap();
var LaravelEnvironmentNames = ["DB_CONNECTION"];
function LaravelReadEnvironment(root) {
    var found = ImportMap(), names = [".env", ".env.example"];
    for (var i = 0; i < names.length; ++i) {
        var file = FileTools.TryReadTextFile(root + "/" + names[i]);
        if (String(file.failure || "").length > 0)
            continue;
        // The lines of assignments alone are visited, and the comments that hold `="`, which open a
        // multi-line value as an assignment does (phpdotenv then drops the lines joined as one comment):
        // a file of millions of short lines is not split.
        var text = String(file.text), m, values = ImportMap();
        var assignment = /^[^\S\r\n]*(?:(?:export[^\S\r\n]+)?([A-Za-z_]\w*)[^\S\r\n]*=[^\S\r\n]*(.*)|#.*=".*)$/gm;
        while ((m = assignment.exec(text)) !== null) {
            var entry = m[2];
            // A value in double quotes not closed on its line goes on to the line that closes it, as
            // phpdotenv joins the lines ("="" starts it, an unescaped quote ends it).
            if (m[0].indexOf("=\"") >= 0 && !LaravelEnvironmentQuoteEnds(m[0], true)) {
                var line = /[^\r\n]*/g, end = assignment.lastIndex, next = null;
                while (end < text.length) {
                    end += text.substring(end, end + 2) == "\r\n" ? 2 : 1;
                    line.lastIndex = end;
                    next = line.exec(text)[0];
                    end += next.length;
                    entry += "\n" + next;
                    if (LaravelEnvironmentQuoteEnds(next, next.indexOf("=\"") >= 0 && !LaravelEnvironmentQuoteEnds(next, true)))
                        break;
                    next = null;
                }
                assignment.lastIndex = end;
                // A value never closed is none.
                if (next === null)
                    continue;
            }
            if (m[1] === undefined)
                continue;
            var value = LaravelEnvironmentEntry(entry, values);
            if (value === null)
                continue;
            values[m[1]] = value;
            if (LaravelEnvironmentNames.indexOf(m[1]) >= 0)
                found[m[1]] = value;
        }
        return found;
    }
    return found;
}

// Whether a line of .env ends a value in double quotes that lines before began (or, STARTED, one it
// begins itself), as phpdotenv decides it: the line is a quote alone, or holds an unescaped quote
// after a character (two where it begins the value).
function LaravelEnvironmentQuoteEnds(line, started) {
    if (line == "\"")
        return true;
    var quotes = String(line).replace(/\\\\/g, "").match(/[^\\](?=")/g);
    return (quotes ? quotes.length : 0) > (started ? 1 : 0);
}

// The value of a line of .env as phpdotenv reads it, null where it refuses it: in single quotes as
// written; in double quotes with the escapes \" \\ \$ \f \n \r \t \v; else up to a blank, after which
// only a # comment may follow, a # ending it anywhere; ${NAME} outside single quotes is the value of
// a line before (else kept as written).
function LaravelEnvironmentEntry(text, values) {
    var value = "", state = "initial", names = [];
    text = String(text).replace(/\s+$/, "");
    var controls = { "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v" };
    for (var i = 0; i < text.length && state != "comment"; ++i) {
        var c = text.charAt(i), blank = /\s/.test(c);
        if (state == "initial" || state == "unquoted") {
            if (c == "#")
                state = "comment";
            else if (state == "initial" && (c == "'" || c == "\""))
                state = c == "'" ? "single" : "double";
            else if (state == "unquoted" && blank)
                state = "blank";
            else {
                if (c == "$")
                    names.push(value.length);
                value += c;
                state = "unquoted";
            }
        } else if (state == "single") {
            if (c == "'")
                state = "blank";
            else
                value += c;
        } else if (state == "double") {
            if (c == "\"")
                state = "blank";
            else if (c == "\\")
                state = "escape";
            else {
                if (c == "$")
                    names.push(value.length);
                value += c;
            }
        } else if (state == "escape") {
            if (c != "\"" && c != "\\" && c != "$" && !ImportHas(controls, c))
                return null;
            value += ImportHas(controls, c) ? controls[c] : c;
            state = "double";
        } else if (!blank) {
            if (c != "#")
                return null;
            state = "comment";
        }
    }
    if (state == "single" || state == "double" || state == "escape")
        return null;
    for (var n = names.length - 1; n >= 0; --n) {
        var name = /^\$\{([A-Za-z0-9_.]+)\}/.exec(value.substring(names[n]));
        if (name && ImportHas(values, name[1]))
            value = value.substring(0, names[n]) + values[name[1]] + value.substring(names[n] + name[0].length);
    }
    return value;
}

// The value of env(name, default) call's arguments: the project's environment's, else the default;
// null for none.
function LaravelEnvironmentValue(args) {
    var name = args[0] && args[0].kind == "string" ? args[0].value : "";
    if (name.length > 0 && ImportHas(LaravelProjectEnvironment, name))
        return { "kind": "string", "value": LaravelProjectEnvironment[name] };
    return args[1] || null;
}

// A column read from SQL added to the table, with its inline key.
function LaravelSqlAddColumn(tables, table, column, declared) {
    var references = column.references, checks = column.checks || [];
    delete column.references;
    delete column.checks;
    LaravelAddColumn(table, column);
    checks.forEach(function(name) { LaravelSqlNamedConstraint(tables, table, name, [column.name]); });
    if (references) {
        var key = { "columns": [column.name], "table": references.table, "references": references.columns, "declared": declared,
                    "name": references.name || "", "postgresName": references.name ? "" : LaravelPostgresKeyName(tables, table, [column.name]) };
        LaravelSqlKeyActions(key, references.tail);
        table.keys.push(key);
        LaravelTakeName(tables, table, key.name || key.postgresName || LaravelForeignName(table, key));
    }
}

// One SQL statement applied to the tables: true when it was read (CREATE TABLE, ALTER TABLE, DROP
// TABLE, RENAME TABLE), false for anything else; `skipped` names tables to leave alone; the
// foreign keys it makes keep `declared`, where they were written.
// MySQL's table option COMMENT [=] 'text' (or "text") among a CREATE TABLE's options, after a space
// or a comma, or an ALTER TABLE's change: the table's description, as comment() gives it; the last
// one given, as MySQL takes it. The words from PARTITION on are the partitions' (PARTITION BY,
// REORGANIZE PARTITION), whose COMMENT is a partition's.
function LaravelSqlTableComment(table, options) {
    var option = /'(?:[^'\\]|\\[\s\S]|'')*'|"(?:[^"\\]|\\[\s\S]|"")*"|`[^`]*`|(\bpartition\b)|(?:^|[\s,])comment\s*(?:=\s*)?(?:'((?:[^'\\]|\\[\s\S]|'')*)'|"((?:[^"\\]|\\[\s\S]|"")*)")|[\s\S]/gi;
    var m, comment = null;
    while ((m = option.exec(options)) !== null && !m[1]) {
        if (/^[\s,]?comment/i.test(m[0]))
            comment = LaravelSqlStringText(m[0].charAt(m[0].length - 1) == "'" ? m[2] : m[3], m[0].charAt(m[0].length - 1));
    }
    if (comment !== null)
        table.comment = comment;
}

// The text of a MySQL string literal's body in the quote given: the quote doubled is one, and a
// backslash escapes as MySQL reads it (\n, \r and \t a line end, a return and a tab, \0, \b and \Z
// NUL, a backspace and Ctrl-Z, \% and \_ kept with their backslash, any other character itself).
function LaravelSqlStringText(body, quote) {
    var escapes = { "n": "\n", "r": "\r", "t": "\t", "0": "\u0000", "b": "\b", "Z": "\u001A", "%": "\\%", "_": "\\_" };
    return String(body).replace(/\\[\s\S]|''|""/g, function(escaped) {
        if (escaped.charAt(0) != "\\")
            return escaped.charAt(0) == quote ? quote : escaped;
        return ImportHas(escapes, escaped.charAt(1)) ? escapes[escaped.charAt(1)] : escaped.charAt(1);
    });
}

// The text of PostgreSQL's escape string E'...': \b \f \n \r \t, octal \ooo and hexadecimal \xhh
// bytes (the text then read as UTF-8, the server's encoding), \uXXXX and \UXXXXXXXX code points, any
// other character after a backslash itself ('\%' is '%'), '' a quote.
function LaravelPostgresEscapeText(body) {
    var named = { "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t" };
    var bytes = ImportUtf8Bytes(String(body)).replace(/\\(?:[0-7]{1,3}|x[0-9a-fA-F]{1,2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[\s\S])|''/g, function(escaped) {
        if (escaped == "''")
            return "'";
        var c = escaped.charAt(1);
        if (/[0-7]/.test(c))
            return String.fromCharCode(parseInt(escaped.substring(1), 8) & 0xFF);
        if (c == "x" && escaped.length > 2)
            return String.fromCharCode(parseInt(escaped.substring(2), 16));
        if (escaped.length > 2 && /[uU]/.test(c)) {
            var code = parseInt(escaped.substring(2), 16);
            return ImportUtf8Bytes(code > 0xFFFF ? String.fromCharCode(0xD800 + ((code - 0x10000) >> 10), 0xDC00 + ((code - 0x10000) & 0x3FF))
                                                 : String.fromCharCode(code));
        }
        return ImportHas(named, c) ? named[c] : c;
    });
    return ImportUtf8Text(bytes);
}

// The text of a PostgreSQL string literal that is the whole TEXT ("" for NULL), else null: '...'
// (a backslash itself), E'...' (LaravelPostgresEscapeText), U&'...' with its escapes \XXXX and
// \+XXXXXX, or another character given by UESCAPE 'c', after its last part, and a dollar-quoted
// $$...$$ or $tag$...$tag$; a quoted literal goes on in a quoted part after white space that holds a
// line end ('a' <LF> 'b' is 'ab'), as PostgreSQL reads them.
function LaravelPostgresLiteral(text) {
    if (/^null$/i.test(text))
        return "";
    var dollar = /^\$([A-Za-z_\u0080-\uffff][\w\u0080-\uffff]*)?\$([\s\S]*)$/.exec(text);
    if (dollar) {
        var close = "$" + (dollar[1] || "") + "$";
        return dollar[2].length >= close.length && dollar[2].indexOf(close) == dollar[2].length - close.length
               ? dollar[2].substring(0, dollar[2].length - close.length) : null;
    }
    var head = /^(e|u&)?'/i.exec(text);
    if (!head)
        return null;
    var kind = (head[1] || "").toLowerCase(), body = kind == "e" ? /'((?:[^'\\]|\\[\s\S]|'')*)'/g : /'((?:[^']|'')*)'/g;
    var at = head[0].length - 1, parts = "", m;
    for (;;) {
        body.lastIndex = at;
        m = body.exec(text);
        if (!m || m.index != at)
            return null;
        parts += m[1];
        at = m.index + m[0].length;
        var gap = /^\s*/.exec(text.substring(at))[0];
        if (text.charAt(at + gap.length) != "'" || gap.indexOf("\n") < 0)
            break;
        at += gap.length;
    }
    var rest = text.substring(at), escape = "\\";
    if (kind == "u&") {
        var uescape = /^\s*uescape\s*'([^'])'$/i.exec(rest);
        if (uescape) {
            escape = uescape[1];
            rest = "";
        }
    }
    if (/\S/.test(rest) || (kind == "u&" && /[0-9a-fA-F+'"\s]/.test(escape)))
        return null;
    if (kind == "e")
        return LaravelPostgresEscapeText(parts);
    parts = parts.replace(/''/g, "'");
    if (kind != "u&")
        return parts;
    var quoted = escape.replace(/[\\^$.*+?()[\]{}|]/g, "\\$&"), bad = false;
    var decoded = parts.replace(new RegExp(quoted + "(?:" + quoted + "|\\+([0-9a-fA-F]{6})|([0-9a-fA-F]{4})|)", "g"), function(escaped, six, four) {
        if (escaped.length == 2 * escape.length)
            return escape;
        var code = parseInt(six || four || "", 16);
        if (isNaN(code) || code > 0x10FFFF) {
            bad = true;
            return escaped;
        }
        return code > 0xFFFF ? String.fromCharCode(0xD800 + ((code - 0x10000) >> 10), 0xDC00 + ((code - 0x10000) & 0x3FF))
                             : String.fromCharCode(code);
    });
    return bad ? null : decoded;
}

// The head of CREATE TABLE up to the table's name: MariaDB's OR REPLACE (the table of the name, of
// its kind, dropped first, as a CREATE TABLE over a table the import holds replaces it); temporary:
// MySQL's and SQLite's TEMPORARY, SQLite's and PostgreSQL's TEMP, PostgreSQL's LOCAL and GLOBAL
// before either, and a table of SQLite's temp or PostgreSQL's pg_temp schema; PostgreSQL's UNLOGGED
// table is a permanent one.
var LaravelSqlCreateHead = "^create\\s+(?:or\\s+replace\\s+)?(?:((?:(?:local|global)\\s+)?temp(?:orary)?\\s+)|unlogged\\s+)?table\\s+" +
                           "(if\\s+not\\s+exists\\s+)?((?:" + LaravelSqlName + "\\.)?" + LaravelSqlName + ")";

// How a CREATE TABLE takes what the import does not read: "like" where it copies another table
// (LIKE other, or (LIKE other ...) as MySQL and PostgreSQL take it, also among PostgreSQL's columns),
// "select" where a query gives it rows and columns (AS SELECT, PostgreSQL's AS TABLE other, AS VALUES
// and AS EXECUTE, MySQL's columns then [IGNORE|REPLACE] [AS] SELECT), "names" where PostgreSQL's list
// of names alone names the query's columns ((x, y) AS SELECT), else null.
function LaravelSqlCreateCopies(statement) {
    var head = new RegExp(LaravelSqlCreateHead + "\\s*", "i").exec(statement);
    if (!head)
        return null;
    // Quoted texts are blanked to spaces between their quotes, their places kept.
    var rest = statement.substring(head[0].length).replace(/'(?:[^'\\]|\\[\s\S]|'')*'|"(?:[^"\\]|\\[\s\S]|"")*"|`[^`]*`/g, function(quoted) {
        return quoted.charAt(0) + new Array(quoted.length - 1).join(" ") + quoted.charAt(0);
    });
    var query = /(?:^|\s)as\s+\(*\s*(?:table|values|execute)\b/i;
    if (/^(?:\(\s*)?like\b/i.test(rest))
        return "like";
    if (/^(?:as\s+)?\(*\s*(?:select|with)\b/i.test(rest) || /^as\s+\(*\s*(?:table|values|execute)\b/i.test(rest))
        return "select";
    if (rest.charAt(0) != "(")
        return null;
    for (var i = 0, depth = 0; i < rest.length; ++i) {
        if (rest.charAt(i) == "(")
            ++depth;
        else if (rest.charAt(i) == ")" && --depth == 0)
            break;
    }
    var parts = LaravelSqlSplit(statement.substring(head[0].length + 1, head[0].length + i));
    if (parts.some(function(part) { return /^like\s/i.test(part); }))
        return "like";
    if (!/\bselect\b/i.test(rest.substring(i + 1)) && !query.test(rest.substring(i + 1)))
        return null;
    var name = new RegExp("^" + LaravelSqlName + "$");
    return parts.length > 0 && parts.every(function(part) { return name.test(part); }) ? "names" : "select";
}

// The word of the query a CREATE TABLE is made of (LaravelSqlCreateCopies): SELECT, else PostgreSQL's
// TABLE, VALUES or EXECUTE.
function LaravelSqlQueryWord(statement) {
    var rest = statement.replace(/'(?:[^'\\]|\\[\s\S]|'')*'|"(?:[^"\\]|\\[\s\S]|"")*"|`[^`]*`/g, "''");
    var word = /\bas\s+\(*\s*(table|values|execute)\b/i.exec(rest);
    return word && !/\bselect\b/i.test(rest.substring(0, word.index)) ? word[1].toUpperCase() : "SELECT";
}

// The table a raw statement names: a temporary table hides the permanent one of its name, which the
// schema of the permanent tables reaches (SQLite's main.t, PostgreSQL's public.t; on MySQL, where
// temporary tables belong to a database, a database's name reaches the temporary one); null for none.
function LaravelSqlNamedTable(tables, text) {
    return LaravelSqlTableOfNames(tables, LaravelSqlDottedNames(text));
}

// As LaravelSqlNamedTable, of the name's parts (schema, table).
function LaravelSqlTableOfNames(tables, names) {
    var table = names.length > 0 ? tables.byName[names[names.length - 1]] || null : null;
    if (table && table.temporary && names.length > 1 && /^(?:main|public)$/i.test(names[0]) && !LaravelMySqlDriver())
        return table.shadowed || null;
    return table;
}

// Whether the project's default connection is MySQL's or MariaDB's.
function LaravelMySqlDriver() {
    return LaravelDefaultDriver() == "mysql" || LaravelDefaultDriver() == "mariadb";
}

// MariaDB's CREATE OR REPLACE of a table the import does not read (a copy, a query's) still drops the
// table of its name and kind first: a temporary one (the permanent one it hid standing again), else
// the permanent one, hidden or seen. LaravelSqlReplaceDropped tells whether one was dropped.
var LaravelSqlReplaceDropped = false;
function LaravelSqlReplacedUnread(tables, statement, declared) {
    LaravelSqlReplaceDropped = false;
    var head = new RegExp(LaravelSqlCreateHead, "i").exec(statement);
    if (!head || !/^create\s+or\s+replace\b/i.test(statement))
        return;
    var temporary = !!head[1] || /^[`"\[]?(?:temp|pg_temp(?:_\d+)?)[`"\]]?\./i.test(head[3]) && !LaravelMySqlDriver();
    var name = LaravelSqlUnquote(head[3]), existing = tables.byName[name];
    if (!existing || temporary && !existing.temporary || !temporary && existing.temporary && !existing.shadowed)
        return;
    LaravelSqlReplaceDropped = true;
    if (!temporary && existing.temporary) {
        LaravelNamesChanged();
        existing.shadowed = null;
        return;
    }
    LaravelDropTable(tables, name, declared);
}

// The changes of an ALTER TABLE that the last statement read left out (RENAME INDEX, an ALTER
// COLUMN of a form not read), for a warning.
var LaravelSqlUnread = [];

// The change of the last ALTER TABLE read that names a column its table lacks, which MySQL refuses
// with the whole statement ("Unknown column"): { change, column }, else null.
var LaravelSqlRefused = null;

// Whether a Blueprint's after() and first() place its column: in Schema::table(), where the
// project's default connection is MySQL's or MariaDB's, or not known (Laravel's default connection
// is mysql), as their grammar alone writes AFTER and FIRST (those of SQLite and PostgreSQL add the
// column last); MySQL's CREATE TABLE takes neither.
function LaravelBlueprintPlaces(context) {
    return !!context.blueprint && !context.blueprint.creating && (LaravelMySqlDriver() || LaravelDefaultDriver() == "");
}

// A change's place for its column, MySQL's FIRST or AFTER c at its end: { first } or { after }, else null.
function LaravelSqlPlace(change) {
    var m = new RegExp("\\s(?:(first)|after\\s+" + LaravelSqlName + ")\\s*$", "i").exec(change);
    return !m ? null : m[1] ? { "first": true } : { "after": LaravelSqlMatchedName(m, 2) };
}

// Puts the table's column first or after the column of a name (in any letter case), as MySQL's
// FIRST and AFTER place it; a column of that name the table lacks leaves it where it is.
function LaravelPlaceColumn(table, column, place) {
    var after = place.first ? null : LaravelFindColumn(table, place.after);
    var from = table.columns.indexOf(column);
    if (from < 0 || after === column || (!place.first && !after))
        return;
    table.columns.splice(from, 1);
    table.columns.splice(place.first ? 0 : table.columns.indexOf(after) + 1, 0, column);
}

// The first change of an ALTER TABLE's (LaravelSqlSplit) that names a column the table lacks as the
// changes before it leave the table (MODIFY c, CHANGE c d, RENAME COLUMN c TO d, AFTER c), as MySQL
// finds columns in any letter case: { change, column }, else null. A table that no migration made
// whole (a package's, made of the columns Schema::table() added) is taken as having any column.
function LaravelSqlMissingColumn(table, changes) {
    if (table.partial)
        return null;
    var names = ImportMap();
    table.columns.forEach(function(c) { names[c.name.toLowerCase()] = true; });
    var lacks = function(name) { return !ImportHas(names, String(name).toLowerCase()); };
    for (var k = 0; k < changes.length; ++k) {
        var change = changes[k], place = LaravelSqlPlace(change), missing = null;
        var renamed = new RegExp("^rename\\s+(?:column\\s+)?" + LaravelSqlName + "\\s+to\\s+" + LaravelSqlName + "\\s*$", "i").exec(change);
        var modify = /^(modify|change)\s+(?:column\s+)?([\s\S]*)$/i.exec(change);
        var add = /^add\s+(?!constraint\b|primary\b|unique\b|key\b|index\b|foreign\b|fulltext\b|spatial\b|check\b|exclude\b)(?:column\s+)?(?:if\s+not\s+exists\s+)?([\s\S]*)$/i.exec(change);
        var drop = new RegExp("^drop\\s+(?:column\\s+)?(?:if\\s+exists\\s+)?" + LaravelSqlName + "\\s*$", "i").exec(change);
        if (renamed && !/^rename\s+(?:index|key|constraint)\s/i.test(change)) {
            if (lacks(LaravelSqlMatchedName(renamed, 1)))
                missing = LaravelSqlMatchedName(renamed, 1);
            delete names[LaravelSqlMatchedName(renamed, 1).toLowerCase()];
            names[LaravelSqlMatchedName(renamed, 5).toLowerCase()] = true;
        } else if (modify) {
            var changing = /^change$/i.test(modify[1]);
            var column = LaravelSqlColumn(changing ? modify[2].replace(new RegExp("^" + LaravelSqlName + "\\s+"), "") : modify[2]);
            var head = new RegExp("^" + LaravelSqlName).exec(modify[2]);
            var old = changing ? (head ? LaravelSqlMatchedName(head, 1) : null) : column ? column.name : null;
            if (old !== null && lacks(old))
                missing = old;
            else if (place && place.after && lacks(place.after))
                missing = place.after;
            if (old !== null && column) {
                delete names[old.toLowerCase()];
                names[column.name.toLowerCase()] = true;
            }
        } else if (add) {
            var added = LaravelSqlColumn(add[1]);
            if (added && place && place.after && lacks(place.after))
                missing = place.after;
            if (added)
                names[added.name.toLowerCase()] = true;
        } else if (drop) {
            delete names[LaravelSqlMatchedName(drop, 1).toLowerCase()];
        }
        if (missing !== null)
            return { "change": changes[k], "column": missing };
    }
    return null;
}

// ALTER [COLUMN] c and its action on the column (null where the table has none): SET DEFAULT (a
// literal, PostgreSQL's cast after it left out) and DROP DEFAULT, PostgreSQL's SET and DROP NOT NULL and [SET DATA] TYPE (the column
// keeping its default, null and comment, as PostgreSQL keeps them); the storage and visibility
// settings change nothing drawn; any other action is left for a warning.
function LaravelSqlAlterColumn(table, column, action, change) {
    var text = action.replace(/\s+$/, ""), defaultValue = /^set\s+default\s+([\s\S]*?)(?:::[a-z][\w ]*(?:\(\d+\))?)?$/i.exec(text);
    var type = /^(?:set\s+data\s+)?type\s+([\s\S]*?)(?:\s+collate\s+\S+)?(?:\s+using\s+[\s\S]*)?$/i.exec(text);
    var typed = type ? LaravelSqlColumn("c " + type[1]) : null;
    var literal = defaultValue ? LaravelSqlColumn("c int default " + defaultValue[1]) : null;
    // PostgreSQL's dollar quotes and E'...' and U&'...' with their escapes, as a column's DEFAULT reads them.
    var quoted = defaultValue && LaravelPostgresSql() && /^(?:\$|e'|u&')/i.test(defaultValue[1]) ? LaravelPostgresLiteral(defaultValue[1]) : null;
    if (quoted !== null)
        literal = { "defaultValue": quoted };
    if (/^(?:set\s+(?:statistics|storage|compression|visible|invisible)\b|(?:set|reset)\s*\(|visible$|invisible$)/i.test(text))
        return;
    if (!(/^(?:drop\s+default|(?:set|drop)\s+not\s+null)$/i.test(text) || typed ||
          quoted !== null || literal && (literal.defaultValue !== undefined || /^null$/i.test(defaultValue[1])) &&
          /^(?:'(?:[^']|'')*'|[\w.-]+)$/.test(defaultValue[1]))) {
        LaravelSqlUnread.push(change);
        return;
    }
    if (!column)
        return;
    if (/^drop\s+default$/i.test(text) || literal && literal.defaultValue === undefined)
        delete column.defaultValue;
    else if (literal)
        column.defaultValue = literal.defaultValue;
    else if (/^(set|drop)\s+not\s+null$/i.test(text))
        column.nullable = /^drop/i.test(text);
    else
        ["type", "length", "total", "places", "allowed", "unsigned"].forEach(function(property) {
            if (typed[property] === undefined)
                delete column[property];
            else
                column[property] = typed[property];
        });
}

// Copies the columns of a parent table (PostgreSQL's INHERITS, PARTITION OF; none where not known)
// into the table, a column of the name there already replaced in its place; a partition keeps their
// primary key, an inheriting table keeps no key.
function LaravelSqlInheritColumns(table, parent, partition) {
    if (!parent)
        return;
    parent.columns.forEach(function(column) {
        var copy = ImportMap();
        for (var key in column)
            if (ImportHas(column, key))
                copy[key] = column[key];
        if (!partition)
            copy.primary = copy.unique = false;
        LaravelAddColumn(table, copy);
    });
    if (partition)
        table.primary = parent.primary.slice();
}

// The name of the table a raw ALTER TABLE changes where the migrations do not make it
// (LaravelSqlMissingTable), or where it is one whose Schema::create() closure is running, which
// Laravel runs before it makes the table (LaravelSqlPendingTable); its changes are left out.
var LaravelSqlMissingTable = null, LaravelSqlPendingTable = null;

function LaravelSqlStatement(tables, statement, skipped, declared) {
    LaravelSqlUnread = [];
    LaravelSqlRefused = null;
    LaravelSqlMissingTable = LaravelSqlPendingTable = null;
    var create = new RegExp(LaravelSqlCreateHead + "\\s*\\(", "i").exec(statement), copies = LaravelSqlCreateCopies(statement);
    if (copies == "like" || copies == "select" && !create) {
        LaravelSqlReplacedUnread(tables, statement, declared);
        return false;
    }
    if (create) {
        // On MySQL temp and pg_temp are names of databases.
        var temporary = !!create[1] || /^[`"\[]?(?:temp|pg_temp(?:_\d+)?)[`"\]]?\./i.test(create[3]) && !LaravelMySqlDriver();
        var name = LaravelSqlUnquote(create[3]);
        if (skipped && skipped.indexOf(name) >= 0)
            return true;
        // IF NOT EXISTS makes nothing where a table of its kind has the name: a temporary one for a
        // temporary table, else a permanent one, seen or hidden.
        var existing = tables.byName[name];
        if (create[2] && existing && (temporary ? !!existing.temporary : !existing.temporary || !!existing.shadowed))
            return true;
        var open = create[0].length - 1, depth = 0, close = -1;
        for (var i = open, postgres = LaravelSqlDialect(); i < statement.length; ++i) {
            var c = statement.charAt(i), end = ImportSqlQuoteEnd(statement, i, postgres);
            if (end >= 0) {
                i = end;
            } else if (c == "(") {
                ++depth;
            } else if (c == ")" && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0)
            return false;
        var previous = tables.byName[name] || null;
        var place = previous ? tables.order.indexOf(name) : -1;
        LaravelRemoveTable(tables, name);
        var table = LaravelTable(tables, name);
        if (declared)
            table.created = { "file": declared.file, "statement": declared.statement, "anchor": declared.anchor };
        if (temporary)
            table.temporary = { "file": declared ? declared.file : "", "line": declared ? ImportSourceLine(declared.file, declared.statement, declared.anchor) : 0,
                                "migration": declared ? declared.migration : "" };
        LaravelSqlTableComment(table, statement.substring(close + 1));
        LaravelSettleCreated(tables, table, previous, place);
        // PostgreSQL's INHERITS (a, b): the parents' columns first, a column of the same name
        // declared again taking the parent's place.
        var inherits = LaravelPostgresSql() ? /^\s*inherits\s*\(([^)]*)\)/i.exec(statement.substring(close + 1)) : null;
        if (inherits)
            LaravelSqlSplit(inherits[1]).forEach(function(parent) {
                var found = LaravelSqlNamedTable(tables, parent);
                if (found)
                    LaravelSqlInheritColumns(table, found, false);
                else
                    LaravelSqlUnread.push("INHERITS " + parent + ", a table the migrations do not make");
            });
        var parts = LaravelSqlSplit(statement.substring(open + 1, close));
        for (var p = 0; p < parts.length; ++p)
            LaravelSqlPart(tables, table, parts[p], declared);
        return true;
    }
    // PostgreSQL's CREATE TABLE t PARTITION OF parent ...: the parent's columns and primary key.
    var partition = LaravelPostgresSql() ? new RegExp(LaravelSqlCreateHead + "\\s+partition\\s+of\\s+((?:" + LaravelSqlName + "\\.)?" +
                                                      LaravelSqlName + ")", "i").exec(statement) : null;
    var nameGroups = new RegExp(LaravelSqlName + "|").exec("").length - 1;
    var partitioned = partition ? LaravelSqlNamedTable(tables, partition[4 + 2 * nameGroups]) : null;
    if (partition && partitioned) {
        var partName = LaravelSqlUnquote(partition[3]);
        if (partition[2] && tables.byName[partName])
            return true;
        LaravelRemoveTable(tables, partName);
        var part = LaravelTable(tables, partName);
        if (declared)
            part.created = { "file": declared.file, "statement": declared.statement, "anchor": declared.anchor };
        LaravelSqlInheritColumns(part, partitioned, true);
        return true;
    }
    // PostgreSQL's ALTER TABLE [IF EXISTS] [ONLY] name.
    var alter = new RegExp("^alter\\s+table\\s+(?:if\\s+exists\\s+)?(?:only\\s+)?((?:" + LaravelSqlName + "\\.)?" + LaravelSqlName +
                           ")\\s+([\\s\\S]*)$", "i").exec(statement);
    if (alter) {
        var altered = LaravelSqlNamedTable(tables, alter[1]);
        if (!altered || altered.creating) {
            if (altered)
                LaravelSqlPendingTable = altered.name;
            else
                LaravelSqlMissingTable = LaravelSqlUnquote(alter[1]);
            return true;
        }
        var changes = LaravelSqlSplit(alter[10]);
        // A change naming a column the table lacks: MySQL refuses the statement, none of its changes made.
        LaravelSqlRefused = LaravelSqlMissingColumn(altered, changes);
        if (LaravelSqlRefused)
            return true;
        for (var k = 0; k < changes.length; ++k) {
            var change = changes[k];
            var add = /^add\s+(?!constraint\b|primary\b|unique\b|key\b|index\b|foreign\b|fulltext\b|spatial\b|check\b|exclude\b)(?:column\s+)?(?:if\s+not\s+exists\s+)?([\s\S]*)$/i.exec(change);
            var drop = new RegExp("^drop\\s+(?:column\\s+)?(?:if\\s+exists\\s+)?" + LaravelSqlName + "\\s*$", "i").exec(change);
            var dropKey = new RegExp("^drop\\s+(foreign\\s+key|constraint)\\s+(?:if\\s+exists\\s+)?" + LaravelSqlName, "i").exec(change);
            var dropIndexOf = new RegExp("^drop\\s+(?:index|key)\\s+(?:if\\s+exists\\s+)?" + LaravelSqlName + "\\s*$", "i").exec(change);
            var modify = /^(?:modify|change)\s+(?:column\s+)?([\s\S]*)$/i.exec(change);
            var rename = new RegExp("^rename\\s+to\\s+" + LaravelSqlName, "i").exec(change);
            // RENAME [COLUMN] a TO b (MySQL's needs COLUMN), where a column keeps its keys, indexes
            // and comment; ALTER [COLUMN] a with a default, a null or a type (PostgreSQL's).
            var renameColumn = new RegExp("^rename\\s+(?:column\\s+)?" + LaravelSqlName + "\\s+to\\s+" + LaravelSqlName + "\\s*$", "i").exec(change);
            var alterColumn = new RegExp("^alter\\s+(?:column\\s+|(?!(?:index|constraint|check|key)\\s))" + LaravelSqlName + "\\s+([\\s\\S]*)$", "i").exec(change);
            if (renameColumn && !/^rename\s+(?:index|key|constraint)\s/i.test(change)) {
                LaravelRenameColumn(altered, LaravelSqlMatchedName(renameColumn, 1), LaravelSqlMatchedName(renameColumn, 5), tables);
            } else if (alterColumn) {
                LaravelSqlAlterColumn(altered, LaravelFindColumn(altered, LaravelSqlMatchedName(alterColumn, 1)), alterColumn[5], change);
            } else if (/^rename\s/i.test(change) && !rename) {
                LaravelSqlUnread.push(change);
            } else if (/^add\s+/i.test(change) && !add) {
                LaravelSqlPart(tables, altered, change.replace(/^add\s+/i, ""), declared);
            } else if (add) {
                var added = LaravelSqlColumn(add[1]);
                if (added)
                    LaravelSqlAddColumn(tables, altered, added, declared);
                if (added && LaravelSqlPlace(change))
                    LaravelPlaceColumn(altered, added, LaravelSqlPlace(change));
            } else if (dropIndexOf) {
                LaravelDropIndex(altered, LaravelSqlMatchedName(dropIndexOf, 1));
            } else if (dropKey) {
                var keyName = LaravelSqlUnquote(dropKey[0].replace(/^drop\s+(?:foreign\s+key|constraint)\s+(?:if\s+exists\s+)?/i, ""));
                // A raw key made without a name has PostgreSQL's name there (t_a_fkey).
                var postgres = /^constraint$/i.test(dropKey[1]) && LaravelDefaultDriver() == "pgsql";
                LaravelNamesChanged();
                altered.keys = altered.keys.filter(function(x) {
                    return LaravelForeignName(altered, x) != keyName && !(postgres && x.postgresName && x.postgresName == keyName);
                });
                if (altered.constraints)
                    altered.constraints = altered.constraints.filter(function(named) { return named != keyName; });
                // DROP CONSTRAINT drops a unique key of the name too (PostgreSQL's only raw way).
                if (/^constraint$/i.test(dropKey[1]))
                    LaravelDropIndex(altered, keyName);
            } else if (drop) {
                LaravelDropColumn(altered, LaravelSqlMatchedName(drop, 1));
            } else if (modify) {
                var modified = /^change\s+/i.test(change) ? modify[1].replace(new RegExp("^" + LaravelSqlName + "\\s+"), "") : modify[1];
                var old = /^change\s+/i.test(change) ? LaravelSqlUnquote(modify[1]) : null;
                var column = LaravelSqlColumn(modified);
                if (column) {
                    if (old && old != column.name)
                        LaravelRenameColumn(altered, old, column.name, tables);
                    // The column's unique and primary keys stay, as MySQL keeps them (a primary
                    // key's column not null).
                    var existing = LaravelFindColumn(altered, column.name);
                    if (existing) {
                        if (existing.unique && !column.unique)
                            column.uniqueName = existing.uniqueName;
                        column.unique = column.unique || existing.unique;
                        column.primary = column.primary || existing.primary;
                        column.nullable = column.nullable && !column.primary;
                        // MODIFY c of a column C names it as written, as MySQL does.
                        if (existing.name != column.name)
                            LaravelRenameColumn(altered, existing.name, column.name, tables);
                    }
                    LaravelSqlAddColumn(tables, altered, column, declared);
                    if (LaravelSqlPlace(change))
                        LaravelPlaceColumn(altered, column, LaravelSqlPlace(change));
                }
            } else if (rename && tables.byName[altered.name] === altered) {
                LaravelRenameTable(tables, altered.name, LaravelSqlMatchedName(rename, 1));
            } else if (rename) {
                LaravelRenameHidden(tables, altered, LaravelSqlMatchedName(rename, 1));
            } else {
                LaravelSqlTableComment(altered, change);
            }
        }
        return true;
    }
    // DROP INDEX name [ON table]: the index of that name goes from the table, or from each table
    // that has one.
    var dropIndex = new RegExp("^drop\\s+index\\s+(?:concurrently\\s+)?(?:if\\s+exists\\s+)?((?:" + LaravelSqlName + "\\.)?" +
                               LaravelSqlName + ")(?:\\s+on\\s+((?:" + LaravelSqlName + "\\.)?" + LaravelSqlName + "))?" +
                               "(?:\\s+(?:cascade|restrict))?\\s*$", "i").exec(statement);
    if (dropIndex) {
        var indexName = LaravelSqlUnquote(dropIndex[1]);
        var on = dropIndex[10] ? tables.byName[LaravelSqlUnquote(dropIndex[10])] : null;
        for (var t in tables.byName)
            if (!dropIndex[10] || tables.byName[t] === on)
                LaravelDropIndex(tables.byName[t], indexName);
        return true;
    }
    // PostgreSQL's COMMENT ON TABLE t IS 'text' and COMMENT ON COLUMN t.c IS 'text' (a schema before
    // either; E'text' with PostgreSQL's backslash escapes; NULL takes the comment away): the table's
    // description, the column's comment, as comment() gives them.
    var commentHead = /^comment\s+on\s+(table|column)\s+/i.exec(statement);
    if (commentHead) {
        // The name ends at the first IS after which a literal or NULL ends the statement.
        var commentIs = /\s+is\s+/gi, found, commentOn = null;
        commentIs.lastIndex = commentHead[0].length;
        while (!commentOn && (found = commentIs.exec(statement)) !== null) {
            var literal = LaravelPostgresLiteral(statement.substring(found.index + found[0].length).replace(/\s+$/, ""));
            if (literal !== null)
                commentOn = { "name": statement.substring(commentHead[0].length, found.index), "text": literal };
        }
        // Another form (a literal not read) is told as left out.
        if (!commentOn)
            return false;
        var commented = LaravelSqlDottedNames(commentOn.name);
        var onColumn = /^column$/i.test(commentHead[1]);
        var owner = commented.length > (onColumn ? 1 : 0) ? LaravelSqlTableOfNames(tables, commented.slice(0, commented.length - (onColumn ? 1 : 0))) : null;
        var target = owner && onColumn ? LaravelFindColumn(owner, commented[commented.length - 1]) : owner;
        if (target) {
            var text = commentOn.text;
            if (text.length == 0)
                delete target.comment;
            else
                target.comment = text;
        }
        return true;
    }
    // DROP TABLE of one table or, as MySQL and PostgreSQL have it, of several; MySQL's DROP
    // TEMPORARY TABLE drops temporary tables alone.
    var dropTable = /^drop\s+(temporary\s+)?table\s+(?:if\s+exists\s+)?([\s\S]*?)(?:\s+(?:cascade|restrict))?\s*$/i.exec(statement);
    if (dropTable) {
        LaravelSqlSplit(dropTable[2]).forEach(function(part) {
            var dropped = LaravelSqlNamedTable(tables, part);
            if (!dropped || (dropTable[1] && !dropped.temporary))
                return;
            var name = dropped.name;
            if (tables.byName[name] !== dropped) {
                // The permanent table a temporary one hides goes; the temporary one stays.
                LaravelNamesChanged();
                delete tables.byName[name].shadowed;
                if (declared)
                    (tables.dropped || (tables.dropped = ImportMap()))[name] = declared;
                return;
            }
            LaravelDropTable(tables, name, declared);
        });
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Models

// The classes whose declarations a model takes, in PHP's order: the class and the traits it uses
// (with the traits they use), then its parent and so on; classes of the project only.
function LaravelLineage(model) {
    if (model.lineage)
        return model.lineage;
    var lineage = [], seen = ImportMap();
    var add = function(cls) {
        if (!cls || seen[cls.fullName])
            return;
        seen[cls.fullName] = true;
        lineage.push(cls);
        for (var t = 0; t < cls.traits.length; ++t)
            add(model.classes[cls.traits[t]]);
    };
    for (var cls = model.cls; cls; cls = cls.parentClass)
        add(cls);
    model.lineage = lineage;
    return lineage;
}

// The first method of a lineage by name (any letter case), or null.
function LaravelLineageMethod(lineage, name) {
    for (var i = 0; i < lineage.length; ++i) {
        var method = lineage[i].methods[ImportFoldAscii(name)];
        if (method)
            return method;
    }
    return null;
}

// What Laravel's model attributes (Illuminate\Database\Eloquent\Attributes) declare: per attribute,
// its parameters and the model property each sets, or the value it gives the property.
var LaravelAttributeNamespace = "Illuminate\\Database\\Eloquent\\Attributes\\";
var LaravelModelAttributes = {
    "Table": { "parameters": ["name", "key", "keyType", "incrementing", "timestamps"],
               "properties": { "table": "name", "primaryKey": "key", "keyType": "keyType", "incrementing": "incrementing",
                               "timestamps": "timestamps" } },
    "Fillable": { "parameters": ["columns"], "properties": { "fillable": "columns" } },
    "Guarded": { "parameters": ["columns"], "properties": { "guarded": "columns" } },
    "Unguarded": { "parameters": [], "values": { "guarded": { "kind": "array", "items": [] } } },
    "WithoutIncrementing": { "parameters": [], "values": { "incrementing": { "kind": "bool", "value": false } } },
    "WithoutTimestamps": { "parameters": [], "values": { "timestamps": { "kind": "bool", "value": false } } }
};

// The table and key properties that Laravel's own model classes outside the common bases declare.
var LaravelFrameworkModelProperties = {
    "illuminate\\notifications\\databasenotification": { "table": "'notifications'", "keyType": "'string'", "incrementing": "false" }
};

// A model property as the model declares it: the property of the first class of its lineage that
// declares it, or the value a model attribute of that class gives it; else the one Laravel's class
// at the top of the lineage declares; null where none does.
function LaravelProperty(model, name) {
    var lineage = LaravelLineage(model);
    var top = model.cls;
    for (var depth = 0; top && top.parentClass && depth < 32; ++depth)
        top = top.parentClass;
    var framework = top ? LaravelFrameworkModelProperties[top.parent.toLowerCase()] : null;
    for (var i = 0; i < lineage.length; ++i) {
        var cls = lineage[i];
        var text = cls.properties[name];
        if (text !== undefined) {
            var m = /=\s*([\s\S]*?)\s*;?\s*$/.exec(text);
            return m ? ImportPhpValue(m[1]) : null;
        }
        for (var a = 0; a < cls.attributes.length; ++a) {
            var attribute = cls.attributes[a];
            var kind = attribute.name.indexOf(LaravelAttributeNamespace) == 0 ? attribute.name.substring(LaravelAttributeNamespace.length) : "";
            if (!ImportHas(LaravelModelAttributes, kind))
                continue;
            var declared = LaravelModelAttributes[kind];
            if (declared.values && declared.values[name])
                return declared.values[name];
            if (declared.properties && declared.properties[name]) {
                var value = ImportPhpPositional(attribute.arguments, declared.parameters)[declared.parameters.indexOf(declared.properties[name])];
                if (value)
                    return value;
            }
        }
    }
    return framework && ImportHas(framework, name) ? ImportPhpValue(framework[name]) : null;
}

function LaravelIsA(cls, bases) {
    for (var c = cls; c; c = c.parentClass)
        for (var i = 0; i < bases.length; ++i)
            if (c.parent.toLowerCase() == bases[i].toLowerCase())
                return true;
    return false;
}

// A class that extends, directly or through classes of the project, a class outside the project
// that a package names as a model (in a Models namespace, or named ...Model): such a parent, as
// Laratrust's Role or a package's User, extends Eloquent's Model in the package.
function LaravelPackageModelBase(cls) {
    for (var c = cls, depth = 0; c && depth < 32; c = c.parentClass, ++depth)
        if (!c.parentClass && c.parent.length > 0)
            return /\\Models?\\[^\\]+$/.test(c.parent) || /Model$/.test(c.parent) ? c.parent : "";
    return "";
}

// Whether the model, a class it extends or a trait of theirs uses the trait (its full name).
function LaravelUsesTrait(model, trait) {
    var lineage = LaravelLineage(model);
    for (var i = 0; i < lineage.length; ++i)
        if (lineage[i].traits.indexOf(trait) >= 0)
            return true;
    return false;
}

function LaravelModelKey(model) {
    return ImportPhpText(LaravelProperty(model, "primaryKey"), "id");
}

// The traits that give a model a string key that does not increment.
var LaravelUniqueIdTraits = ["Illuminate\\Database\\Eloquent\\Concerns\\HasUuids", "Illuminate\\Database\\Eloquent\\Concerns\\HasUlids",
                             "Illuminate\\Database\\Eloquent\\Concerns\\HasVersion7Uuids"];

// The model's $incrementing and $keyType, null where neither it nor a class it extends declares them;
// Laravel's Pivot declares $incrementing false, HasUuids and HasUlids make the key a string that
// does not increment.
function LaravelKeyDeclarations(model) {
    var uniqueIds = LaravelUniqueIdTraits.some(function(trait) { return LaravelUsesTrait(model, trait); });
    var incrementing = LaravelProperty(model, "incrementing");
    var keyType = LaravelProperty(model, "keyType");
    return { "incrementing": uniqueIds ? "false" : incrementing && incrementing.kind == "bool" ? String(incrementing.value)
                                                 : model.pivot ? "false" : null,
             "keyType": uniqueIds ? "string" : keyType && keyType.kind == "string" ? keyType.value : null,
             "ulid": LaravelUsesTrait(model, "Illuminate\\Database\\Eloquent\\Concerns\\HasUlids") };
}

// Whether the model's key is an incrementing int, as Laravel's defaults have it.
function LaravelIncrementingIntegerKey(model) {
    var declared = LaravelKeyDeclarations(model);
    return declared.incrementing !== "false" && (declared.keyType === null || declared.keyType == "int");
}

// Laravel's getForeignKey(): the model's snake name and its key.
function LaravelForeignKey(model) {
    return InflectorSnake(ImportPhpShortName(model.className)) + "_" + LaravelModelKey(model);
}

function LaravelModelTable(model) {
    var table = ImportPhpText(LaravelProperty(model, "table"), "");
    if (table.length > 0)
        return table;
    if (model.pivot)
        return InflectorSnake(InflectorLaravelSingular(ImportPhpShortName(model.className))).replace(/\\/g, "");
    return InflectorSnake(InflectorLaravelPluralStudly(ImportPhpShortName(model.className)));
}

// The model's casts by column: its $casts and what its casts() method returns, which Laravel merges
// over them. A class (an enum, a cast class) is named in full, an expression by its text.
function LaravelCasts(model) {
    var casts = ImportMap();
    var read = function(value, cls) {
        if (!value || value.kind != "array")
            return;
        for (var j = 0; j < value.items.length; ++j) {
            var item = value.items[j];
            var column = ImportPhpText(item.key, "");
            if (column.length == 0)
                continue;
            casts[column] = item.value.kind == "class" ? ImportPhpResolve(cls.source, item.value.value, false) : ImportPhpSource(item.value);
        }
    };
    var lineage = LaravelLineage(model);
    for (var i = 0; i < lineage.length; ++i)
        if (lineage[i].properties.casts !== undefined) {
            read(LaravelProperty({ "lineage": [lineage[i]] }, "casts"), lineage[i]);
            break;
        }
    for (var k = 0; k < lineage.length; ++k) {
        var method = lineage[k].methods.casts;
        if (!method)
            continue;
        var statements = ImportPhpStatements(method.body);
        for (var s = 0; s < statements.length; ++s)
            if (statements[s].kind == "return")
                read(ImportPhpValue(statements[s].text), lineage[k]);
        break;
    }
    return casts;
}

// The relation a model's method returns: the first call on $this of a relation kind, with its
// arguments in the order of the relation's parameters and the calls chained on it.
var LaravelRelationParameters = {
    "hasOne": ["related", "foreignKey", "localKey"], "hasMany": ["related", "foreignKey", "localKey"],
    "belongsTo": ["related", "foreignKey", "ownerKey", "relation"],
    "belongsToMany": ["related", "table", "foreignPivotKey", "relatedPivotKey", "parentKey", "relatedKey", "relation"],
    "morphTo": ["name", "type", "id", "ownerKey"], "morphOne": ["related", "name", "type", "id", "localKey"],
    "morphMany": ["related", "name", "type", "id", "localKey"],
    "morphToMany": ["related", "name", "table", "foreignPivotKey", "relatedPivotKey", "parentKey", "relatedKey", "relation", "inverse"],
    "morphedByMany": ["related", "name", "table", "foreignPivotKey", "relatedPivotKey", "parentKey", "relatedKey", "relation"],
    "hasManyThrough": ["related", "through", "firstKey", "secondKey", "localKey", "secondLocalKey"],
    "hasOneThrough": ["related", "through", "firstKey", "secondKey", "localKey", "secondLocalKey"]
};

// Whether the method's head lists anything between its brackets.
function LaravelTakesParameters(method) {
    return method.head.substring(method.head.indexOf("(")).replace(/[()\s]/g, "").length > 0;
}

// `$this->hasMany(` and the like, any relation kind in any letter case.
var LaravelBuiltRelation = new RegExp("\\$this\\s*->\\s*(" + Object.keys(LaravelRelationParameters).join("|") + ")\\s*\\(", "i");

// Calls that run a relation's query or act on its rows: a chain that holds one returns a result
// (a model, a collection, a number), no relation (`return $this->hasMany(Media::class)->first()`).
var LaravelQueryResult = /^(?:get|getResults|first|firstOrFail|firstOrNew|firstOrCreate|firstWhere|updateOrCreate|find|findOrFail|findOrNew|findMany|sole|value|valueOrFail|pluck|exists|doesntExist|count|sum|avg|average|min|max|aggregate|implode|paginate|simplePaginate|cursorPaginate|cursor|lazy|lazyById|chunk|chunkById|each|toSql|toRawSql|create|createMany|forceCreate|make|save|saveMany|update|delete|forceDelete|increment|decrement|insert|attach|detach|sync|syncWithoutDetaching|toggle|associate|dissociate|touch)$/i;

function LaravelChainGivesResult(calls) {
    for (var i = 0; i < calls.length; ++i)
        if (LaravelQueryResult.test(calls[i].name))
            return true;
    return false;
}

// Whether every text the method returns (nothing apart) is a whole chain on $this that runs a
// query: the method is no relation, though it builds one.
function LaravelReturnsQueryResult(method) {
    var returns = LaravelMethodReturns(method);
    for (var r = 0; returns && r < returns.length; ++r)
        if (returns[r].property !== null || !returns[r].calls || !LaravelChainGivesResult(returns[r].calls))
            return false;
    return returns !== null && returns.length > 0;
}

// The relation a method returns, read once a method.
function LaravelRelationOf(method) {
    if (method.relation === undefined)
        method.relation = LaravelReadRelationOf(method);
    return method.relation;
}

// Whether a return statement of a text names the variable, as PHP compares them: letter case counts.
function LaravelReturnsVariable(text, variable) {
    var returned = /\breturn\b[^;]*/gi, statement;
    while ((statement = returned.exec(text)) !== null)
        if (ImportPhpFindNamed(statement[0], /\$(\w+)/g, variable, false))
            return true;
    return false;
}

// Whether every value the method returns (null apart) builds the relation of the call, of the same
// kind with the same arguments, whatever is chained on it: one of two relations that a condition
// picks (`if ($this->type == 'in') return $this->belongsTo(A::class, 'a_id'); return
// $this->belongsTo(A::class, 'b_id');`) is none, and so are returns that cannot be read.
function LaravelReturnsOnlyRelation(method, call) {
    var returns = LaravelMethodReturns(method);
    if (returns === null)
        return false;
    for (var r = 0; r < returns.length; ++r) {
        var calls = returns[r].calls;
        if (returns[r].property !== null || !calls || calls.length == 0 || !LaravelSameRelationCall(calls[0], call))
            return false;
    }
    return true;
}

// Whether two calls build one relation: the same kind with the same arguments.
function LaravelSameRelationCall(a, b) {
    if (String(a.name).toLowerCase() != String(b.name).toLowerCase() || a.arguments.length != b.arguments.length)
        return false;
    for (var i = 0; i < a.arguments.length; ++i)
        if (a.arguments[i].kind != b.arguments[i].kind || ImportPhpSource(a.arguments[i]) != ImportPhpSource(b.arguments[i]) ||
            a.arguments[i].parameter !== b.arguments[i].parameter)
            return false;
    return true;
}

// Whether every value a method gives the variable holding its relation builds that relation or
// narrows the variable's (`$q = $q->where(...)`): one of two relations a condition picks (`$q =
// $this->belongsTo(A::class); if ($x) { $q = $this->belongsTo(B::class); }`) is none.
function LaravelHeldOnlyRelation(body, variable, call) {
    var assigned = /\$(\w+)\s*=(?![=>])\s*/g, found;
    while ((found = assigned.exec(body)) !== null) {
        if (found[1] !== variable)
            continue;
        var rest = body.substring(assigned.lastIndex);
        if (rest.substring(0, variable.length + 1) == "$" + variable && /^\s*->/.test(rest.substring(variable.length + 1)))
            continue;
        var on = /^\$this\s*(?=->)/.exec(rest), calls = on ? ImportPhpChain(rest.substring(on[0].length)) : [];
        if (calls.length == 0 || !LaravelSameRelationCall(calls[0], call))
            return false;
    }
    return true;
}

function LaravelReadRelationOf(method) {
    // Relations take no parameters.
    if (LaravelTakesParameters(method))
        return null;
    var m = /\breturn\s+\$this\s*(->[\s\S]*)$/i.exec(method.body), calls = m ? ImportPhpChain(m[1]) : null;
    if (!m) {
        // The relation held in a variable that is returned, maybe with constraints
        // ($query = $this->hasOne(...); return $cond ? $query->where(...) : $query;): the first
        // such assignment, after others on $this ($sorted = $this->isSorted();).
        var held = /\$(\w+)\s*=\s*\$this\s*(?=->)/g, kinds = Object.keys(LaravelRelationParameters), found;
        while ((found = held.exec(method.body)) !== null) {
            var rest = method.body.substring(held.lastIndex), heldCalls = ImportPhpChain(rest);
            if (heldCalls.length > 0 && ImportHas(LaravelRelationParameters, ImportPhpNameAmong(heldCalls[0].name, kinds)) &&
                LaravelReturnsVariable(rest, found[1])) {
                if (!LaravelHeldOnlyRelation(ImportPhpWithoutComments(method.body), found[1], heldCalls[0]))
                    return null;
                calls = heldCalls;
                break;
            }
        }
        if (!calls)
            return null;
    }
    if (calls.length > 0)
        calls[0].name = ImportPhpNameAmong(calls[0].name, Object.keys(LaravelRelationParameters));
    if (calls.length == 0 || !ImportHas(LaravelRelationParameters, calls[0].name) || LaravelChainGivesResult(calls.slice(1)))
        return null;
    if (m && !LaravelReturnsOnlyRelation(method, calls[0]))
        return null;
    return { "kind": calls[0].name, "args": ImportPhpPositional(calls[0].arguments, LaravelRelationParameters[calls[0].name]),
             "chain": calls.slice(1), "method": method.name };
}

// ---------------------------------------------------------------------------------------------
// The import's steps

// Every source of the scan, parsed: the migrations and the classes by full name.
function LaravelReadSources(root, files, workPath) {
    var sources = { "migrations": [], "classes": ImportMap(), "classList": [], "dumps": [], "list": [], "functions": ImportMap() };
    for (var i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        ImportStep("Reading [" + path + "]");
        if (LaravelIsSchemaDump(root, path)) {
            sources.dumps.push(path);
            continue;
        }
        var source = LaravelReadSource(path, workPath, i);
        if (!source)
            continue;
        sources.list.push(source);
        for (var f = 0; f < source.functions.length; ++f) {
            var named = (source.namespace.length > 0 ? source.namespace + "\\" : "") + source.functions[f].name;
            sources.functions[named] = { "body": source.functions[f].body, "source": source };
        }
        if (LaravelIsMigration(root, path))
            sources.migrations.push(source);
        for (var j = 0; j < source.classes.length; ++j) {
            sources.classes[source.classes[j].fullName] = source.classes[j];
            sources.classList.push(source.classes[j]);
        }
    }
    // A parent class is found in any letter case, as PHP finds it.
    var byLowerName = ImportMap();
    for (var l = sources.classList.length - 1; l >= 0; --l)
        byLowerName[sources.classList[l].fullName.toLowerCase()] = sources.classList[l];
    for (var c = 0; c < sources.classList.length; ++c) {
        var parent = sources.classList[c].parent;
        sources.classList[c].parentClass = sources.classes[parent] || byLowerName[parent.toLowerCase()] || null;
    }
    // A lineage that comes back to a class of its own (A extends B extends A) is one PHP can't
    // declare: the class that closes the loop is read without a parent, told once for the loop.
    // The walk marks the class objects, not their names: two files may declare one name, and the
    // copy a name finds is the last one read.
    for (var s = 0; s < sources.classList.length; ++s) {
        var path = [];
        for (var k = sources.classList[s]; k && !k.lineageWalk; k = k.parentClass) {
            k.lineageWalk = "walked";
            path.push(k);
        }
        if (k && k.lineageWalk == "walked") {
            var last = path[path.length - 1];
            ImportWarn("PHP class [" + last.fullName + "]: its parent [" + last.parent + "] leads back to it, which PHP refuses: " +
                       "its lineage ends there", last.source.path, ImportPhpClassLine(last.source.path, last.name));
            last.parent = "";
            last.parentClass = null;
        }
        for (var e = 0; e < path.length; ++e)
            path[e].lineageWalk = "done";
    }
    for (var w = 0; w < sources.classList.length; ++w)
        delete sources.classList[w].lineageWalk;
    return sources;
}

// The up() of a migration: of its class (or a project class it extends), of a function, or inside
// a statement; with the class whose constants, properties and methods it reads (for an anonymous
// class those the statement declares).
function LaravelUpOf(migration, classes) {
    var j;
    for (j = 0; j < migration.classes.length; ++j)
        for (var cls = migration.classes[j], depth = 0; cls && depth < 16; cls = classes ? classes[cls.parent] : null, ++depth)
            if (cls.methods.up)
                return { "up": cls.methods.up, "cls": migration.classes[j] };
    for (j = 0; j < migration.functions.length; ++j)
        if (ImportFoldAscii(migration.functions[j].name) == "up")
            return { "up": migration.functions[j], "cls": null };
    var anonymous = LaravelClassInStatements(migration.statements);
    // Its parent, a class of the project, gives the methods it does not declare (parent:: too).
    var resolved = anonymous.parentName && classes ? ImportPhpResolve(migration, anonymous.parentName, false) : "";
    if (resolved.length > 0 && classes[resolved])
        anonymous.parent = resolved;
    // An anonymous class without its own up() takes the one of a base class in the project.
    var base = anonymous.methods.up ? anonymous : null;
    if (!base && anonymous.parentName && classes)
        for (var parent = classes[ImportPhpResolve(migration, anonymous.parentName, false)], level = 0; parent && level < 16;
             parent = classes[parent.parent], ++level)
            if (parent.methods.up) {
                base = parent;
                break;
            }
    return base ? { "up": base.methods.up, "cls": anonymous } : null;
}

// The members of an anonymous class that the parser keeps inside a statement (`return new class
// extends Migration {...}`): its methods, constants and properties.
function LaravelClassInStatements(statements) {
    var cls = { "name": "", "methods": ImportMap(), "properties": ImportMap(), "constants": ImportMap(), "traits": [], "attributes": [],
                "parent": "" };
    for (var i = 0; i < statements.length; ++i) {
        var text = statements[i];
        var open = /\bnew\s+class\b[^{]*\{/i.exec(text);
        if (!open)
            continue;
        var extended = /\bextends\s+([\\\w]+)/i.exec(open[0]);
        cls.parentName = extended ? extended[1] : "";
        var start = open.index + open[0].length - 1, end = ImportPhpClosing(text, start);
        var body = text.substring(start + 1, end > 0 ? end - 1 : text.length);
        // A property's modifiers (any order), its type and its first name: the rest of the declaration
        // follows, with the first name's value or without one (public $a, $b = 'x';).
        var member = /\bfunction\s+&?\s*(\w+)\s*\(|\bconst\s+(?:\w+\s+)?(\w+)\s*=|\b((?:(?:private|protected|public|var|static|readonly)\s+)+)(?:\??[\\\w|&()]+\s+)?\$(\w+)/gi;
        // Searched where comments are blanked out, as the parser reads a class's members.
        var searched = ImportPhpWithoutComments(body), m;
        while ((m = member.exec(searched)) !== null) {
            if (m[1]) {
                var paren = m.index + m[0].length - 1, close = ImportPhpClosing(body, paren);
                if (close < 0)
                    break;
                var brace = ImportPhpScan(body, close, function(c, at, depth) { return depth == 0 && (c == "{" || c == ";"); });
                if (brace < 0 || body.charAt(brace) != "{")
                    continue;
                var bodyEnd = ImportPhpClosing(body, brace);
                if (bodyEnd < 0)
                    break;
                cls.methods[ImportFoldAscii(m[1])] = { "name": m[1], "head": "function " + m[1] + body.substring(paren, close),
                                                       "body": body.substring(brace + 1, bodyEnd - 1) };
                member.lastIndex = bodyEnd;
            } else {
                var valueEnd = ImportPhpStatementEnd(body, member.lastIndex);
                // As a model's records give each member: its modifiers and what follows its name.
                var members = ImportPhpDeclaredMembers(m[2] || m[4], (m[2] ? "= " : m[3].toLowerCase()) +
                                                       body.substring(member.lastIndex, valueEnd).replace(/;\s*$/, ""));
                for (var k = 0; k < members.length; ++k)
                    (m[2] ? cls.constants : cls.properties)[members[k].name] = members[k].text;
                member.lastIndex = valueEnd;
            }
        }
        break;
    }
    return cls;
}

// The tables: the schema dumps, then every migration's up() that no dump lists, in the order of their
// file names (their date prefixes) across every migration folder, as Laravel's migrator runs them.
function LaravelReadTables(migrations, models, dumps, classes) {
    migrations.sort(function(a, b) {
        return ImportCompareFileNames(a.path, b.path);
    });
    var tables = { "byName": ImportMap(), "order": [] };
    var ran = ImportMap(), inherited = ImportMap(), parents = [];
    for (var d = 0; dumps && d < dumps.length; ++d)
        LaravelReadSchemaDump(tables, dumps[d], ran);
    for (var i = 0; i < migrations.length; ++i) {
        var name = String(FileTools.GetFileNameFromFullFileName(migrations[i].path, false));
        if (ran[name])
            continue;
        var found = LaravelUpOf(migrations[i], classes);
        var parent = migrations[i].classes.length > 0 ? migrations[i].classes[0].parent : "";
        if (migrations[i].classes.length == 0) {
            var anonymous = LaravelClassInStatements(migrations[i].statements);
            parent = anonymous.parentName ? ImportPhpResolve(migrations[i], anonymous.parentName, false) : "";
        }
        if (found)
            LaravelReadMigration(tables, found.up.body, { "source": migrations[i], "models": models, "cls": found.cls, "classes": classes,
                                                          "upName": found.up.name });
        else if (migrations[i].classes.length == 0 && migrations[i].statements.length == 0 && migrations[i].functions.length == 0)
            ImportWarn("Laravel migration [" + migrations[i].path + "] maps nothing: it is left out", migrations[i].path, 0);
        else if (parent.length > 0 && !classes[parent] && !/(^|\\)Migration$/.test(parent)) {
            // Migrations whose up() a base class outside the project gives: one warning per base.
            if (!inherited[parent]) {
                inherited[parent] = [];
                parents.push(parent);
            }
            inherited[parent].push(migrations[i].path);
        } else
            ImportWarn("Laravel migration [" + migrations[i].path + "] has no up(): it is left out", migrations[i].path, 0);
    }
    LaravelDropTemporaryTables(tables);
    for (var p = 0; p < parents.length; ++p)
        ImportWarn("Laravel migrations extending [" + parents[p] + "], which is not in the project, take their up() from it: " +
                   inherited[parents[p]].length + (inherited[parents[p]].length == 1 ? " migration is" : " migrations are") +
                   " left out, the first [" + inherited[parents[p]][0] + "]", inherited[parents[p]][0], 0);
    return tables;
}

// A temporary table is gone at the end of the connection the migrations ran on: left out, with a
// warning naming the migration and where temporary() made it so; the permanent table it hid stands
// again.
function LaravelDropTemporaryTables(tables) {
    var names = tables.order.slice();
    for (var i = 0; i < names.length; ++i) {
        var table = tables.byName[names[i]];
        if (!table.temporary)
            continue;
        ImportWarn("Laravel migration [" + (table.temporary.migration || table.temporary.file) + "]: the temporary table [" + table.name + "] is gone at the end of " +
                   "the migrations' connection: it is left out" + (table.shadowed ? ", and the permanent table of its name, which it hid, " +
                   "is drawn" : ""), table.temporary.file, table.temporary.line);
        // A model of the table is told that its table was temporary.
        if (!table.shadowed)
            (tables.dropped || (tables.dropped = ImportMap()))[names[i]] = { "temporary": table.temporary };
        LaravelDropTable(tables, names[i]);
    }
}

// A schema dump: its CREATE TABLE and ALTER TABLE statements make the tables (Laravel's own
// migrations table apart); the migrations its migrations table lists are marked as run.
function LaravelReadSchemaDump(tables, path, ran) {
    var dump = FileTools.TryReadTextFile(path);
    if (String(dump.failure).length > 0) {
        ImportWarn("Laravel schema dump [" + path + "] can't be read: it is left out", path, 0);
        return;
    }
    var statements = ImportSqlStatements(String(dump.text), LaravelSqlDialect()), read = 0;
    for (var i = 0; i < statements.length; ++i) {
        var insert = /^insert\s+into\s+[`"]?migrations[`"]?\s[\s\S]*?\bvalues\s*([\s\S]*)$/i.exec(statements[i]);
        if (insert) {
            var names = /'([^']+)'/g, m;
            while ((m = names.exec(insert[1])) !== null)
                ran[m[1]] = true;
            continue;
        }
        if (LaravelSqlStatement(tables, statements[i], ["migrations"]))
            ++read;
    }
    if (read == 0)
        ImportWarn("Laravel schema dump [" + path + "] maps nothing: it is left out", path, 0);
}

// The models: non-abstract classes that extend a model base, directly or through classes of the
// project; a model's table is its entity's.
function LaravelFindModels(classList, classes) {
    var models = { "list": [], "byClass": ImportMap(), "byTable": ImportMap(), "classes": classes, "byLowerName": ImportMap() };
    for (var i = 0; i < classList.length; ++i) {
        var cls = classList[i];
        if (cls.abstract)
            continue;
        var packageBase = LaravelIsA(cls, LaravelModelBases) ? "" : LaravelPackageModelBase(cls);
        if (!LaravelIsA(cls, LaravelModelBases) && packageBase.length == 0)
            continue;
        // PHP declares one class of a name (in any letter case): a second file declaring it (a copy
        // of the application beside it) is left out, where the two were loaded as one entity.
        if (LaravelDeclaredAgain(models, cls))
            continue;
        if (packageBase.length > 0)
            ImportWarn("Laravel model [" + cls.fullName + "]: its parent [" + packageBase + "] is a package's model outside the project, " +
                       "taken for an Eloquent model", cls.source.path, ImportPhpClassLine(cls.source.path, cls.name));
        var model = { "cls": cls, "className": cls.fullName, "pivot": LaravelIsA(cls, LaravelPivotBases),
                      "morphTo": ImportMap(), "classes": classes };
        model.table = LaravelModelTable(model);
        model.key = LaravelModelKey(model);
        models.list.push(model);
        models.byClass[cls.fullName] = model;
        models.byLowerName[cls.fullName.toLowerCase()] = model;
        if (!models.byTable[model.table])
            models.byTable[model.table] = model;
        else
            ImportWarn("Laravel models [" + models.byTable[model.table].className + "] and [" + cls.fullName +
                       "] share the table [" + model.table + "]: the first is its entity", cls.source.path,
                       ImportPhpClassLine(cls.source.path, cls.name));
    }
    return models;
}

// Classes that extend a class outside the project which the import does not know as a model base
// (a media package's Media) are models where the migrations create their table: each is taken for
// one with a warning.
function LaravelAdoptPackageModels(models, classList, tables) {
    for (var i = 0; i < classList.length; ++i) {
        var cls = classList[i];
        if (cls.abstract || models.byClass[cls.fullName] || cls.parent.length == 0 || LaravelMigrationParent(cls))
            continue;
        if (models.byLowerName[cls.fullName.toLowerCase()]) {
            LaravelDeclaredAgain(models, cls);
            continue;
        }
        var top = cls;
        for (var depth = 0; top.parentClass && depth < 32; ++depth)
            top = top.parentClass;
        if (top.parent.length == 0 || top.parentClass)
            continue;
        var model = { "cls": cls, "className": cls.fullName, "pivot": false, "morphTo": ImportMap(), "classes": models.classes };
        model.table = LaravelModelTable(model);
        if (!tables.byName[model.table] || models.byTable[model.table])
            continue;
        model.key = LaravelModelKey(model);
        models.list.push(model);
        models.byClass[cls.fullName] = model;
        models.byLowerName[cls.fullName.toLowerCase()] = model;
        models.byTable[model.table] = model;
        ImportWarn("Laravel model [" + cls.fullName + "]: its parent [" + top.parent + "] is outside the project and the migrations " +
                   "create its table [" + model.table + "]: it is taken for an Eloquent model", cls.source.path,
                   ImportPhpClassLine(cls.source.path, cls.name));
    }
}

// Whether a model of the class's name (in any letter case) is found: PHP declares one class of a
// name, so a second file declaring it (a copy of the application beside it) is left out, said once,
// where the two were loaded as one entity.
function LaravelDeclaredAgain(models, cls) {
    var first = models.byLowerName[cls.fullName.toLowerCase()];
    if (!first || first.cls === cls)
        return false;
    models.saidAgain = models.saidAgain || [];
    if (models.saidAgain.indexOf(cls) < 0) {
        models.saidAgain.push(cls);
        ImportWarn("Laravel model [" + cls.fullName + "] is declared again, first in [" + first.cls.source.path +
                   "]: PHP loads one class of a name, this one is left out", cls.source.path, ImportPhpClassLine(cls.source.path, cls.name));
    }
    return true;
}

// Whether a class is a migration (its lineage reaches Laravel's Migration or a ...Migration base).
function LaravelMigrationParent(cls) {
    for (var c = cls, depth = 0; c && depth < 32; c = c.parentClass, ++depth)
        if (/(^|\\)\w*Migration$/.test(c.parent) || /Seeder$|Factory$|Command$|Controller$|Request$|Job$|Event$|Listener$|Mail$|Provider$/.test(c.parent))
            return true;
    return false;
}

// The model's methods with those of its traits and the project classes it extends, in PHP's order.
function LaravelMethodsOf(model) {
    var methods = [], seen = ImportMap(), lineage = LaravelLineage(model);
    for (var i = 0; i < lineage.length; ++i)
        for (var name in lineage[i].methods)
            if (!seen[name]) {
                seen[name] = true;
                methods.push(lineage[i].methods[name]);
            }
    return methods;
}

// The import's model: tables, models and the relations found between them.
function LaravelState(root, tables, models, sources) {
    var state = { "root": root, "tables": tables, "models": models, "associations": [], "manyToMany": [],
                  "pivots": ImportMap(), "morphTargets": [], "unreadMorphs": ImportMap(), "warned": ImportMap(),
                  "drawnRelations": ImportMap(), "narrowings": [],
                  "sources": sources ? sources.list : [],
                  "functions": sources ? sources.functions : ImportMap() };
    for (var i = 0; i < models.list.length; ++i)
        LaravelTableOf(state, models.list[i].table);
    return state;
}

// A table by name; a model's table that no migration creates is made, empty.
function LaravelTableOf(state, name) {
    if (!state.tables.byName[name])
        LaravelTable(state.tables, name).implicit = true;
    return state.tables.byName[name];
}

// A table's entity name: its model's class, else the model name Laravel would give it. Tables
// without model of one such name ('user' and 'users'), which the loader would take for one entity
// (it tells names apart without regard to letter case), keep it for the first created; a later one
// is named by its table (Users, else users, else the name and a number).
function LaravelEntityOf(state, table) {
    var owner = state.models.byTable[table];
    if (owner)
        return "\\" + owner.className;
    var named = LaravelTableEntityNames(state);
    return named[table] || InflectorStudly(InflectorLaravelSingular(table));
}

function LaravelTableEntityNames(state) {
    var tables = state.tables;
    if (state.tableEntityNames && state.tableEntityNames.count == tables.order.length)
        return state.tableEntityNames.names;
    var names = ImportMap(), taken = ImportMap();
    var unowned = tables.order.filter(function(name) { return !state.models.byTable[name]; });
    // The models of the global namespace (their entities, \\User, are User to the loader), then the
    // model names: a table named by its own name takes none a first one keeps.
    state.models.list.forEach(function(model) {
        if (state.models.byTable[model.table] == model && model.className.indexOf("\\") < 0)
            taken[model.className.toLowerCase()] = "the model [" + model.className + "]";
    });
    unowned.forEach(function(name) {
        var key = InflectorStudly(InflectorLaravelSingular(name)).toLowerCase();
        if (!taken[key])
            taken[key] = name;
    });
    unowned.forEach(function(name) {
        var base = InflectorStudly(InflectorLaravelSingular(name));
        if (taken[base.toLowerCase()] == name) {
            names[name] = base;
            return;
        }
        var holder = taken[base.toLowerCase()];
        var candidates = [InflectorStudly(name), name], chosen = null;
        for (var n = 2; !chosen;) {
            var candidate = candidates.length > 0 ? candidates.shift() : base + n++;
            if (!taken[candidate.toLowerCase()])
                chosen = candidate;
        }
        taken[chosen.toLowerCase()] = name;
        names[name] = chosen;
        tables.byName[name].renamedFrom = { "name": base, "by": /^the model \[/.test(holder) ? holder : "the table [" + holder + "]" };
    });
    state.tableEntityNames = { "count": tables.order.length, "names": names };
    return names;
}

// A configuration value (`config('auth.providers.users.model')`): the file config/<first part>.php of
// the project and the keys of the array it returns; env('X', default) is its default. Null where
// the project does not give it.
// The configuration files of the sources by name, each with the value it returns once read: the
// root's config/NAME.php, as Laravel's config_path() is the root's config/, else the first of the
// name in another config/ folder (a module's); kept for the sources and root last asked of, as
// every config() call asks, and read again where the list's file found is no longer at its place.
var LaravelConfigFiles = { "sources": null, "length": 0, "root": "", "byName": null };
function LaravelConfigFile(sources, name) {
    var files = LaravelConfigFiles, root = String(LaravelProjectRoot).replace(/\/+$/, "");
    var found = files.byName && ImportHas(files.byName, name) ? files.byName[name] : null;
    if (files.sources !== sources || files.length != sources.length || files.root !== root ||
        (found && sources[found.index] !== found.source)) {
        var byName = ImportMap();
        for (var i = 0; i < sources.length; ++i)
            if (/\/config\/[^\/]+\.php$/.test(sources[i].path)) {
                var fileName = FileTools.GetFileNameFromFullFileName(sources[i].path, false);
                var atRoot = root.length > 0 && sources[i].path == root + "/config/" + fileName + ".php";
                if (!ImportHas(byName, fileName) || (atRoot && !byName[fileName].atRoot))
                    byName[fileName] = { "source": sources[i], "index": i, "atRoot": atRoot, "value": undefined };
            }
        files = LaravelConfigFiles = { "sources": sources, "length": sources.length, "root": root, "byName": byName };
    }
    var file = ImportHas(files.byName, name) ? files.byName[name] : null;
    if (file && file.value === undefined) {
        file.value = null;
        for (var s = 0; s < file.source.statements.length && !file.value; ++s) {
            var returned = /^\s*return\s+([\s\S]*?);?\s*$/i.exec(file.source.statements[s]);
            if (returned)
                file.value = ImportPhpValue(returned[1]);
        }
    }
    return file;
}

function LaravelConfigValue(state, key, place) {
    var parts = String(key).split(".");
    var file = LaravelConfigFile(state.sources, parts[0]);
    if (!file)
        return LaravelConfiguredModel(state, parts, place);
    var source = file.source, value = file.value;
    for (var p = 1; p < parts.length && value; ++p) {
        if (value.kind != "array")
            return null;
        var found = null;
        for (var k = 0; k < value.items.length && !found; ++k)
            if (value.items[k].key && ImportPhpText(value.items[k].key, "") == parts[p])
                found = value.items[k].value;
        value = found;
    }
    var env = value && value.kind == "other" ? /^env\s*\(/.exec(value.value) : null;
    if (env)
        value = LaravelEnvironmentValue(LaravelArguments(new ImportPhpReader(value.value.substring(env[0].length))));
    return value ? { "value": value, "source": source } : LaravelConfiguredModel(state, parts, place);
}

// A model class key of a configuration the project does not hold (a package's, or config/auth.php
// left out): the one model named by its key ("auth.providers.users.model", "wave.user_model",
// "laratrust.models.role"), App\Models first; null for another key. The warning names the place of
// the call that reads it first ({ file, text, anchor }: the call's text, found after the anchor).
function LaravelConfiguredModel(state, parts, place) {
    var last = parts[parts.length - 1];
    var named = last == "model" && parts.length > 1 ? parts[parts.length - 2] : /_model$/.test(last) ? last.replace(/_model$/, "")
              : parts.length > 1 && parts[parts.length - 2] == "models" ? last : "";
    if (named.length == 0 || !state.models)
        return null;
    var shortName = InflectorStudly(InflectorLaravelSingular(named)), found = [];
    for (var m = 0; m < state.models.list.length; ++m)
        if (ImportPhpShortName(state.models.list[m].className) == shortName)
            found.push(state.models.list[m].className);
    var preferred = found.filter(function(name) { return /^App\\Models\\[^\\]+$/.test(name); });
    var chosen = found.length == 1 ? found[0] : preferred.length == 1 ? preferred[0] : null;
    if (!chosen)
        return null;
    state.configWarned = state.configWarned || ImportMap();
    if (state.configWarned[parts.join(".")])
        return { "value": { "kind": "string", "value": chosen }, "source": { "namespace": "", "uses": [] } };
    state.configWarned[parts.join(".")] = true;
    ImportWarn("Laravel configuration [" + parts.join(".") + "] is not in the project: the model [" + chosen + "] its key names is taken",
               place ? place.file : "", place ? ImportSourceLine(place.file, place.text, place.anchor) : 0);
    return { "value": { "kind": "string", "value": chosen }, "source": { "namespace": "", "uses": [] } };
}

// The class an expression names: a ::class or string literal; config('key', X::class) (the
// project's configuration first); a call of a function or static method of the project whose body
// returns such an expression; XProxy::modelClass() of the modular packages, the model X beside the
// proxy (or the one model of that short name). Null where it names none; `seen` bounds the calls
// followed; `method` names the function or method of the source whose body holds the expression.
function LaravelClassOfExpression(state, source, value, seen, method) {
    if (!value)
        return null;
    if (value.kind == "class" || value.kind == "string")
        return LaravelClassOf(source, value);
    if (value.kind != "other" || seen.length > 8)
        return null;
    var text = value.value.replace(/^\s+|\s+$/g, "");
    var config = /^(?:\\?config|\\?Config\s*::\s*get)\s*\(/.exec(text);
    if (config) {
        var configArgs = LaravelArguments(new ImportPhpReader(text.substring(config[0].length)));
        var place = { "file": source.path, "text": text, "anchor": method ? ImportPhpDeclaration(source.path, method) : "" };
        var configured = configArgs[0] && configArgs[0].kind == "string" ? LaravelConfigValue(state, configArgs[0].value, place) : null;
        var fromConfig = configured ? LaravelClassOfExpression(state, configured.source, configured.value, seen.concat(["config"])) : null;
        return fromConfig || LaravelClassOfExpression(state, source, configArgs[1], seen.concat(["config"]), method);
    }
    var proxy = /^([\\\w]+)Proxy\s*::\s*modelClass\s*\(\s*\)$/.exec(text);
    if (proxy) {
        var proxied = ImportPhpResolve(source, proxy[1], false);
        if (state.models.byClass[proxied])
            return proxied;
        var shortName = ImportPhpShortName(proxied), named = [];
        for (var m = 0; m < state.models.list.length; ++m)
            if (ImportPhpShortName(state.models.list[m].className) == shortName)
                named.push(state.models.list[m].className);
        return named.length == 1 ? named[0] : null;
    }
    var call = /^([\\\w]+)\s*(?:::\s*(\w+)\s*)?\(\s*\)$/.exec(text);
    if (!call)
        return null;
    var body = null, owner = source, holder = null;
    if (call[2]) {
        var className = /^(self|static)$/i.test(call[1]) ? null : ImportPhpResolve(source, call[1], false);
        var cls = className ? state.models.classes[className] : null;
        var member = cls ? cls.methods[ImportFoldAscii(call[2])] : null;
        if (member) {
            body = member.body;
            owner = cls.source;
            holder = call[2];
        }
    } else {
        var functionName = call[1].replace(/^\\/, "");
        var fn = state.functions[functionName] || state.functions[ImportPhpShortName(functionName)];
        if (fn) {
            body = fn.body;
            owner = fn.source;
            holder = ImportPhpShortName(functionName);
        }
    }
    if (body === null || seen.indexOf(text) >= 0)
        return null;
    var statements = ImportPhpStatements(ImportPhpWithoutComments(body));
    for (var r = 0; r < statements.length; ++r)
        if (statements[r].kind == "return")
            return LaravelClassOfExpression(state, owner, ImportPhpValue(statements[r].text), seen.concat([text]), holder);
    return null;
}

// Whether a warning of a kind about a declaration (a method of a file) is its first: a trait or
// parent class gives the declaration to several models, told once.
function LaravelFirstWarning(state, kind, file, name) {
    var key = kind + "|" + file + "|" + name;
    if (state.warned[key])
        return false;
    state.warned[key] = true;
    return true;
}

// The line of a model's method: its declaration with the parenthesis, so that a method whose name
// begins with it (uploader() and uploaderId()) is not taken for it.
function LaravelMethodLine(file, name) {
    var declared = ImportPhpDeclaration(file, name);
    return declared ? ImportSourceLine(file, declared, "") : 0;
}

// The model a relation names, its class resolved in the file of the class or trait that declares
// the method; a class that is no model of the project (or none the import can resolve) leaves the
// relation out with a warning (null). The kind counts what is left out.
function LaravelRelatedModel(state, model, value, method, kind) {
    var own = value && ((value.kind == "class" && /^(self|static)$/i.test(value.value)) || (value.kind == "other" && value.value == "__CLASS__"));
    var source = LaravelDeclaringClass(model, method).source, relation = method.name;
    var name = own ? model.className : LaravelClassOfExpression(state, source, value, [], relation);
    var file = source.path;
    var where = "Laravel model [" + file + "]: the relation " + relation + "() of [" + model.className + "]";
    var line = LaravelMethodLine(file, relation);
    if (!name) {
        ImportLeaveOutConstruct(kind, where + " names no class the import can resolve (" +
                                (value ? ImportPhpSource(value) : "") + "): it is left out", file, line);
        return null;
    }
    var target = state.models.byClass[name];
    if (!target && !state.models.classes[name]) {
        // A class outside the project (a package's model): the table its name gives, where the
        // migrations create it.
        var table = InflectorSnake(InflectorLaravelPluralStudly(ImportPhpShortName(name)));
        if (state.tables.byName[table] && !state.tables.byName[table].implicit) {
            target = state.models.byTable[table] || { "cls": null, "className": LaravelEntityOf(state, table).replace(/^\\/, ""),
                                                      "table": table, "key": "id", "pivot": false, "morphTo": ImportMap(),
                                                      "classes": state.models.classes };
            if (LaravelFirstWarning(state, "outside", file, relation))
                ImportWarn(where + " names the class [" + name + "], which is not in the project: it is drawn to the table [" + table +
                           "] its name gives", file, line);
            return target;
        }
    }
    if (!target)
        ImportLeaveOutConstruct(kind, where + " names the class [" + name + "], which is no model of the project: it is left out",
                                file, line);
    return target || null;
}

// The key and table arguments of a relation, a constant of a class of the project (self::X,
// static::X, parent::X, Model::X) put in; one given that the import cannot read (a constant of a class
// outside the project, a call) leaves the relation out with a warning (null), as Eloquent's default
// for it would draw a column or table the project does not name. A morph name is put in the same way;
// one of morphOne or morphMany the import cannot read is left as it is, as their columns may be
// written out (the relation's reader warns where they are not); a morphTo whose name, type or id
// the import cannot read is not drawn, with a warning that counts nothing left out.
var LaravelKeyParameters = /^(?:foreignKey|localKey|ownerKey|table|foreignPivotKey|relatedPivotKey|parentKey|relatedKey|type|id|name)$/;

function LaravelRelationArguments(state, model, method, relation) {
    var parameters = LaravelRelationParameters[relation.kind], args = relation.args.slice();
    var declaring = LaravelDeclaringClass(model, method);
    for (var i = 0; i < parameters.length; ++i) {
        // (A trailing comma gives an empty argument, which is none.)
        if (!args[i] || args[i].kind != "other" || !/\S/.test(args[i].value) || !LaravelKeyParameters.test(parameters[i]))
            continue;
        // __FUNCTION__ is the method's name (`morphTo(__FUNCTION__, 'x_type', 'x_id')`).
        if (/^__FUNCTION__$/i.test(args[i].value)) {
            args[i] = { "kind": "string", "value": method.name };
            continue;
        }
        var constant = /^([\\\w]+)\s*::\s*([A-Za-z_]\w*)$/.exec(args[i].value), text = args[i].value;
        if (constant && constant[2].toLowerCase() != "class") {
            // self in a trait's method is the class that uses the trait; static the model.
            var keyword = constant[1].toLowerCase(), cls, owner;
            if (keyword == "static" || keyword == "self") {
                cls = keyword == "static" ? model.cls : LaravelSelfClass(model, method);
                owner = cls.fullName;
            } else if (keyword == "parent") {
                var child = LaravelSelfClass(model, method);
                cls = child.parentClass;
                owner = cls ? cls.fullName : child.parent;
            } else {
                owner = ImportPhpResolve(declaring.source, constant[1], false);
                cls = state.models.classes[owner];
            }
            // A class's own constant, or one it takes from its traits, its interfaces (with those they
            // extend) or its parents, in that order.
            var value = LaravelDeclaredConstant(state.models.classes, cls, constant[2], ImportMap());
            if (value) {
                args[i] = value;
                continue;
            }
            text = owner + "::" + constant[2];
        }
        // A morphTo's owner key draws nothing.
        if ((parameters[i] == "name" && /^morph(?:One|Many)$/.test(relation.kind)) || (parameters[i] == "ownerKey" && relation.kind == "morphTo"))
            continue;
        var file = declaring.source.path, line = LaravelMethodLine(file, method.name);
        var unread = "Laravel model [" + model.className + "]: the relation " + method.name + "() gives its " + parameters[i] + " as [" +
                     text + "], which the import cannot read";
        // A morphTo is drawn as a side of its morphOne or morphMany, which is drawn without it.
        if (relation.kind == "morphTo")
            ImportWarn(unread + ": it is not drawn", file, line);
        else
            ImportLeaveOutConstruct(/^(?:belongsToMany|morphToMany|morphedByMany)$/.test(relation.kind) ? "many-to-many" : "association",
                                    unread + ": it is left out", file, line);
        return null;
    }
    return args;
}

// The constant's value, null where it is declared with a value the import cannot read, undefined
// where neither the class nor those it takes from declare it.
function LaravelDeclaredConstant(classes, cls, name, seen) {
    if (!cls || seen[cls.fullName])
        return undefined;
    seen[cls.fullName] = true;
    var declared = cls.constants[name];
    var assigned = declared !== undefined ? /=\s*([\s\S]*?)\s*;?\s*$/.exec(declared) : null;
    if (assigned) {
        var value = ImportPhpValue(assigned[1]);
        return value.kind == "string" || value.kind == "number" ? value : null;
    }
    var next = [], i;
    for (i = 0; i < cls.traits.length; ++i)
        next.push(classes[cls.traits[i]]);
    for (i = 0; i < (cls.interfaces || []).length; ++i)
        next.push(classes[cls.interfaces[i]]);
    next.push(cls.parentClass);
    for (i = 0; i < next.length; ++i) {
        var found = LaravelDeclaredConstant(classes, next[i], name, seen);
        if (found !== undefined)
            return found;
    }
    return undefined;
}

// The association on these key columns between these tables, made at its first mention. The store
// holds one association a key between two entities, whatever columns it references: one that
// references others than the first mention keeps the first's (compare its references).
function LaravelAssociation(state, from, columns, to, references) {
    for (var a = 0; a < state.associations.length; ++a) {
        var x = state.associations[a];
        if (x.from == from && x.to == to && x.columns.join(",") == columns.join(","))
            return x;
    }
    var created = { "from": from, "to": to, "columns": columns, "references": references };
    state.associations.push(created);
    return created;
}

// Whether a relation follows the association's key to other columns than the association's: then it
// is listed for a warning and names nothing.
function LaravelOtherReferences(association, references, model, method) {
    if (association.references.join(",") == references.join(",")) {
        association.keyOf = association.keyOf || method;
        return false;
    }
    (association.otherReferences = association.otherReferences || []).push({ "model": model, "method": method,
                                                                             "references": references });
    return true;
}

// One end of a many-to-many relation; both ends of one relation share its pivot table and models.
function LaravelPivotSide(state, kind, model, target, args, chain, method) {
    var side = { "model": model, "alias": method.name, "method": method, "target": target, "inverse": kind == "morphedByMany" };
    var table, morph = "", j;
    var declaring = LaravelDeclaringClass(model, method);
    if (kind == "belongsToMany") {
        var segments = [LaravelJoiningSegment(target), LaravelJoiningSegment(model)];
        segments.sort();
        table = ImportPhpText(args[1], segments.join("_").toLowerCase());
        // A model class for the table (Model::class, or its name): Laravel uses that model's table
        // and the model as the pivot.
        var pivotClass = args[1] && (args[1].kind == "class" || (args[1].kind == "string" && args[1].value.indexOf("\\") >= 0))
                         ? LaravelClassOf(declaring.source, args[1]) : null;
        var pivotModel = pivotClass ? state.models.byClass[pivotClass] : null;
        if (pivotModel) {
            table = pivotModel.table;
            side.using = pivotModel.className;
        }
        side.foreign = ImportPhpText(args[2], LaravelForeignKey(model));
        side.related = ImportPhpText(args[3], LaravelForeignKey(target));
        side.parentKey = ImportPhpText(args[4], model.key);
        side.relatedKey = ImportPhpText(args[5], target.key);
    } else {
        morph = ImportPhpText(args[1], "");
        var words = morph.split("_");
        var last = words.pop();
        table = ImportPhpText(args[2], words.concat([InflectorLaravelPlural(last)]).join("_"));
        side.foreign = ImportPhpText(args[3], side.inverse ? LaravelForeignKey(model) : morph + "_id");
        side.related = ImportPhpText(args[4], side.inverse ? morph + "_id" : LaravelForeignKey(target));
        side.parentKey = ImportPhpText(args[5], model.key);
        side.relatedKey = ImportPhpText(args[6], target.key);
    }
    var using = side.using || null;
    for (j = 0; j < chain.length; ++j)
        if (chain[j].name == "using")
            using = LaravelClassOf(declaring.source, chain[j].arguments[0]);
    // Models of one table are one entity: a relation a model inherits is the one its parent's other
    // end declares (App\User extending Wave\User, whose Changelog names Wave\User).
    var key = table + "|" + (morph.length > 0 ? morph + "|" + (side.inverse ? target.className : model.className)
                                              : [model.table, target.table].sort().join("|"));
    var entry = state.pivots[key];
    if (!entry) {
        entry = state.pivots[key] = { "table": table, "sides": [], "morph": morph, "morphType": morph + "_type", "using": using };
        state.manyToMany.push(entry);
    }
    entry.using = entry.using || using;
    entry.sides.push(side);
}

// The class of the model's lineage (itself, a parent or a trait) that declares the method.
function LaravelDeclaringClass(model, method) {
    var lineage = LaravelLineage(model);
    for (var i = 0; i < lineage.length; ++i)
        if (lineage[i].methods[ImportFoldAscii(method.name)] === method)
            return lineage[i];
    return model.cls;
}

// The class self names in a method: the class that declares it, or for a method of a trait the class
// of the model's lineage that uses the trait.
function LaravelSelfClass(model, method) {
    var declaring = LaravelDeclaringClass(model, method), chain = [], cls, depth;
    for (cls = model.cls, depth = 0; cls && depth < 32; cls = cls.parentClass, ++depth)
        chain.push(cls);
    var lineage = LaravelLineage(model), user = model.cls;
    for (var i = 0; i < lineage.length; ++i) {
        if (chain.indexOf(lineage[i]) >= 0)
            user = lineage[i];
        if (lineage[i] === declaring)
            return user;
    }
    return declaring;
}

// The alias of one side of an association (the belongsTo's inverse alias, the hasOne's or
// hasMany's owner alias). The store holds one association a key, so a second relation on the same
// key and side renames it: the one read last names it, but a hasMany is not renamed by a hasOne on
// its key (latestOfMany and the like pick one of the many); the others are listed for a warning.
function LaravelSetAlias(association, side, model, method, many) {
    var previous = association[side + "Of"], named = { "model": model, "method": method, "many": !!many };
    if (previous && previous.method.name != method.name) {
        var kept = previous.many && !many;
        (association.renamed = association.renamed || []).push({ "side": side, "model": (kept ? named : previous).model,
                                                                 "method": (kept ? named : previous).method });
        if (kept)
            return;
    }
    association[side] = method.name;
    association[side + "Of"] = named;
}

// One warning for each relation whose alias a later relation on the same key took.
function LaravelRenamedWarnings(state, a) {
    var renamed = a.renamed || [], seen = ImportMap();
    for (var i = 0; i < renamed.length; ++i) {
        var r = renamed[i], kept = a[r.side];
        var file = LaravelDeclaringClass(r.model, r.method).source.path;
        if (r.method.name == kept || seen[file + "|" + r.method.name])
            continue;
        seen[file + "|" + r.method.name] = true;
        var other = r.side == "inverseAlias" ? a.to : a.from;
        ImportWarn("Laravel model [" + r.model.className + "]: the relation " + r.method.name + "() to [" +
                   LaravelEntityOf(state, other).replace(/^\\/, "") + "] follows the key [" + a.from + "." + a.columns.join(", ") +
                   "] as the relation " + kept + "() does: one association is drawn for that key, named " + kept + "()", file,
                   LaravelMethodLine(file, r.method.name));
    }
    var others = a.otherReferences || [];
    for (i = 0; i < others.length; ++i) {
        var o = others[i], declared = LaravelDeclaringClass(o.model, o.method).source.path;
        if (seen[declared + "|" + o.method.name])
            continue;
        seen[declared + "|" + o.method.name] = true;
        var belongsTo = o.model.table == a.from;
        ImportWarn("Laravel model [" + o.model.className + "]: the relation " + o.method.name + "() to [" +
                   LaravelEntityOf(state, belongsTo ? a.to : a.from).replace(/^\\/, "") + "] follows the key [" + a.from + "." +
                   a.columns.join(", ") + "] to [" + a.to + "." + o.references.join(", ") + "], where the relation " +
                   a.keyOf.name + "() follows it to [" + a.to + "." + a.references.join(", ") +
                   "]: one association is drawn for that key, to [" + a.to + "." + a.references.join(", ") + "]",
                   declared, LaravelMethodLine(declared, o.method.name));
    }
}

// A relation through another model joins no table by a key of its own: the keys it follows (on the
// intermediate table and on the related one) are those of relations that are drawn where a model
// declares them. One warning per declaration, though a trait or parent class gives it to several models.
function LaravelThroughWarning(state, model, method, relation) {
    var declaring = LaravelDeclaringClass(model, method);
    var file = declaring.source.path;
    if (!LaravelFirstWarning(state, "through", file, method.name))
        return;
    var args = relation.args;
    var className = function(value) {
        var name = LaravelClassOfExpression(state, declaring.source, value, [], method.name);
        return name || ImportPhpSource(value);
    };
    var related = className(args[0]), throughName = className(args[1]);
    var through = state.models.byClass[throughName], target = state.models.byClass[related];
    var firstKey = ImportPhpText(args[2], LaravelForeignKey(model));
    var secondKey = ImportPhpText(args[3], through ? LaravelForeignKey(through) : "");
    var keys = (through ? through.table : throughName) + "." + firstKey +
               (secondKey.length > 0 ? ", " + (target ? target.table : related) + "." + secondKey : "");
    ImportWarn("Laravel model [" + model.className + "]: the relation " + method.name + "() (" + relation.kind + ") reaches [" +
               related + "] through [" + throughName + "] on the keys [" + keys +
               "]: a relation through another model has no key of its own and is not drawn", file,
               LaravelMethodLine(file, method.name));
}

// The texts a method's body returns, in its blocks and branches too (not in the closures of
// expressions); null where a statement the walk does not enter (one it can't read) may return.
function LaravelReturnedTexts(body) {
    var statements = ImportPhpStatements(body), texts = [];
    for (var i = 0; i < statements.length && texts; ++i) {
        var s = statements[i], inner = [];
        if (s.kind == "return")
            texts.push(s.text);
        else if (s.kind == "switch")
            inner = [s.body];
        else if (s.kind == "other" && /\breturn\b/i.test(s.text))
            return null;
        else if (s.kind == "if")
            inner = s.branches.map(function(b) { return b.body; }).concat(s.otherwise !== null ? [s.otherwise] : []);
        else if (s.kind == "loop" || s.kind == "try" || s.kind == "block")
            inner = [s.body];
        for (var j = 0; j < inner.length && texts; ++j) {
            var found = LaravelReturnedTexts(inner[j]);
            texts = found ? texts.concat(found) : null;
        }
    }
    return texts;
}

// What a method returns, read once a method: null where a statement the walk does not enter may
// return; else one { property, calls } for each return of a value other than null: calls the chain
// on $this, or on a property of it (`$this->base_class->owner()`, property "base_class", else null),
// where that chain is the whole text, null otherwise.
function LaravelMethodReturns(method) {
    if (method.returns !== undefined)
        return method.returns;
    var texts = LaravelReturnedTexts(ImportPhpWithoutComments(method.body));
    method.returns = texts ? [] : null;
    for (var t = 0; texts && t < texts.length; ++t) {
        if (/^(?:null)?$/i.test(texts[t]))
            continue;
        var on = /^\$this\s*(?:->\s*(\w+)\s*(?=->))?/.exec(texts[t]), calls = null;
        if (on) {
            var reader = new ImportPhpReader(texts[t].substring(on[0].length));
            calls = reader.chain();
            reader.skip();
            if (reader.broken || reader.position < reader.text.length)
                calls = null;
        }
        method.returns.push({ "property": on && on[1] !== undefined ? on[1] : null, "calls": calls });
    }
    return method.returns;
}

// Whether a returned chain is one on a relation method: its first call takes no arguments and the
// rest runs no query on what it builds (`photos()->where(..)`).
function LaravelRelationChain(calls) {
    return calls !== null && calls.length > 0 && calls[0].arguments.length == 0 && !LaravelChainGivesResult(calls.slice(1));
}

// The relation method of the model that a method narrows or names again: every text it returns is
// that method's relation, with calls chained on it (`return $this->documents()->where('type',
// 'bill')`) or bare (`return $this->documents()`), or nothing (`return null;`); { base, narrows }
// (narrows where one at least has calls chained on it), null otherwise (`return
// $this->photos()->exists() ? $this->hasOne(...) : ...`).
function LaravelNarrowedRelation(model, method) {
    var returns = LaravelMethodReturns(method), base = null, narrows = false;
    if (!returns)
        return null;
    var lineage = LaravelLineage(model);
    for (var r = 0; r < returns.length; ++r) {
        var calls = returns[r].calls;
        if (returns[r].property !== null || !LaravelRelationChain(calls))
            return null;
        var called = LaravelLineageMethod(lineage, calls[0].name);
        if (!called || called === method || (base && called !== base) || !LaravelRelationOf(called))
            return null;
        base = called;
        narrows = narrows || calls.length > 1;
    }
    return base ? { "base": base, "narrows": narrows } : null;
}

// The relation of another model that a method hands on: every text it returns calls that model's
// relation method on the model a belongsTo, hasOne or morphOne relation of this one reaches
// (`return $this->base_class->owner()`), maybe with calls chained on it, or is nothing; { via,
// target, base } or null.
function LaravelDelegatedRelation(state, model, method) {
    var returns = LaravelMethodReturns(method), found = null;
    if (!returns)
        return null;
    var lineage = LaravelLineage(model);
    for (var r = 0; r < returns.length; ++r) {
        var calls = returns[r].calls;
        if (returns[r].property === null || !LaravelRelationChain(calls))
            return null;
        var via = LaravelLineageMethod(lineage, returns[r].property);
        var relation = via ? LaravelRelationOf(via) : null;
        if (!relation || !/^(?:belongsTo|hasOne|morphOne)$/.test(relation.kind))
            return null;
        var targetClass = LaravelClassOfExpression(state, LaravelDeclaringClass(model, via).source, relation.args[0], [], via.name);
        var target = targetClass ? state.models.byClass[targetClass] : null;
        if (!target)
            return null;
        var base = LaravelLineageMethod(LaravelLineage(target), calls[0].name);
        if (!base || !LaravelRelationOf(base) || (found && (found.via !== via || found.base !== base)))
            return null;
        found = { "via": via, "target": target, "base": base };
    }
    return found;
}

// A model's relation method in state.drawnRelations, which holds those drawn (an association, a
// polymorphic one or a side of a many-to-many).
function LaravelRelationKey(model, method) {
    return model.className + "|" + ImportFoldAscii(method.name);
}

// The warnings of the methods that narrow a relation method, name it again or hand on another
// model's, once it is known whether that one is drawn: where it is a morphTo or another model's,
// only after every model is read (all).
function LaravelNarrowingWarnings(state, all) {
    var pending = [];
    for (var i = 0; i < state.narrowings.length; ++i) {
        var n = state.narrowings[i];
        if (!all && (n.kind == "morphTo" || n.target)) {
            pending.push(n);
            continue;
        }
        var drawn = state.drawnRelations[LaravelRelationKey(n.target || n.model, n.base)];
        var text = "the relation " + n.method.name + "() " + (n.narrows ? "narrows" : "is another name of") + " the relation " +
                   n.base.name + "()";
        if (n.target)
            text = "the relation " + n.method.name + "() hands on the relation " + n.base.name + "() of [" + n.target.className +
                   "] (through its relation " + n.via.name + "())";
        text += drawn ? (n.target ? ": it is drawn on that model only" : ": it is drawn as that relation")
                      : ", which is not drawn: it is not drawn either";
        LaravelUnreadWarning(state, n.model, n.method, text);
    }
    state.narrowings = pending;
}

// A method without parameters that builds a relation in a form the import does not read (one of
// two relations returned by a condition, an object of a relation class of its own), that narrows
// or names again another relation method of the model (`return $this->users()->wherePivot(...)`,
// drawn as that one where that one is drawn), or that hands on another model's relation (drawn on
// that model; both told with LaravelNarrowingWarnings): one warning per declaration.
function LaravelUnreadRelationWarning(state, model, method) {
    if (LaravelTakesParameters(method) || LaravelReturnsQueryResult(method))
        return;
    var narrowed = LaravelNarrowedRelation(model, method);
    if (narrowed) {
        state.narrowings.push({ "model": model, "method": method, "base": narrowed.base, "narrows": narrowed.narrows,
                                "kind": LaravelRelationOf(narrowed.base).kind });
        return;
    }
    var delegated = LaravelDelegatedRelation(state, model, method);
    if (delegated) {
        state.narrowings.push({ "model": model, "method": method, "base": delegated.base, "target": delegated.target,
                                "via": delegated.via, "kind": LaravelRelationOf(delegated.base).kind });
        return;
    }
    var built = LaravelBuiltRelation.exec(method.body);
    var relationClass = /\breturn\s+new\s+([\\\w]+)\s*\([^;]*\$this\b/i.exec(method.body);
    var declaring = LaravelDeclaringClass(model, method), text = null;
    if (relationClass && /^(?:Has|Belongs|Morph)[A-Z]\w*$|\w+Relation$/.test(ImportPhpShortName(relationClass[1]))) {
        text = "the method " + method.name + "() returns a relation of the class [" +
               ImportPhpResolve(declaring.source, relationClass[1], false) + "], which the import does not read: it is not drawn";
    } else if (built) {
        text = "the method " + method.name + "() builds a relation (" + built[1] + ") in a form the import does not read: it is not drawn";
    } else if (LaravelDeclaredRelationType(declaring.source, method)) {
        text = "the method " + method.name + "() is declared to return a relation (" + LaravelDeclaredRelationType(declaring.source, method) +
               ") that it builds in a form the import does not read: it is not drawn";
    }
    if (text)
        LaravelUnreadWarning(state, model, method, text);
}

// The relation class of Eloquent's that a method's declared return type names (`: BelongsTo`,
// `?HasMany`), else "".
function LaravelDeclaredRelationType(source, method) {
    var types = String(method.returnType || "").replace(/^\?/, "").split(/\s*[|&]\s*/);
    for (var t = 0; t < types.length; ++t) {
        var resolved = types[t].length > 0 ? ImportPhpResolve(source, types[t], false) : "";
        if (/^Illuminate\\Database\\Eloquent\\Relations\\\w+$/i.test(resolved))
            return resolved;
    }
    return "";
}

// The warning about a method's relation the import does not draw as written, once a declaration.
function LaravelUnreadWarning(state, model, method, text) {
    var file = LaravelDeclaringClass(model, method).source.path;
    if (LaravelFirstWarning(state, "unread", file, method.name))
        ImportWarn("Laravel model [" + model.className + "]: " + text, file, LaravelMethodLine(file, method.name));
}

// A relation's key column. A key given with its table ('peers.torrent_id', which Eloquent puts in
// its query as written) is the column after the table where that is the table of the key's side;
// one given with another table names no column of that side: the relation is left out with a
// warning (null).
function LaravelRelationColumn(model, method, key, side) {
    var dot = key.lastIndexOf(".");
    if (dot < 0)
        return key;
    var qualifier = key.substring(0, dot), column = key.substring(dot + 1);
    // The table by its name, with or without a schema, on either part.
    var unqualified = function(name) { return name.substring(name.lastIndexOf(".") + 1); };
    if (column.length > 0 && LaravelSameColumn(unqualified(qualifier), unqualified(side)))
        return column;
    var file = LaravelDeclaringClass(model, method).source.path;
    ImportLeaveOutConstruct("association", "Laravel model [" + model.className + "]: the relation " + method.name + "() names its key [" +
                            key + "] by the table [" + qualifier + "], where the key is a column of [" + side + "]: it is left out",
                            file, LaravelMethodLine(file, method.name));
    return null;
}

// The relation methods of every model.
function LaravelReadRelations(state) {
    for (var i = 0; i < state.models.list.length; ++i) {
        var model = state.models.list[i];
        var methods = LaravelMethodsOf(model);
        for (var m = 0; m < methods.length; ++m) {
            var relation = LaravelRelationOf(methods[m]);
            if (!relation) {
                LaravelUnreadRelationWarning(state, model, methods[m]);
                continue;
            }
            var name = methods[m].name, args = relation.args, target, association;
            if (!/^(?:hasManyThrough|hasOneThrough)$/.test(relation.kind))
                args = LaravelRelationArguments(state, model, methods[m], relation);
            if (!args)
                continue;
            switch (relation.kind) {
            case "belongsTo":
                target = LaravelRelatedModel(state, model, args[0], methods[m], "association");
                if (!target)
                    break;
                var foreign = LaravelRelationColumn(model, methods[m], ImportPhpText(args[1], InflectorSnake(ImportPhpText(args[3], name)) + "_" + target.key), model.table);
                var ownerKey = [foreign === null ? null : LaravelRelationColumn(model, methods[m], ImportPhpText(args[2], target.key), target.table)];
                if (ownerKey[0] === null)
                    break;
                association = LaravelAssociation(state, model.table, [foreign], target.table, ownerKey);
                if (LaravelOtherReferences(association, ownerKey, model, methods[m]))
                    break;
                LaravelSetAlias(association, "inverseAlias", model, methods[m]);
                association.declaredBy = association.declaredBy || model;
                state.drawnRelations[LaravelRelationKey(model, methods[m])] = true;
                break;
            case "hasOne":
            case "hasMany":
                target = LaravelRelatedModel(state, model, args[0], methods[m], "association");
                if (!target)
                    break;
                var local = [LaravelRelationColumn(model, methods[m], ImportPhpText(args[2], model.key), model.table)];
                var foreignKey = local[0] === null ? null : LaravelRelationColumn(model, methods[m], ImportPhpText(args[1], LaravelForeignKey(model)), target.table);
                if (foreignKey === null)
                    break;
                if (foreignKey == target.key && local[0] != model.key) {
                    // The related model's own key matched to another column of this model
                    // (hasOne(Photo::class, 'id', 'cover_id')): that column holds the key, as a
                    // belongsTo's does.
                    association = LaravelAssociation(state, model.table, local, target.table, [foreignKey]);
                    if (LaravelOtherReferences(association, [foreignKey], model, methods[m]))
                        break;
                    LaravelSetAlias(association, "inverseAlias", model, methods[m]);
                    association.declaredBy = association.declaredBy || model;
                    state.drawnRelations[LaravelRelationKey(model, methods[m])] = true;
                    break;
                }
                association = LaravelAssociation(state, target.table, [foreignKey], model.table, local);
                if (LaravelOtherReferences(association, local, model, methods[m]))
                    break;
                LaravelSetAlias(association, "ownerAlias", model, methods[m], relation.kind == "hasMany");
                // Many rows hold the key where any relation on it is a hasMany.
                association.one = relation.kind == "hasOne" && association.one !== false;
                association.declaredBy = association.declaredBy || model;
                state.drawnRelations[LaravelRelationKey(model, methods[m])] = true;
                break;
            case "morphTo":
                var morphName = InflectorSnake(ImportPhpText(args[0], name));
                model.morphTo[morphName] = { "alias": name, "type": ImportPhpText(args[1], morphName + "_type"),
                                             "id": ImportPhpText(args[2], morphName + "_id"), "method": methods[m] };
                break;
            case "morphOne":
            case "morphMany":
                target = LaravelRelatedModel(state, model, args[0], methods[m], "association");
                if (!target)
                    break;
                var morph = ImportPhpText(args[1], "");
                if (morph === "" && (ImportPhpText(args[2], "") === "" || ImportPhpText(args[3], "") === "")) {
                    // Without a name the import reads, the columns not written out are not known.
                    var source = LaravelDeclaringClass(model, methods[m]).source.path;
                    ImportWarn("Laravel model [" + model.className + "]: the relation " + name + "() (" + relation.kind +
                               ") to [" + target.className + "] has no morph name the import can read: it is not drawn",
                               source, LaravelMethodLine(source, name));
                    state.unreadMorphs[target.table] = true;
                    break;
                }
                state.morphTargets.push({ "from": target, "to": model, "name": morph, "alias": name,
                                          "type": ImportPhpText(args[2], morph + "_type"), "id": ImportPhpText(args[3], morph + "_id"),
                                          "one": relation.kind == "morphOne" });
                state.drawnRelations[LaravelRelationKey(model, methods[m])] = true;
                break;
            case "hasManyThrough":
            case "hasOneThrough":
                LaravelThroughWarning(state, model, methods[m], relation);
                break;
            default:
                target = LaravelRelatedModel(state, model, args[0], methods[m], "many-to-many");
                if (!target)
                    break;
                LaravelPivotSide(state, relation.kind, model, target, args, relation.chain, methods[m]);
                state.drawnRelations[LaravelRelationKey(model, methods[m])] = true;
                break;
            }
        }
        LaravelNarrowingWarnings(state, false);
    }
    LaravelUnnamedMorphWarnings(state);
    LaravelNarrowingWarnings(state, true);
}

// A morphTo reaches the models that name it, or its two columns, in morphOne or morphMany; one that
// none names has no model to be drawn to: one warning per declaration. A morphOne or morphMany the
// import could not read may name any morphTo of its table, so those stay unsaid.
function LaravelUnnamedMorphWarnings(state) {
    var named = ImportMap(), i;
    for (i = 0; i < state.morphTargets.length; ++i) {
        var t = state.morphTargets[i];
        named[t.from.table + "|" + t.name] = true;
        named[t.from.table + "|" + t.type + "|" + t.id] = true;
    }

    for (i = 0; i < state.models.list.length; ++i) {
        var model = state.models.list[i];
        for (var morphName in model.morphTo) {
            var morph = model.morphTo[morphName];
            var file = LaravelDeclaringClass(model, morph.method).source.path;
            if (named[model.table + "|" + morphName] || named[model.table + "|" + morph.type + "|" + morph.id]) {
                state.drawnRelations[LaravelRelationKey(model, morph.method)] = true;
                continue;
            }
            if (state.unreadMorphs[model.table] || !LaravelFirstWarning(state, "unnamedMorph", file, morph.alias))
                continue;
            ImportWarn("Laravel model [" + model.className + "]: the relation " + morph.alias + "() (morphTo) on the columns [" +
                       model.table + "." + morph.type + ", " + model.table + "." + morph.id +
                       "] is named by no model's morphOne or morphMany: the models it reaches are not known and it is not drawn",
                       file, LaravelMethodLine(file, morph.alias));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The document

// The migrations' foreign keys become associations, apart from those of pivot tables; the table
// commands set their columns' flags; a pivot table no migration creates gets its key columns.
function LaravelCompleteTables(state) {
    var tables = state.tables, i, j, table;
    // The key columns of each pivot table: its foreign keys on them are the many-to-many's sides.
    var pivotColumns = ImportMap();
    for (i = 0; i < state.manyToMany.length; ++i) {
        var pivot = state.manyToMany[i];
        pivotColumns[pivot.table] = pivotColumns[pivot.table] || [];
        for (j = 0; j < pivot.sides.length; ++j)
            pivotColumns[pivot.table].push(pivot.sides[j].foreign, pivot.sides[j].related);
    }
    for (i = 0; i < tables.order.length; ++i) {
        table = tables.byName[tables.order[i]];
        for (j = 0; j < table.primary.length; ++j)
            if (ImportFindNamed(table.columns, table.primary[j]))
                ImportFindNamed(table.columns, table.primary[j]).primary = true;
        for (j = 0; j < table.uniques.length; ++j)
            if (table.uniques[j].length == 1 && ImportFindNamed(table.columns, table.uniques[j][0]))
                ImportFindNamed(table.columns, table.uniques[j][0]).unique = true;
        // The model's $primaryKey names the key of a table that declares none.
        var owner = state.models.byTable[table.name];
        var keyColumn = owner ? ImportFindNamed(table.columns, owner.key) : null;
        if (keyColumn && !table.columns.some(function(c) { return c.primary; }))
            keyColumn.primary = true;
        for (j = 0; j < table.keys.length; ++j) {
            var key = table.keys[j];
            if (pivotColumns[table.name] && key.columns.length == 1 && pivotColumns[table.name].indexOf(key.columns[0]) >= 0)
                continue;
            if (!tables.byName[key.table]) {
                var declared = key.declared || { "file": state.root, "statement": "", "anchor": "" };
                ImportLeaveOutConstruct("association", "Laravel migration [" + (declared.migration || declared.file) + "]: the foreign key " + table.name + "(" +
                                        key.columns.join(", ") + ") refers to the table [" + key.table +
                                        "], which no migration creates: it is left out", declared.file,
                                        ImportSourceLine(declared.file, declared.statement, declared.anchor));
                continue;
            }
            var keyAssociation = LaravelAssociation(state, table.name, key.columns, key.table, key.references);
            var referenced = function(list) {
                return key.columns.map(function(c, n) { return list[n] || "id"; }).join(", ");
            };
            if (referenced(keyAssociation.references) != referenced(key.references)) {
                // A relation on the key's columns that follows them to others: the store holds its association.
                var keyed = key.declared || { "file": state.root, "statement": "", "anchor": "" };
                ImportWarn("Laravel migration [" + (keyed.migration || keyed.file) + "]: the foreign key " + table.name + "(" + key.columns.join(", ") +
                           ") refers to [" + key.table + "." + referenced(key.references) + "], where " +
                           (keyAssociation.keyOf ? "the relation " + keyAssociation.keyOf.name + "()" : "another foreign key") +
                           " follows it to [" + key.table + "." + referenced(keyAssociation.references) +
                           "]: one association is drawn for that key, to [" + key.table + "." +
                           referenced(keyAssociation.references) + "]",
                           keyed.file, ImportSourceLine(keyed.file, keyed.statement, keyed.anchor));
                continue;
            }
            keyAssociation.onDelete = key.onDelete;
            // The migration's key it stands for, which its warnings name where no relation does.
            keyAssociation.foreignKey = keyAssociation.foreignKey || key;
        }
    }
    for (i = 0; i < state.manyToMany.length; ++i) {
        var relation = state.manyToMany[i];
        var joined = LaravelTableOf(state, relation.table);
        var owning = LaravelManyToManyEnds(relation).first;
        var keyColumns = [owning.foreign, owning.related];
        if (relation.morph)
            keyColumns.push(relation.morphType);
        for (j = 0; j < keyColumns.length; ++j) {
            if (ImportFindNamed(joined.columns, keyColumns[j]))
                continue;
            var column = LaravelNewColumn(keyColumns[j], keyColumns[j] == relation.morphType ? "string" : "bigInteger");
            if (column.type == "string")
                column.length = 255;
            else
                column.unsigned = true;
            joined.columns.push(column);
        }
    }
}

function LaravelFieldXml(column, casts, fillable, guarded) {
    var size = column.length !== undefined ? String(column.length) : column.total !== undefined ? column.total : "";
    var attributes = ImportMap();
    if (casts && casts[column.name])
        attributes.cast = casts[column.name];
    if (fillable && fillable.indexOf(column.name) >= 0)
        attributes.fillable = "true";
    if (guarded && guarded.indexOf(column.name) >= 0)
        attributes.guarded = "true";
    return ImportXmlElement("field", {
        "name": column.name, "type": column.type, "size": size.length > 0 ? size : null,
        "scale": column.places !== undefined && String(column.places).length > 0 ? column.places : null,
        "default": column.defaultValue,
        "enum-values": column.allowed ? column.allowed.map(function(v) { return "'" + v.replace(/'/g, "''") + "'"; }).join(",") : null,
        "required": !column.nullable || column.primary && LaravelDefaultDriver() != "sqlite", "unique": column.unique && !column.primary, "primary": column.primary,
        "unsigned": column.unsigned, "auto-increment": column.autoIncrement, "description": column.comment || null
    }, ImportOrmAttributesXml(attributes));
}

function LaravelEntityXml(state, table) {
    var owner = state.models.byTable[table.name];
    var namespace = owner ? ImportPhpNamespaceOf(owner.className) : "";
    var casts = ImportMap(), fillable = [], guarded = [], j;
    if (owner) {
        casts = LaravelCasts(owner);
        fillable = ImportPhpList(LaravelProperty(owner, "fillable"));
        guarded = ImportPhpList(LaravelProperty(owner, "guarded"));
    }
    var dropped = state.tables.dropped && table.implicit && owner ? state.tables.dropped[table.name] : null;
    if (dropped && dropped.temporary)
        ImportWarn("Laravel model [" + owner.className + "]: its table [" + table.name + "] is a temporary table the migration [" +
                   (dropped.temporary.migration || dropped.temporary.file) + "] makes, gone at the end of the migrations' connection: " +
                   "the model is drawn without the table's columns", dropped.temporary.file, dropped.temporary.line);
    else if (dropped)
        ImportWarn("Laravel model [" + owner.className + "]: its table [" + table.name + "] is dropped by the migration [" +
                   (dropped.migration || dropped.file) + "] and not created again: the model is drawn without the table's columns", dropped.file,
                   ImportSourceLine(dropped.file, dropped.statement, dropped.anchor));
    else if (table.implicit && owner)
        ImportWarn("Laravel model [" + owner.className + "]: no migration creates its table [" + table.name + "]", owner.cls.source.path,
                   ImportPhpClassLine(owner.cls.source.path, owner.cls.name));
    var entityName = LaravelEntityOf(state, table.name);
    if (!owner && table.renamedFrom) {
        var created = table.created;
        ImportWarn("Laravel table [" + table.name + "]: its model name [" + table.renamedFrom.name + "] is that of " + table.renamedFrom.by +
                   ", the table is drawn as [" + entityName + "]",
                   created ? created.file : "", created ? ImportSourceLine(created.file, created.statement, created.anchor) : 0);
    }
    var content = [];
    for (j = 0; j < table.columns.length; ++j)
        content.push(LaravelFieldXml(table.columns[j], casts, fillable, guarded));
    for (j = 0; j < table.indexes.length; ++j)
        content.push(ImportIndexXml(table.indexes[j].name || LaravelIndexName(table.name, table.indexes[j].columns, "index"),
                                    table.indexes[j].columns, false));
    for (j = 0; j < table.uniques.length; ++j)
        if (table.uniques[j].length > 1)
            content.push(ImportIndexXml(LaravelUniqueName(table, table.uniques[j], table.uniques[j].name), table.uniques[j], true));
    var attributes = ImportMap();
    attributes.table = table.name;
    if (owner) {
        attributes.timestamps = ImportPhpText(LaravelProperty(owner, "timestamps"), "") == "false" ? "false" : "true";
        if (LaravelUsesTrait(owner, "Illuminate\\Database\\Eloquent\\SoftDeletes"))
            attributes.softDeletes = "true";
        var key = LaravelKeyDeclarations(owner);
        if (key.incrementing !== null)
            attributes.incrementing = key.incrementing;
        if (key.keyType !== null)
            attributes.keyType = key.keyType;
    }
    content.push(ImportOrmAttributesXml(attributes));
    return { "namespace": namespace,
             "xml": ImportXmlElement("entity", { "name": entityName, "description": table.comment || null,
                                                 "local-name": namespace.length > 0 ? ImportPhpShortName(owner.className) : null,
                                                 "namespace": namespace.length > 0 ? "\\" + namespace : null }, content) };
}

function LaravelAssociationXml(state, a) {
    var columns = state.tables.byName[a.from].columns;
    var fromModel = state.models.byTable[a.from];
    var fromShort = ImportPhpShortName(LaravelEntityOf(state, a.from)), toShort = ImportPhpShortName(LaravelEntityOf(state, a.to));
    var primaries = columns.filter(function(c) { return c.primary; });
    var first = a.columns.length == 1 ? ImportFindNamed(columns, a.columns[0]) : null;
    var unique = !!first && (first.unique || (first.primary && primaries.length == 1));
    var one = a.one !== undefined ? a.one : unique;
    var required = a.columns.every(function(name) {
        var column = ImportFindNamed(columns, name);
        return column && !column.nullable;
    });
    var content = [];
    for (var j = 0; j < a.columns.length; ++j)
        content.push(ImportXmlElement("association-field", { "from": a.columns[j], "to": a.references[j] || "id" }));
    content.push(ImportOrmAttributesXml(a.onDelete ? { "onDelete": a.onDelete } : {}));
    return { "namespace": fromModel ? ImportPhpNamespaceOf(fromModel.className) : "",
             "xml": ImportXmlElement("association", {
                 "from": LaravelEntityOf(state, a.from), "to": LaravelEntityOf(state, a.to),
                 "owner-alias": a.ownerAlias || InflectorCamel(one ? fromShort : InflectorLaravelPluralStudly(fromShort)),
                 "inverse-alias": a.inverseAlias || InflectorCamel(toShort), "many-owner": one ? "false" : "true",
                 "many-inverse": "false", "parent-required": required }, content) };
}

// A polymorphic association: from the model with the morph columns to a model that names it in
// morphOne or morphMany.
function LaravelPolymorphXml(state, t) {
    var morphTo = t.from.morphTo[t.name];
    var table = state.tables.byName[t.from.table];
    var idColumn = ImportFindNamed(table.columns, t.id), typeColumn = ImportFindNamed(table.columns, t.type);
    var required = !!idColumn && !!typeColumn && !idColumn.nullable && !typeColumn.nullable;
    return { "namespace": ImportPhpNamespaceOf(t.from.className),
             "xml": ImportXmlElement("association", {
                 "from": "\\" + t.from.className, "to": "\\" + t.to.className, "owner-alias": t.alias,
                 "inverse-alias": morphTo ? morphTo.alias : InflectorCamel(t.name), "many-owner": t.one ? "false" : "true",
                 "many-inverse": "false", "parent-required": required },
                 ImportXmlElement("association-polymorph", { "id-field": t.id, "type-field": t.type, "name": t.name,
                                                             "id": t.to.className })) };
}

function LaravelManyToManySideXml(className, owning, alias, from, to) {
    return ImportXmlElement("many-to-many-entity", { "name": "\\" + className, "owning-side": owning ? "true" : "false", "alias": alias },
                            ImportXmlElement("many-to-many-field", { "from": from, "to": to }));
}

// The store holds one many-to-many a pivot table and pair of models, drawn from two of the relations
// on it: each other one (wherePivot and the like select among its rows) costs a warning.
function LaravelMergedSideWarnings(state, relation, first, other) {
    var seen = ImportMap();
    for (var j = 0; j < relation.sides.length; ++j) {
        var side = relation.sides[j];
        var kept = side.model.table == first.model.table ? first : other;
        if (side === first || side === other || (kept && side.alias == kept.alias))
            continue;
        var file = LaravelDeclaringClass(side.model, side.method).source.path;
        if (seen[file + "|" + side.alias])
            continue;
        seen[file + "|" + side.alias] = true;
        ImportWarn("Laravel model [" + side.model.className + "]: the relation " + side.alias + "() to [" + side.target.className +
                   "] goes through the table [" + relation.table + "]" + (kept ? " as the relation " + kept.alias + "() does" : "") +
                   ": one many-to-many is drawn for that table between these models" + (kept ? ", named " + kept.alias + "()" : ""),
                   file, LaravelMethodLine(file, side.alias));
    }
}

// A model's part of a default pivot table name: its short class name in snake case.
function LaravelJoiningSegment(model) {
    return InflectorSnake(ImportPhpShortName(model.className));
}

// The owning side of a many-to-many relation and the side of its other end (null where that end
// declares none), each the first of its sides by one order, whatever order the models are read in:
// the morphToMany side before a morphedByMany one; a side a model inherits after the side of the
// class that declares it, whose keys the pivot table has (the inherited one's default keys are
// named after the inheriting model); the model whose part of the default pivot table name comes
// first (Playlist in playlist_playlist_folder, though playlist_folders sorts before playlists);
// of two models of one short name, the full class name first as text. Of one model's methods, the
// owning side is the first it declares and the other end the last, the one drawn.
function LaravelManyToManyEnds(relation) {
    var sides = relation.sides, first = null, other = null, j;
    var inherited = function (side) {
        var declaring = LaravelDeclaringClass(side.model, side.method);
        return declaring !== side.model.cls && sides.some(function (d) { return d !== side && d.model.cls === declaring; });
    };
    var keys = sides.map(function (side) {
        return [relation.morph && side.inverse ? 1 : 0, inherited(side) ? 1 : 0,
                relation.morph ? "" : LaravelJoiningSegment(side.model), side.model.className];
    });
    var before = function (a, b, later) {
        for (var k = 0; k < keys[a].length; ++k)
            if (keys[a][k] != keys[b][k])
                return keys[a][k] < keys[b][k];
        return later ? a > b : a < b;
    };
    for (j = 0; j < sides.length; ++j)
        if (first === null || before(j, first, false))
            first = j;
    for (j = 0; j < sides.length; ++j)
        if (j !== first && sides[j].model.table == sides[first].target.table && (other === null || before(j, other, true)))
            other = j;
    return { "first": sides[first], "other": other === null ? null : sides[other] };
}

// A many-to-many relation: the owning side is the model that declares morphToMany, or, where both
// ends declare belongsToMany, the one first in the pivot table's name. A side's alias names its own
// model: the method by which the other model reaches it.
function LaravelManyToManyXml(state, relation) {
    var ends = LaravelManyToManyEnds(relation), first = ends.first, other = ends.other;
    LaravelMergedSideWarnings(state, relation, first, other);
    var using = relation.using ? state.models.byClass[relation.using] : null;
    var join = using && using.table == relation.table ? "\\" + using.className : LaravelEntityOf(state, relation.table);
    var otherAlias = other ? other.alias : InflectorCamel(InflectorLaravelPluralStudly(ImportPhpShortName(first.model.className)));
    // A side is its table's entity: of models that share a table, the first (LaravelFindModels).
    var entityOf = function (model) { return LaravelEntityOf(state, model.table).replace(/^\\/, ""); };
    var content = [LaravelManyToManySideXml(entityOf(first.model), true, otherAlias, first.foreign, first.parentKey),
                   LaravelManyToManySideXml(entityOf(first.target), false, first.alias, first.related, first.relatedKey)];
    if (relation.morph.length > 0)
        content.push(ImportXmlElement("many-to-many-polymorph", {
            "id-field": first.inverse ? first.related : first.foreign, "type-field": relation.morphType, "name": relation.morph,
            "id": (first.inverse ? first.target : first.model).className }));
    return { "namespace": ImportPhpNamespaceOf(first.model.className),
             "xml": ImportXmlElement("many-to-many", { "mn-entity": join }, content) };
}

// A nullable column an association adds, of the type of the column LIKE at its other end (an
// unsigned big integer without one).
function LaravelKeyColumn(name, like) {
    var column = LaravelNewColumn(name, like ? like.type : "bigInteger");
    column.unsigned = like ? like.unsigned : true;
    if (like && like.length !== undefined)
        column.length = like.length;
    column.nullable = true;
    return column;
}

// Whether an association is written: both tables stand. A relation on a key column no migration
// makes is drawn on the column Eloquent's conventions give it, which is added with a warning; so is
// a referenced column (a belongsTo's owner key, a hasOne's or hasMany's local key) that the
// referenced table lacks, which the project loader would otherwise add untold, in the same warning;
// a migration's foreign key that no relation names is told as the migration's.
function LaravelAssociationStands(state, a) {
    var from = state.tables.byName[a.from], to = state.tables.byName[a.to];
    if (!from || !to)
        return false;
    for (var i = 0; i < a.columns.length; ++i) {
        var referencedName = a.references[i] || "id";
        var referenced = ImportFindNamed(to.columns, referencedName), added = [];
        if (!referenced) {
            referenced = LaravelKeyColumn(referencedName, ImportFindNamed(from.columns, a.columns[i]));
            to.columns.push(referenced);
            if (!to.implicit)
                added.push("refers to the column [" + a.to + "." + referencedName + "]");
        }
        if (!ImportFindNamed(from.columns, a.columns[i])) {
            from.columns.push(LaravelKeyColumn(a.columns[i], referenced));
            if (!from.implicit)
                added.unshift("is on the column [" + a.from + "." + a.columns[i] + "]");
        }
        if (added.length === 0)
            continue;
        if (!a.inverseAlias && !a.ownerAlias && a.foreignKey) {
            // A migration's foreign key that no relation names is told at the migration's line.
            var keyed = a.foreignKey.declared || { "file": state.root, "statement": "", "anchor": "" };
            ImportWarn("Laravel migration [" + (keyed.migration || keyed.file) + "]: the foreign key " + a.from + "(" + a.columns.join(", ") + ") " +
                       added.join(" and ") + ", which no migration creates: it is drawn on " +
                       (added.length > 1 ? "those columns" : "that column"),
                       keyed.file, ImportSourceLine(keyed.file, keyed.statement, keyed.anchor));
            continue;
        }
        // The file of the class or trait that declares the relation naming the association.
        var named = a.inverseAlias ? a.inverseAliasOf : a.ownerAliasOf;
        var model = named ? named.model : a.declaredBy || state.models.byTable[a.from];
        var file = named ? LaravelDeclaringClass(named.model, named.method).source.path : model ? model.cls.source.path : state.root;
        // A belongsTo (the inverse alias) leads to the referenced table, a hasOne or hasMany
        // (the owner alias) to the table that holds the key.
        var other = a.inverseAlias ? a.to : a.from;
        ImportWarn("Laravel model [" + (model ? model.className : a.from) + "]: the relation " + (a.inverseAlias || a.ownerAlias || "") +
                   "() to [" + LaravelEntityOf(state, other).replace(/^\\/, "") + "] " + added.join(" and ") +
                   ", which no migration creates: it is drawn on " + (added.length > 1 ? "those columns" : "that column"), file,
                   model ? LaravelMethodLine(file, a.inverseAlias || a.ownerAlias || "") : 0);
    }
    return true;
}

// The project document: one module per namespace of the models, named by its last part, the
// tables without model in the module "database". The loader takes modules whose names differ at
// most in letter case for one (two applications' App1\Models and App2\Models): such a namespace's
// module is named by the whole namespace, its parts joined by "_".
function LaravelDocument(state, parameters) {
    var modules = ImportMap(), order = [], i;
    var add = function(element) {
        var id = element.namespace.length > 0 ? "\\" + element.namespace : "";
        if (!modules[id]) {
            modules[id] = { "name": element.namespace.length > 0 ? ImportPhpShortName(element.namespace) : LaravelTablesModule,
                            "namespace": id, "xml": [] };
            order.push(id);
        }
        modules[id].xml.push(element.xml);
    };
    var moduleNames = function() {
        var count = ImportMap();
        order.forEach(function(id) {
            var key = modules[id].name.toLowerCase();
            count[key] = (count[key] || 0) + 1;
        });
        order.forEach(function(id) {
            if (id.length > 0 && count[modules[id].name.toLowerCase()] > 1)
                modules[id].name = id.substring(1).replace(/\\/g, "_");
        });
    };
    // The associations first: one may add its key column to its table.
    var standing = state.associations.filter(function(a) { return LaravelAssociationStands(state, a); });
    for (i = 0; i < standing.length; ++i)
        LaravelRenamedWarnings(state, standing[i]);
    for (i = 0; i < state.tables.order.length; ++i)
        add(LaravelEntityXml(state, state.tables.byName[state.tables.order[i]]));
    for (i = 0; i < standing.length; ++i)
        add(LaravelAssociationXml(state, standing[i]));
    for (i = 0; i < state.morphTargets.length; ++i)
        add(LaravelPolymorphXml(state, state.morphTargets[i]));
    for (i = 0; i < state.manyToMany.length; ++i)
        add(LaravelManyToManyXml(state, state.manyToMany[i]));
    moduleNames();
    var content = [];
    for (i = 0; i < order.length; ++i) {
        var module = modules[order[i]];
        content.push("\n" + ImportXmlElement("module", { "name": module.name, "namespace": module.namespace || null },
                                             "\n" + module.xml.join("\n") + "\n"));
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           ImportXmlElement("maroka", { "version": parameters.version, "mvc": parameters.mvc, "orm": parameters.orm,
                                        "name": parameters.name }, content.join("") + "\n") + "\n";
}

// The major version of Laravel the project runs on: composer.lock's laravel/framework, else the
// lowest that composer.json's constraint allows; null where neither says or the constraint's lower
// bound is open (<12). A project of Illuminate's packages alone, or Lumen, is read by
// illuminate/database, else laravel/lumen-framework, whose majors are Laravel's. Laravel 11 changed
// the float and double columns' arguments. A file that is not JSON, or whose packages or require
// are not a list and an object, is read as no file, with a warning.
var LaravelFrameworkMajor = null;
function LaravelRequiredMajor(root) {
    var read = function(name, member, list) {
        var path = root + "/" + name, file = FileTools.TryReadTextFile(path), json = null;
        if (String(file.failure || "").length > 0 || String(file.text).length == 0)
            return null;
        try {
            json = JSON.parse(String(file.text));
        } catch (e) {
            ImportWarn("The file is not JSON (" + String(e.message || e) + "): the Laravel version it requires is not read, as without the file", path, 0);
            return null;
        }
        var held = json !== null && typeof json == "object" && !(json instanceof Array) ? json[member] : undefined;
        if (held !== undefined && (held === null || typeof held != "object" || (held instanceof Array) != list)) {
            ImportWarn("The file's " + member + " is not " + (list ? "a list of packages" : "an object of packages and their constraints") +
                       ": the Laravel version it requires is not read, as without the file", path, 0);
            return null;
        }
        if (held === undefined && (json === null || typeof json != "object" || json instanceof Array)) {
            ImportWarn("The file is no JSON object: the Laravel version it requires is not read, as without the file", path, 0);
            return null;
        }
        return json;
    };
    // The lowest of the alternatives (||), each the highest of its lower bounds (">=11 <13", an
    // inline alias "dev-master as 11.0" its alias, a range "10.0 - 12.0" its lower end); null where
    // one has none.
    var major = function(text) {
        var found = null, open = false;
        String(text).split(/\|\|?/).forEach(function(alternative) {
            alternative = alternative.replace(/^[\s\S]*\bas\s+/i, "").replace(/\s+-\s+[\s\S]*$/, "").replace(/([<>=!~^])\s+/g, "$1");
            var lower = null;
            alternative.split(/[\s,]+/).forEach(function(part) {
                var m = /^(<=?|!=)?[v^~>=]*(\d+)/.exec(part);
                if (m && !m[1] && (lower === null || Number(m[2]) > lower))
                    lower = Number(m[2]);
            });
            if (lower === null)
                open = true;
            else if (found === null || lower < found)
                found = lower;
        });
        return open ? null : found;
    };
    var names = ["laravel/framework", "illuminate/database", "laravel/lumen-framework"];
    var lock = read("composer.lock", "packages", true);
    var packages = lock && lock.packages instanceof Array ? lock.packages : [];
    for (var n = 0; n < names.length; ++n)
        for (var i = 0; i < packages.length; ++i)
            if (packages[i] && packages[i].name == names[n] && major(packages[i].version) !== null)
                return major(packages[i].version);
    var json = read("composer.json", "require", false);
    for (n = 0; n < names.length; ++n)
        if (json && json.require && typeof json.require[names[n]] == "string")
            return major(json.require[names[n]]);
    return null;
}

// Import function: the project script object and the array of files the scan found.
function LaravelImportProject(project, files) {
    var root = LaravelScannedDirectory.length > 0 ? LaravelScannedDirectory
                                                   : ImportPath(project.GetProjectRootDirectory());
    MessageCenter.ProgressSetMessage("operation", "Importing Laravel project [" + root + "]");
    if (files.length == 0)
        ImportNoMapping("Laravel", root, 0);

    var work = new CTemporaryDirectory("laravel");
    var workPath = work.GetDirectoryPath();
    ImportBegin();
    var sources = LaravelReadSources(root, files, workPath);
    var models = LaravelFindModels(sources.classList, sources.classes);
    LaravelProjectSources = sources.list;
    LaravelProjectRoot = root;
    LaravelProjectEnvironment = LaravelReadEnvironment(root);
    LaravelFrameworkMajor = LaravelRequiredMajor(root);
    var tables = LaravelReadTables(sources.migrations, models, sources.dumps, sources.classes);
    LaravelAdoptPackageModels(models, sources.classList, tables);
    if (tables.order.length == 0 && models.list.length == 0)
        ImportNoMapping("Laravel", root, files.length);
    var state = LaravelState(root, tables, models, sources);
    LaravelReadRelations(state);
    LaravelCompleteTables(state);

    ImportStep("Writing the Laravel model");
    var document = FileTools.ConcatPaths(workPath, "project.maroka");
    ImportWriteText(document, LaravelDocument(state, ImportRootParameters(project, root)));
    ImportLoadDocument(project, document);
    ImportSummary("Laravel", root, document);
}
