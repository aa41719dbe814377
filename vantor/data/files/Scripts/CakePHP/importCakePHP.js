// The CakePHP importer: reads a CakePHP 4 or 5 application's or plugin's Table classes
// (src/Model/Table/*Table.php, plugins included) and its migrations (config/Migrations/*.php, in
// file-name order) and loads the model into the session. Needs Scripts/Common/importCommon.js.
//
// Every source goes through its own PHP manipulator and a stylesheet that gives its classes, their
// parents and properties and the bodies of initialize(), change() and up(); the bodies are walked
// through their control flow and their statements read here (CakePhpStatement), the model is
// resolved by CakePHP's conventions and written as a "cakephp-model" document, which the second
// stylesheet turns into the project document. Intermediate files live only in a temporary folder.

var CakePhpStylesheets = {
    "source": "gfs://Scripts/CakePHP/cakephpSourceToStatements.xslt",
    "project": "gfs://Scripts/CakePHP/cakephpModelToMaroka.xslt"
};

// The folder the last scan walked; the import names it in its messages.
var CakePhpScannedDirectory = "";
// The project's composer.json files the scan found (outside the skipped folders), in path order.
var CakePhpComposerFiles = [];

// Phinx column types that CakePHP's schema reads as another of its types.
var CakePhpColumnTypes = {
    "double": "float", "enum": "string", "set": "string", "blob": "binary", "jsonb": "json", "year": "integer",
    "bit": "boolean", "mediuminteger": "integer", "varbinary": "binary", "timestamp": "timestamp"
};
var CakePhpTypes = ["string", "char", "text", "uuid", "binaryuuid", "integer", "smallinteger", "tinyinteger",
                    "biginteger", "float", "decimal", "boolean", "binary", "date", "datetime", "datetimefractional",
                    "timestamp", "timestampfractional", "timestamptimezone", "time", "json"];

// The MySQL adapter's integer sizes (MysqlAdapter::INT_TINY, ...) and the type of each, largest
// first, as Phinx picks them for an integer's limit (mediumint reads back as an integer).
var CakePhpIntegerLimits = { "INT_TINY": 255, "INT_SMALL": 65535, "INT_MEDIUM": 16777215, "INT_REGULAR": 4294967295,
                             "INT_BIG": 18446744073709551615 };
var CakePhpIntegerSizes = [{ "limit": 18446744073709551615, "type": "biginteger" }, { "limit": 4294967295, "type": "integer" },
                           { "limit": 16777215, "type": "integer" }, { "limit": 65535, "type": "smallinteger" },
                           { "limit": 255, "type": "tinyinteger" }];

// The MySQL adapter's text and blob sizes (MysqlAdapter::TEXT_MEDIUM, BLOB_LONG, ...), and the length
// CakePHP's MySQL schema reads back from the type Phinx picks for a limit, largest first: longtext
// (4294967295, above the largest field size: none), mediumtext, text (no length), tinytext; a limit
// below 255 is a text.
var CakePhpLobLimits = { "TEXT_TINY": 255, "TEXT_SMALL": 255, "TEXT_REGULAR": 65535, "TEXT_MEDIUM": 16777215,
                         "TEXT_LONG": 4294967295, "BLOB_TINY": 255, "BLOB_SMALL": 255, "BLOB_REGULAR": 65535,
                         "BLOB_MEDIUM": 16777215, "BLOB_LONG": 4294967295 };
var CakePhpLobSizes = [{ "limit": 4294967295, "size": "" }, { "limit": 16777215, "size": "16777215" },
                       { "limit": 65535, "size": "" }, { "limit": 255, "size": "255" }];

function CakePhpIsTableClass(path) {
    return /(^|\/)src\/Model\/Table\/[^\/]+Table\.php$/.test(path);
}

function CakePhpIsMigration(path) {
    return /(^|\/)config\/Migrations\/[^\/]+\.php$/.test(path);
}

// The plugin a file belongs to by its path ("" for the application): the folder below the
// project's plugins/.
function CakePhpPluginOf(path) {
    var relative = path.indexOf(CakePhpScannedDirectory) == 0 ? path.substring(CakePhpScannedDirectory.length) : path;
    var match = /(^|\/)plugins\/([^\/]+)\/(src|config)\//.exec(relative);
    return match ? match[2] : "";
}

// The plugin of a Table class: its namespace before "\Model\Table" in plugin syntax
// ("Croogo\Blocks" is "Croogo/Blocks"), "" for the application's namespace App; a class in no
// such namespace belongs to the plugin of its path.
function CakePhpPluginOfClass(path, namespace) {
    var match = /^(.+)\\Model\\Table$/.exec(namespace);
    if (!match)
        return CakePhpPluginOf(path);
    return match[1] == "App" ? "" : match[1].replace(/\\/g, "/");
}

// The folder a Table class or migration belongs to: its path before src/Model/Table/ or
// config/Migrations/.
function CakePhpRootOf(path) {
    var match = /^(.*?)(?:^|\/)(?:src\/Model\/Table|config\/Migrations)\/[^\/]+$/.exec(path);
    return match ? match[1] : "";
}

// File-scanner function: the Table classes in path order, then the migrations in file-name order.
function CakePhpScanFiles(directory) {
    var root = ImportPath(directory);
    CakePhpScannedDirectory = root;
    MessageCenter.ProgressSetMessage("operation", "Scanning CakePHP project [" + root + "]");
    var candidates = ImportScanProject(root, ["*.php", "composer.json"]);
    var tables = [], migrations = [];
    CakePhpComposerFiles = [];
    for (var i = 0; i < candidates.length; ++i) {
        var relative = candidates[i].substring(root.length);
        if (/(^|\/)composer\.json$/.test(relative))
            CakePhpComposerFiles.push(candidates[i]);
        else if (CakePhpIsTableClass(relative))
            tables.push(candidates[i]);
        else if (CakePhpIsMigration(relative))
            migrations.push(candidates[i]);
    }
    migrations.sort(ImportCompareFileNames);
    var files = tables.concat(migrations);
    MessageCenter.Message("CakePHP Table classes and migrations found in [" + root + "]: " + files.length);
    return files;
}

// ---------------------------------------------------------------------------------------------
// Statements: a PHP statement's assignment, receiver and chain of method calls with their
// arguments as values (read by importCommon.js's ImportPhpReader).

// { assigned: "$name" or "", receiver: "$this" or "$name", calls: [{name, arguments}] }, or null for
// a statement that is no call chain on a variable.
function CakePhpStatement(text) {
    var reader = new ImportPhpReader(text);
    var assigned = "";
    var start = reader.take(/^(\$\w+)\s*=(?![=>])/);
    if (start)
        assigned = start[1];
    var receiver = reader.take(/^\$\w+/);
    if (!receiver)
        return null;
    var calls = reader.chain();
    return calls.length == 0 || reader.broken ? null : { "assigned": assigned, "receiver": receiver[0], "calls": calls };
}

// ---------------------------------------------------------------------------------------------
// Reading the sources

// One source to its piece; a file that does not parse ends the import. The piece holds the
// statements of a Table class's initialize() and schema methods only, the others' names (its
// syntax tree, saved beside it, gives every method's when one is needed: CakePhpEntryBody).
function CakePhpSourceToPiece(path, work, index) {
    return ImportPhpSourceToPiece(path, work, "source-" + index, "statements", CakePhpStylesheets.source,
                                  { "file": path, "all-methods": "" }, { "framework": "CakePHP" });
}

// A source read from its piece: { path, namespace, uses: [{ alias, namespace }], classes: [{ name,
// namespace, fullName, parent (a full name, "" for none), abstract, trait (true for a trait), traits
// (the full names of the traits it uses), properties: { name: value }, constants: { name: value },
// methods: { name: body text as the piece holds it, read by CakePhpBody }, declared: { name: true, of
// the methods whose statements the piece leaves out } }] }. The piece's records are read in one pass.
function CakePhpReadSource(path, piece) {
    var text = String(MLTools.XmlReadValue(piece, "string(/cakephp-source)"));
    var source = { "path": path, "piece": piece, "namespace": "", "uses": [], "classes": [] };
    var lines = text.split("\n"), klass = null, found = [];
    for (var i = 0; i < lines.length; ++i) {
        var f = lines[i].split("\t");
        if (f[0] == "namespace") {
            source.namespace = f[1] || "";
        } else if (f[0] == "use") {
            source.uses.push({ "alias": f[1] == "(NULL)" ? "" : f[1] || "", "namespace": f[2] || "" });
        } else if (f[0] == "use-group") {
            source.uses = source.uses.concat(ImportPhpGroupUses(f[1] == "(NULL)" ? "" : f[1] || "", f[2] || ""));
        } else if (f[0] == "class") {
            klass = { "name": f[1] || "", "parent": f[2] || "", "abstract": f[3] == "true", "trait": f[4] == "trait",
                      "traits": [], "rules": [], "properties": ImportMap(), "constants": ImportMap(), "methods": ImportMap(),
                      "parameters": ImportMap(), "declared": ImportMap(), "privates": ImportMap() };
            found.push(klass);
        } else if (f[0] == "traits" && klass) {
            // `use A, B { A::f insteadof B; g as protected h; }`: the names, then the rules.
            var use = ImportPhpWithoutComments(String(f[1] || "").replace(/\uE000/g, "\n"));
            var names = use.replace(/^\s*use\s+/i, "").replace(/[;{][\s\S]*$/, "").split(",");
            for (var t = 0; t < names.length; ++t)
                if (names[t].replace(/\s+/g, "").length > 0)
                    klass.traits.push(names[t].replace(/\s+/g, ""));
            var block = /\{([\s\S]*)\}/.exec(use);
            var rules = block ? block[1].split(";") : [];
            for (var r = 0; r < rules.length; ++r) {
                var rule = rules[r].replace(/\s+/g, " ").replace(/^ | $/g, "");
                var instead = /^(?:([\\\w]+) ?:: ?)?(\w+) insteadof ([\\\w ,]+)$/i.exec(rule);
                var as = /^(?:([\\\w]+) ?:: ?)?(\w+) as (?:(public|protected|private)\b ?)?(\w*)$/i.exec(rule);
                if (instead)
                    klass.rules.push({ "trait": instead[1] || "", "method": instead[2].toLowerCase(),
                                       "instead": instead[3].split(",").map(function(n) { return n.replace(/ /g, ""); }) });
                else if (as && (as[3] || as[4] != ""))
                    klass.rules.push({ "trait": as[1] || "", "method": as[2].toLowerCase(), "alias": as[4].toLowerCase(),
                                       "visibility": (as[3] || "").toLowerCase() });
            }
        } else if ((f[0] == "property" || f[0] == "constant") && klass) {
            // A property and a constant of one name are two members; one declaration may declare several.
            var declared = ImportPhpDeclaredMembers(String(f[1]).replace(/^\$/, ""), String(f[2] || "").replace(/\uE000/g, "\n"));
            for (var d = 0; d < declared.length; ++d) {
                if (f[0] == "property")
                    klass.properties[declared[d].name] = ImportPhpValue(declared[d].text.replace(/^\s*=/, ""));
                else
                    klass.constants[declared[d].name] = ImportPhpValue(ImportPhpWithoutComments(declared[d].text).replace(/^\s*=/, ""));
            }
        } else if (f[0] == "method" && klass) {
            // Keyed in lower case: PHP finds a method by its name in any case. Its text is made
            // readable when it is read (CakePhpBody): most methods of a Table class never are.
            klass.methods[String(f[1]).toLowerCase()] = String(f[2] || "");
            klass.parameters[String(f[1]).toLowerCase()] = String(f[3] || "");
        } else if (f[0] == "declared" && klass) {
            klass.declared[String(f[1]).toLowerCase()] = true;
        } else if (f[0] == "private" && klass) {
            klass.privates[String(f[1]).toLowerCase()] = true;
        }
    }
    var namespace = source.namespace;
    var resolve = function(name) { return ImportPhpResolve(source, name, false); };
    for (var c = 0; c < found.length; ++c) {
        var parent = found[c].parent;
        // The methods of traits that `insteadof` excludes ("Trait::method" in lower case) and the
        // aliases of `as`: { trait (a full name, "" for whichever has it), method }.
        // The visibilities `as` gives without an alias (`f as private;`) by method.
        var excluded = ImportMap(), aliases = ImportMap(), visibilities = ImportMap();
        for (var u = 0; u < found[c].rules.length; ++u) {
            var given = found[c].rules[u];
            for (var x = 0; given.instead && x < given.instead.length; ++x)
                excluded[resolve(given.instead[x]).toLowerCase() + "::" + given.method] = true;
            if (given.alias)
                aliases[given.alias] = { "trait": given.trait != "" ? resolve(given.trait) : "", "method": given.method,
                                         "visibility": given.visibility };
            else if (given.visibility)
                visibilities[given.method] = given.visibility;
        }
        source.classes.push({ "name": found[c].name, "namespace": namespace,
                              "fullName": namespace.length > 0 ? namespace + "\\" + found[c].name : found[c].name,
                              "parent": parent.length > 0 && parent != "(NULL)" ? ImportPhpResolve(source, parent, false) : "",
                              "abstract": found[c].abstract, "trait": found[c].trait,
                              "traits": found[c].traits.map(resolve), "excluded": excluded, "aliases": aliases,
                              "visibilities": visibilities, "privates": found[c].privates,
                              "properties": found[c].properties, "constants": found[c].constants, "methods": found[c].methods,
                              "parameters": found[c].parameters,
                              "declared": found[c].declared });
    }
    return source;
}

// The statements of a class's method `name` (in lower case) as text, without comments, made once.
function CakePhpBody(klass, name) {
    if (!klass.bodies)
        klass.bodies = ImportMap();
    if (!ImportHas(klass.bodies, name))
        klass.bodies[name] = ImportHas(klass.methods, name) ? ImportPhpWithoutComments(String(klass.methods[name]).replace(/\uE000/g, "\n")) : "";
    return klass.bodies[name];
}

// The statements of a method of a class of the project (`entry`) as CakePhpBody gives them: where its
// piece holds the method's name only, the syntax tree its file's parse saved beside the piece is
// transformed again with every method's statements, once (the file is not parsed again).
function CakePhpEntryBody(model, entry, name) {
    var klass = entry.klass;
    if (!ImportHas(klass.methods, name) && ImportHas(klass.declared, name)) {
        var path = entry.source.path;
        var piece = FileTools.ConcatPaths(model.workPath, "all-" + model.sourcesRead++ + ".statements.xml");
        MLTools.XslTransformation(String(entry.source.piece).replace(/\.statements\.xml$/, ".ast.xml"), CakePhpStylesheets.source, piece,
                                  { "file": path, "all-methods": "true" });
        var source = CakePhpReadSource(path, piece);
        for (var c = 0; c < source.classes.length; ++c)
            if (source.classes[c].fullName == klass.fullName)
                for (var method in source.classes[c].methods)
                    if (!ImportHas(klass.methods, method)) {
                        klass.methods[method] = source.classes[c].methods[method];
                        klass.parameters[method] = source.classes[c].parameters[method];
                    }
        klass.declared = ImportMap();
    }
    return CakePhpBody(klass, name);
}

// The if statements of initialize(), change() and up(): the first branch whose condition holds
// (CakePhpCondition); a condition not decided takes its branch, with a message when the bodies
// left out hold calls the import reads (those the names list).
function CakePhpBranch(model, where, names, statement, file, values) {
    return ImportPhpBranch(statement, function(condition) {
        return CakePhpCondition(model, condition, values);
    }, function(condition, left, jumps) {
        if (new RegExp("->\\s*(?:" + names.join("|") + ")\\s*\\(", "i").test(left))
            ImportWarn("CakePHP " + where + ": the condition (" + condition.replace(/\s+/g, " ") + ") is not decided: its branch is read" +
                       ImportPhpJumpsTaken(jumps),
                       file, ImportSourceLine(file, condition, ""));
    });
}

// The database driver whose branches of a migration are read: CakePHP's default datasource's.
var CakePhpMigrationDriver = "mysql";
var CakePhpDrivers = ["mysql", "postgres", "sqlite", "sqlserver"];

// A condition decided: the driver (`$driver instanceof Mysql`, the adapter's getAdapterType()),
// $this->hasTable() on the tables the migrations built so far, literals and the variables `values`
// (where given) holds a literal scalar of; else null.
function CakePhpCondition(model, text, values) {
    return ImportPhpCondition(text, function(reader) {
        var driver = reader.take(/^\$\w+\s+instanceof\s+([\\\w]+)/i);
        if (driver) {
            var name = ImportPhpShortName(driver[1]).toLowerCase();
            return CakePhpDrivers.indexOf(name) < 0 ? { "kind": "other" } : { "kind": "bool", "value": name == CakePhpMigrationDriver };
        }
        if (reader.take(/^\$this\s*->\s*(?:getAdapter\s*\(\s*\)|adapter)\s*->\s*getAdapterType\s*\(\s*\)/))
            return { "kind": "string", "value": CakePhpMigrationDriver };
        var tested = ImportPhpConditionCall(reader, CakePhpTableTest, function(test, args) {
            var name = test[1] !== undefined ? test[1] : test[2] !== undefined ? test[2]
                     : model.migrationTables && ImportHas(model.migrationTables, test[3]) ? model.migrationTables[test[3]].name : "";
            return name == "" ? null : CakePhpTableHas(model, name, test[4].toLowerCase(), args);
        });
        if (tested)
            return tested;
        var has = ImportPhpConditionCall(reader, /^\$this\s*->\s*hasTable\s*\(/, function(test, args) {
            var table = ImportPhpText(args[0], "");
            return table.length == 0 ? null : ImportHas(model.migrations, table);
        });
        if (has || !values)
            return has;
        var start = reader.position, variable = reader.take(/^\$\w+\b(?!\s*(?:->|\?->|::|\[|\())/);
        var held = variable && ImportHas(values, variable[0]) ? values[variable[0]] : null;
        if (held && (held.kind == "bool" || held.kind == "null" || ((held.kind == "string" || held.kind == "number") && !held.interpolated)))
            return held.kind == "bool" ? held : { "kind": "string", "value": held.kind == "null" ? null : String(held.value) };
        reader.position = start;
        return null;
    });
}

// A test of a table object, `$this->table('t')->hasColumn(...)` or `$table->hasColumn(...)`.
var CakePhpTableTest = /^(?:\$this\s*->\s*table\s*\(\s*(?:'([^'\\]*)'|"([^"\\$]*)")\s*\)|(\$\w+))\s*->\s*(exists|hasColumn|hasIndex|hasIndexByName|hasForeignKey|hasPrimaryKey)\s*\(/i;

// What Phinx's test of a table answers on the tables the earlier migrations built (as the database
// holds them: operations pending on a table object are not yet run); null where an argument is not
// read. Indexes are MySQL's: the primary key's, the indexes added and those it makes for foreign
// keys no index begins with.
function CakePhpTableHas(model, name, test, args) {
    var table = ImportHas(model.migrations, name) ? model.migrations[name] : null;
    if (test == "exists")
        return table != null;
    var list = function(value) {
        return value && (value.kind == "string" || value.kind == "array") ? ImportPhpList(value) : null;
    };
    var same = function(left, right) {
        return left.join("\n").toLowerCase() == right.join("\n").toLowerCase();
    };
    var given = list(args[0]), named = args.length > 1 && args[1].kind != "null" ? ImportPhpText(args[1], null) : "";
    if (test == "hascolumn" || test == "hasindexbyname")
        given = args[0] && args[0].kind == "string" ? [String(args[0].value)] : null;
    if (!given || named === null)
        return null;
    if (!table)
        return false;
    // MySQL's column names ignore letter case.
    if (test == "hascolumn")
        return table.columns.some(function(column) {
            return same([column.name], given);
        });
    if (test == "hasindexbyname")
        return table.indexes.some(function(index) {
            return index.name == given[0];
        });
    if (test == "hasprimarykey")
        return same(table.primaryKey, given);
    if (test == "hasforeignkey")
        return table.foreignKeys.some(function(key) {
            return named != "" ? key.constraint == named : same(key.columns, given);
        });
    var indexes = table.indexes.map(function(index) {
        return index.fields;
    });
    if (table.primaryKey.length > 0)
        indexes.push(table.primaryKey);
    for (var k = 0; k < table.foreignKeys.length; ++k) {
        var columns = table.foreignKeys[k].columns;
        if (!indexes.some(function(fields) {
                return same(fields.slice(0, columns.length), columns);
            }))
            indexes.push(columns);
    }
    return indexes.some(function(fields) {
        return same(fields, given);
    });
}

// The association setters that stand for options.
var CakePhpAssociationSetters = {
    "setClassName": "className", "setForeignKey": "foreignKey", "setBindingKey": "bindingKey",
    "setTargetForeignKey": "targetForeignKey", "setThrough": "through", "setJoinType": "joinType",
    "setDependent": "dependent", "setCascadeCallbacks": "cascadeCallbacks", "setProperty": "propertyName",
    "setStrategy": "strategy"
};

var CakePhpAssociationKinds = ["belongsTo", "hasOne", "hasMany", "belongsToMany"];
// The calls of initialize() the import reads.
var CakePhpTableCalls = CakePhpAssociationKinds.concat(["addAssociations", "setTable", "table", "setPrimaryKey", "primaryKey",
                                                        "setDisplayField", "displayField", "setEntityClass", "entityClass",
                                                        "getSchema", "setColumnType"]);

// The project Table class a class extends, or null.
function CakePhpParentClass(model, entry) {
    return ImportHas(model.classes, entry.klass.parent) ? model.classes[entry.klass.parent] : null;
}

// The entity class's short name that setEntityClass() gives: of "Plugin.Name", a class name or
// Name::class.
function CakePhpEntityClassName(source, value) {
    if (!value || (value.kind != "string" && value.kind != "class"))
        return "";
    var name = value.kind == "class" ? ImportPhpResolve(source, value.value, false) : String(value.value);
    return ImportPhpShortName(name.substring(name.lastIndexOf(".") + 1));
}

// A Table class: its table, keys, display field, entity class and associations, from the defaults
// of its properties (_table, _primaryKey, _displayField, _entityClass) and its initialize().
function CakePhpReadTableClass(model, entry) {
    var klass = entry.klass;
    var alias = klass.name.replace(/Table$/, "");
    var table = { "alias": alias, "plugin": CakePhpPluginOfClass(entry.source.path, klass.namespace), "className": klass.name,
                  "namespace": klass.namespace, "file": entry.source.path, "table": InflectorUnderscore(alias),
                  "primaryKey": null, "displayField": "", "entityName": "", "associations": [], "entry": entry,
                  "columnTypes": ImportMap() };
    var lineage = [];
    for (var parent = entry; parent && lineage.indexOf(parent) < 0; parent = CakePhpParentClass(model, parent))
        lineage.unshift(parent);
    for (var l = 0; l < lineage.length; ++l) {
        var properties = lineage[l].klass.properties;
        if (ImportPhpText(properties._table, "") != "")
            table.table = ImportPhpText(properties._table);
        if (ImportHas(properties, "_primaryKey") && ImportPhpList(properties._primaryKey).length > 0)
            table.primaryKey = ImportPhpList(properties._primaryKey);
        if (ImportHas(properties, "_displayField") && ImportPhpList(properties._displayField).length > 0)
            table.displayField = ImportPhpList(properties._displayField).join(", ");
        if (CakePhpEntityClassName(lineage[l].source, properties._entityClass) != "")
            table.entityName = CakePhpEntityClassName(lineage[l].source, properties._entityClass);
    }
    CakePhpInitialize(model, table, entry, []);
    CakePhpSchemaColumnTypes(table, lineage);
    return table;
}

// The method `name` (in lower case) that PHP calls on an object of the Table class `entry`: the
// class's own, else one of its traits' (and their traits', with the rules of `use`: an `as` alias,
// a method `insteadof` takes from a trait), else its project parent's, as PHP finds it: { klass: the
// class in whose lineage it stands (`parent::` goes above it), code: the class or trait that
// declares it, method: its name there, private: whether it is private in the class, as declared
// or as a `use` rule's `as` makes it }, or null.
function CakePhpMethod(model, entry, name) {
    var using = [];
    // The trait of `user` (or one of its traits) that gives it `method`: an alias of `as` names a
    // method of a trait, `insteadof` takes a trait's method from it; { code, method } or null.
    var inTraits = function(user, method) {
        if (using.indexOf(user) >= 0)
            return null;
        using.push(user);
        var aliases = user.klass.aliases || ImportMap(), found = null, visibility = "";
        if (ImportHas(aliases, method)) {
            found = inTraitList(user, aliases[method].method, aliases[method].trait);
            visibility = found ? aliases[method].visibility : "";
        }
        if (!found) {
            found = inTraitList(user, method, "");
            visibility = ImportHas(user.klass.visibilities || ImportMap(), method) ? user.klass.visibilities[method] : "";
        }
        using.pop();
        return found && visibility ? { "code": found.code, "method": found.method, "private": visibility == "private" } : found;
    };
    var inTraitList = function(user, method, only) {
        for (var t = 0; t < user.klass.traits.length; ++t) {
            var fullName = user.klass.traits[t];
            if (only != "" ? fullName.toLowerCase() != only.toLowerCase()
                           : ImportHas(user.klass.excluded || ImportMap(), fullName.toLowerCase() + "::" + method))
                continue;
            var trait = CakePhpTraitEntry(model, user, fullName);
            if (!trait)
                continue;
            if (ImportHas(trait.klass.methods, method) || ImportHas(trait.klass.declared, method))
                return { "code": trait, "method": method, "private": ImportHas(trait.klass.privates || ImportMap(), method) };
            var deeper = inTraits(trait, method);
            if (deeper)
                return deeper;
        }
        return null;
    };
    var seen = [];
    for (var klass = entry; klass && seen.indexOf(klass) < 0; klass = CakePhpParentClass(model, klass)) {
        seen.push(klass);
        if (ImportHas(klass.klass.methods, name) || ImportHas(klass.klass.declared, name))
            return { "klass": klass, "code": klass, "method": name, "private": ImportHas(klass.klass.privates || ImportMap(), name) };
        var code = inTraits(klass, name);
        if (code)
            return { "klass": klass, "code": code.code, "method": code.method, "private": code["private"] };
    }
    return null;
}

// A trait that a class or trait of the project uses: a trait of the files read, else the one in
// the file PSR-4 gives it from the folder of the user's file or of a Table class's whose namespace
// begins the trait's (`App\Model\Table\Traits\OwnedTrait`, with the namespace
// `App\Model\Table` in ROOT/src/Model/Table: ROOT/src/Model/Table/Traits/OwnedTrait.php), else
// from the folders the project's composer.json files map its namespace to; read once; null for one
// of no such file (a vendor's). A file that does not parse is left out with a warning.
function CakePhpTraitEntry(model, user, name) {
    if (ImportHas(model.classes, name))
        return model.classes[name].klass.trait ? model.classes[name] : null;
    if (ImportHas(model.traits, name))
        return model.traits[name];
    model.traits[name] = null;
    if (!model.traitRoots) {
        // Each namespace prefix with the folders it stands for, once.
        model.traitRoots = [];
        var seen = ImportMap();
        for (var t = 0; t < model.tableClasses.length; ++t)
            CakePhpTraitRoot(model, seen, model.tableClasses[t]);
        CakePhpComposerRoots(model, seen);
    }
    // The user's folder first, then the Table classes' in path order.
    var own = { "traitRoots": [] };
    CakePhpTraitRoot(own, ImportMap(), user);
    var roots = own.traitRoots.concat(model.traitRoots);
    for (var r = 0; r < roots.length; ++r) {
        if (name.indexOf(roots[r].prefix) != 0)
            continue;
        var path = roots[r].folder + "/" + name.substring(roots[r].prefix.length).replace(/\\/g, "/") + ".php";
        if (!FileTools.ExistsFile(path))
            continue;
        ImportStep("Reading [" + path + "]");
        var piece = ImportPhpSourceToPiece(path, model.workPath, "trait-" + model.sourcesRead++, "statements",
                                           CakePhpStylesheets.source, { "file": path, "all-methods": "true" },
                                           { "needed": function() { return false; } });
        var source = piece ? CakePhpReadSource(path, piece) : null;
        for (var c = 0; source && c < source.classes.length; ++c)
            if (source.classes[c].trait && source.classes[c].fullName == name)
                model.traits[name] = { "klass": source.classes[c], "source": source };
        break;
    }
    return model.traits[name];
}

// The namespace prefixes the project's composer.json files map to folders by PSR-4 (`autoload` and
// `autoload-dev`, a folder or a list of them, relative to the file's folder), as composer's loader
// finds a class of a plugin folder that holds no Table class; added to model.traitRoots unless seen.
// A file that is not JSON, or whose map is no object, is told and maps nothing.
function CakePhpComposerRoots(model, seen) {
    for (var f = 0; f < CakePhpComposerFiles.length; ++f) {
        var path = CakePhpComposerFiles[f], folder = path.substring(0, path.lastIndexOf("/")), json = null;
        try {
            json = JSON.parse(String(FileTools.TryReadTextFile(path).text));
        } catch (e) {
            ImportWarn("The file is not JSON (" + String(e.message || e) + "): the namespaces it maps to folders are not read", path, 0);
            continue;
        }
        var sections = ["autoload", "autoload-dev"];
        for (var s = 0; s < sections.length; ++s) {
            var section = json !== null && typeof json == "object" ? json[sections[s]] : undefined;
            var map = section !== null && typeof section == "object" ? section["psr-4"] : undefined;
            if (map === undefined)
                continue;
            if (map === null || typeof map != "object" || map instanceof Array) {
                ImportWarn("The file's " + sections[s] + " psr-4 is no object of namespaces and folders: it is not read", path, 0);
                continue;
            }
            for (var prefix in map) {
                var folders = map[prefix] instanceof Array ? map[prefix] : [map[prefix]];
                var space = String(prefix).replace(/^\\+/, "");
                for (var d = 0; d < folders.length; ++d) {
                    if (typeof folders[d] != "string")
                        continue;
                    var relative = folders[d].replace(/\\/g, "/").replace(/^(\.\/)+/, "").replace(/\/+$/, "");
                    var target = relative.length == 0 || relative == "." ? folder : folder + "/" + relative;
                    if (!ImportHas(seen, space + "|" + target)) {
                        seen[space + "|" + target] = true;
                        model.traitRoots.push({ "prefix": space, "folder": target });
                    }
                }
            }
        }
    }
}

// The namespace prefix a class's file gives with the folder it stands for, by PSR-4 (`App\` and
// ROOT/src for `App\Model\Table` in ROOT/src/Model/Table), added to model.traitRoots unless seen.
function CakePhpTraitRoot(model, seen, entry) {
    var folders = entry.source.path.split("/").slice(0, -1), spaces = entry.klass.namespace.split("\\");
    while (spaces.length > 1 && folders.length > 1 && spaces[spaces.length - 1] == folders[folders.length - 1]) {
        spaces.pop();
        folders.pop();
    }
    var prefix = spaces.join("\\") + "\\", folder = folders.join("/");
    if (spaces[0] != "" && !ImportHas(seen, prefix + "|" + folder)) {
        seen[prefix + "|" + folder] = true;
        model.traitRoots.push({ "prefix": prefix, "folder": folder });
    }
}

// Whether a call of initialize() is one of the Table's methods the import reads (a project method
// of such a name is not walked).
function CakePhpReadCall(name) {
    if (!CakePhpReadCalls) {
        CakePhpReadCalls = ImportMap();
        var known = CakePhpTableCalls.concat(["addBehavior"]);
        for (var i = 0; i < known.length; ++i)
            CakePhpReadCalls[known[i].toLowerCase()] = true;
    }
    return ImportHas(CakePhpReadCalls, name);
}
var CakePhpReadCalls = null;

// Runs the initialize() a Table class has or inherits from a project parent or a trait;
// parent::initialize() runs the parent's where it stands. `late` is the Table class read
// (static::, $this), `entry` by default. A statement `$this->name(...)` (or `$x = $this->name(...)`)
// calling a method of the project (of the Table class read, its traits or project parents) reads
// that method's body there, up to CakePhpMethodDepth calls deep; a method is not read again while
// it is being read. At most CakePhpMigrationCalls such calls are read for one Table class (methods
// that each call the next several times multiply them), those after told once and left out.
// Each method read has variables of its own, its parameters bound to the call's arguments
// (CakePhpBindParameters) and changed by its assignments (CakePhpFrameAssign), as PHP runs it.
function CakePhpInitialize(model, table, entry, visited, late, budget) {
    late = late || entry;
    budget = budget || { "left": CakePhpMigrationCalls, "told": ImportMap() };
    var found = CakePhpMethod(model, entry, "initialize");
    if (!found || visited.indexOf(found.klass) >= 0)
        return;
    visited.push(found.klass);
    var calling = [];
    var walk = function(method, body, values, unread) {
        var owner = method.code;
        // The Table class read, and the trait or parent whose code it runs.
        var where = "Table class [" + late.klass.fullName + "] in [" + late.source.path + "]" +
                    (owner == late ? "" : ", code of [" + owner.klass.fullName + "] in [" + owner.source.path + "]");
        var scope = { "model": model, "self": method.klass, "late": late, "values": values };
        var branch = function(statement) {
            return CakePhpBranch(model, where, CakePhpTableCalls, statement, owner.source.path, values);
        };
        var visit = function(text) {
            // `self::name(...)`, `static::name(...)` and `parent::name(...)` run as `$this->name(...)`
            // does (PHP calls a method of the object so from its own methods), from the class whose
            // code it is, from the Table class read or from the parent of the class whose code it
            // is (PHP's keywords in any case; $this only as written). A Table call so written is
            // read as `$this->` gives it.
            var head = /^(?:\$\w+\s*=\s*)?(?:\$this\s*->|([Ss][Ee][Ll][Ff]|[Ss][Tt][Aa][Tt][Ii][Cc]|[Pp][Aa][Rr][Ee][Nn][Tt])\s*::)\s*(\w+)\s*\(/.exec(text);
            var name = head ? head[2].toLowerCase() : "";
            var how = head && head[1] ? head[1].toLowerCase() : "this";
            if (how != "this" && CakePhpReadCall(name))
                text = text.replace(/^(\$\w+\s*=\s*)?\w+\s*::\s*/, "$1$this->");
            var called = name != "" && name != "initialize" && !CakePhpReadCall(name)
                         ? CakePhpCalledMethod(model, late, method.klass, name, how) : null;
            if (called) {
                var statement = CakePhpStatement(head[1] ? text.replace(/^(\$\w+\s*=\s*)?\w+\s*::\s*/, "$1$this->") : text);
                if (!statement || statement.calls.length != 1)
                    called = null;
            }
            if (called && called.refused) {
                ImportWarn("CakePHP " + where + ": initialize() calls the private method " + head[2] + "() of [" + called.refused.klass.klass.fullName +
                           "] from the code of [" + method.klass.klass.fullName + "], which PHP does not allow: the call is left out",
                           owner.source.path, ImportSourceLine(owner.source.path, text, ""));
            } else if (/^parent\s*::\s*initialize\s*\(/i.test(text)) {
                var parent = CakePhpParentClass(model, method.klass);
                if (parent)
                    CakePhpInitialize(model, table, parent, visited, late, budget);
            } else if (called) {
                var key = called.code.klass.fullName + "::" + name;
                if (calling.indexOf(key) >= 0)
                    return;
                if (calling.length >= CakePhpMethodDepth) {
                    if (!budget.deep)
                        ImportWarn("CakePHP " + where + ": initialize() calls the class's own methods more than " + CakePhpMethodDepth +
                                   " deep: the calls below are left out", owner.source.path, ImportSourceLine(owner.source.path, text, ""));
                    budget.deep = true;
                    return;
                }
                if (budget.left-- == 0)
                    ImportWarn("CakePHP " + where + ": initialize() calls the class's own methods more than " + CakePhpMigrationCalls +
                               " times: the calls after them are left out", owner.source.path, ImportSourceLine(owner.source.path, text, ""));
                if (budget.left >= 0) {
                    calling.push(key);
                    var calledBody = CakePhpEntryBody(model, called.code, called.method);
                    var bound = CakePhpBindParameters(called.code.klass, called.method, statement.calls[0].arguments, scope);
                    // Told at the first Table call of the method that uses such a parameter while
                    // it holds no value read.
                    var unbound = bound.unread.length == 0 ? null
                                  : { "names": bound.unread, "key": key, "name": name, "where": where, "path": owner.source.path,
                                      "line": ImportSourceLine(owner.source.path, text, "") };
                    walk(called, calledBody, bound.values, unbound);
                    calling.pop();
                    // A variable given by reference holds what the method left in its parameter.
                    for (var r = 0; r < bound.references.length; ++r) {
                        if (ImportHas(bound.values, bound.references[r].parameter))
                            values[bound.references[r].variable] = bound.values[bound.references[r].parameter];
                        else
                            delete values[bound.references[r].variable];
                    }
                }
                // What the method returns is not read.
                if (statement.assigned)
                    delete values[statement.assigned];
            } else {
                for (var u = 0; unread && u < unread.names.length; ++u) {
                    var told = unread.key + " " + unread.names[u];
                    if (!ImportHas(values, "$" + unread.names[u]) && !ImportHas(budget.told, told) &&
                        new RegExp("->\\s*(?:" + CakePhpTableCalls.join("|") + ")\\s*\\([^;]*\\$" + unread.names[u] + "\\b", "i").test(text)) {
                        budget.told[told] = true;
                        ImportWarn("CakePHP " + unread.where + ": the argument of " + unread.name + "() for $" + unread.names[u] +
                                   " is no literal: the calls of " + unread.name + "() that use it are read as written", unread.path, unread.line);
                    }
                }
                CakePhpFrameAssign(scope, text);
                if (!CakePhpLocatorAssignment(table, text, scope)) {
                    table.statement = text;
                    table.statementFile = owner.source.path;
                    CakePhpTableStatement(table, owner.source, text, scope);
                }
            }
        };
        // A foreach over a literal array (or a variable holding one) runs its body once per item,
        // its variables bound to the item's key and value in turn, as PHP leaves them after the
        // loop; over anything else its variables are forgotten (read as their text) in the body
        // and after it, which is read once. Other loops are read once.
        var loop = function(statement) {
            var head = /^\s*([\s\S]*?)\s+as\s+([\s\S]*?)\s*$/i.exec(statement.head);
            if (!head)
                return undefined;
            var bound = /^(?:(\$\w+)\s*=>\s*)?&?\s*(\$\w+)$/.exec(head[2]);
            var list = bound ? CakePhpFrameValue(scope, ImportPhpValue(head[1])) : null;
            var keys = list && list.kind == "array" ? CakePhpArrayKeys(list) : null;
            var hold = function(name, value) {
                if (value && value.kind != "other" && !value.interpolated)
                    values[name] = value;
                else
                    delete values[name];
            };
            if (!keys) {
                var names = head[2].match(/\$\w+/g) || [];
                for (var n = 0; n < names.length; ++n)
                    delete values[names[n]];
                return ImportPhpLoopPass(ImportPhpWalkBody(statement.body, branch, visit, loop));
            }
            for (var i = 0; i < list.items.length; ++i) {
                if (bound[1])
                    hold(bound[1], list.items[i].key ? CakePhpFrameValue(scope, list.items[i].key) : { "kind": "number", "value": keys[i] });
                hold(bound[2], list.items[i].value);
                var passed = ImportPhpLoopPass(ImportPhpWalkBody(statement.body, branch, visit, loop));
                if (passed !== true)
                    return passed == "stop" ? true : passed;
            }
            return true;
        };
        ImportPhpWalk(body, branch, visit, loop);
    };
    walk(found, CakePhpEntryBody(model, found.code, found.method), ImportMap());
}

// The method a call `$this->name()` (`how` "this"), `self::name()`, `static::name()` or
// `parent::name()` runs in the code of the class `scope` for the Table class `late`, as PHP finds
// it: from `late` for $this and static::, from `scope` for self::, from the project parent of
// `scope` for parent::; $this-> takes a private method of `scope` itself before any
// other (a child's method of that name does not override it). A private method of another class
// is refused, as PHP refuses it (CakePHP's Table::__call then throws): { refused: the method }.
// Null where the project declares no such method.
function CakePhpCalledMethod(model, late, scope, name, how) {
    if (how == "this") {
        var own = CakePhpMethod(model, scope, name);
        if (own && own.klass == scope && own["private"])
            return own;
    }
    var from = how == "self" ? scope : how == "parent" ? CakePhpParentClass(model, scope) : late;
    var found = from ? CakePhpMethod(model, from, name) : null;
    return found && found["private"] && found.klass != scope ? { "refused": found } : found;
}

// A value of a method's statements with its variables (scope.values) put in: a variable given a
// value earlier, also as an item of an array; a conditional expression of literals (CakePhpValueOf);
// `a + b` of arrays (PHP's union: an item of a key the left holds is left out); array_merge() of
// arrays (a later text key replaces the earlier item, items of number keys are added renumbered);
// `a . b` of literal texts and numbers; anything else as it stands.
function CakePhpFrameValue(scope, value) {
    if (value && value.kind == "array")
        return { "kind": "array", "items": value.items.map(function(item) {
            return { "key": item.key, "value": CakePhpFrameValue(scope, item.value) };
        }) };
    if (!value || value.kind != "other")
        return value;
    var text = String(value.value).replace(/^\s+|\s+$/g, "");
    if (text.charAt(0) == "(" && ImportPhpClosing(text, 0) == text.length)
        return CakePhpFrameValue(scope, ImportPhpValue(text.substring(1, text.length - 1)));
    var arrays = function(parts) {
        var list = [];
        for (var p = 0; p < parts.length; ++p) {
            var part = CakePhpFrameValue(scope, ImportPhpValue(parts[p]));
            if (!part || part.kind != "array")
                return null;
            list.push(part);
        }
        return list;
    };
    var sum = ImportPhpSplit(text, "+");
    var unioned = sum.length > 1 && !/\+\s*$|\+\+/.test(text) ? arrays(sum) : null;
    var join = function(list, merge) {
        var joined = merge ? { "kind": "array", "items": [] } : list.shift();
        for (var j = 0; j < list.length && joined.kind == "array"; ++j)
            joined = CakePhpArrayJoin(joined, list[j], merge);
        return joined.kind == "array" ? joined : value;
    };
    if (unioned)
        return join(unioned, false);
    var merge = /^\\?array_merge\s*\(/i.exec(text);
    if (merge && ImportPhpClosing(text, merge[0].length - 1) == text.length) {
        var merged = arrays(ImportPhpSplit(text.substring(merge[0].length, text.length - 1), ","));
        if (merged && merged.length > 0)
            return join(merged, true);
    }
    var parts = ImportPhpConcatenation(text);
    if (parts.length > 1) {
        var joined = "";
        for (var c = 0; c < parts.length; ++c) {
            var piece = CakePhpFrameValue(scope, ImportPhpValue(parts[c]));
            if (!piece || piece.interpolated || (piece.kind != "string" && piece.kind != "number"))
                return CakePhpValueOf(scope, value);
            joined += String(piece.value);
        }
        return { "kind": "string", "value": joined };
    }
    return CakePhpValueOf(scope, value);
}

// The keys of an array's items as PHP gives them (a number key's text, an item without a key the
// number after the greatest number key before it); null where a key is no literal.
function CakePhpArrayKeys(array) {
    var keys = [], next = 0;
    for (var i = 0; i < array.items.length; ++i) {
        var key = array.items[i].key;
        var text = !key ? String(next) : key.kind == "number" || key.kind == "string" || key.kind == "bool" ? String(key.value) : null;
        if (key && key.kind == "bool")
            text = key.value ? "1" : "0";
        if (text === null)
            return null;
        if (/^(?:0|-?[1-9]\d*)$/.test(text) && Number(text) >= next)
            next = Number(text) + 1;
        keys.push(text);
    }
    return keys;
}

// `left + right` (PHP's union: an item of a key the left holds is left out) or, with `merge`,
// array_merge(left, right) (a text key's later item replaces the earlier one, items of number keys
// are added renumbered); { kind: "other" } where a key is no literal.
function CakePhpArrayJoin(left, right, merge) {
    var leftKeys = CakePhpArrayKeys(left), rightKeys = CakePhpArrayKeys(right);
    if (!leftKeys || !rightKeys)
        return { "kind": "other", "value": "" };
    var items = [], at = ImportMap(), next = 0;
    var add = function(item, key) {
        var number = /^(?:0|-?[1-9]\d*)$/.test(key);
        if (merge && number) {
            items.push({ "key": null, "value": item.value });
        } else if (!ImportHas(at, key)) {
            at[key] = items.length;
            // An item without a key keeps the number it had.
            items.push(item.key || Number(key) == next ? item : { "key": { "kind": "number", "value": key }, "value": item.value });
            if (number && Number(key) >= next)
                next = Number(key) + 1;
        } else if (merge) {
            items[at[key]] = { "key": items[at[key]].key, "value": item.value };
        }
    };
    for (var l = 0; l < left.items.length; ++l)
        add(left.items[l], leftKeys[l]);
    for (var r = 0; r < right.items.length; ++r)
        add(right.items[r], rightKeys[r]);
    return { "kind": "array", "items": items };
}

// Reads the change a statement of a method makes to its variables (scope.values): `$x = value`
// holds the value (CakePhpFrameValue) where it is no expression left as text, else forgets $x;
// `$x += array` joins as `+` does, `$x .= text` the texts; `$x['k'] = value` and `$x[] = value`
// change an array held; `unset($x)` and any other change of a variable (`$x++`, `[$a, $b] = ...`,
// a key not read) forget it.
function CakePhpFrameAssign(scope, statement) {
    var values = scope.values;
    var assignment = /^(\$\w+)\s*([+.])?=(?![=>])\s*([\s\S]*)$/.exec(statement);
    if (assignment) {
        var value = CakePhpFrameValue(scope, ImportPhpValue(assignment[3]));
        var held = ImportHas(values, assignment[1]) ? values[assignment[1]] : { "kind": "other" };
        if (assignment[2] == "+")
            value = held.kind == "array" && value.kind == "array" ? CakePhpArrayJoin(held, value, false) : { "kind": "other" };
        else if (assignment[2] == ".")
            value = /^(?:string|number)$/.test(held.kind) && /^(?:string|number)$/.test(value.kind) && !value.interpolated
                    ? { "kind": "string", "value": String(held.value) + String(value.value) } : { "kind": "other" };
        if (value.kind != "other" && !value.interpolated)
            values[assignment[1]] = value;
        else
            delete values[assignment[1]];
        return;
    }
    var item = /^(\$\w+)\s*\[([^\[\]]*)\]\s*=(?![=>])\s*([\s\S]*)$/.exec(statement);
    if (item) {
        var list = ImportHas(values, item[1]) ? values[item[1]] : null;
        var keys = list && list.kind == "array" ? CakePhpArrayKeys(list) : null;
        var key = /^\s*$/.test(item[2]) ? null : CakePhpFrameValue(scope, ImportPhpValue(item[2]));
        if (!keys || (key && key.kind != "string" && key.kind != "number")) {
            delete values[item[1]];
            return;
        }
        var items = list.items.slice(), given = CakePhpFrameValue(scope, ImportPhpValue(item[3]));
        var place = key ? keys.indexOf(String(key.value)) : -1;
        if (place >= 0)
            items[place] = { "key": items[place].key, "value": given };
        else
            items.push({ "key": key, "value": given });
        values[item[1]] = { "kind": "array", "items": items };
        return;
    }
    var unset = /^unset\s*\(([\s\S]*)\)$/i.exec(statement), names = [];
    var unpacked = /^(?:list\s*\(|\[)([\s\S]*?)[\])]\s*=(?![=>])/i.exec(statement);
    var changed = /^\$(\w+)(?:\s*\[[^\]]*\])*\s*(?:(?:\*\*|<<|>>|[-+*\/%&|^.]|\?\?)?=(?![=>])|\+\+|--)|^(?:\+\+|--)\s*\$(\w+)/.exec(statement);
    if (unset || unpacked)
        names = (unset || unpacked)[1].match(/\$\w+/g) || [];
    else if (changed)
        names = ["$" + (changed[1] || changed[2])];
    for (var n = 0; n < names.length; ++n)
        delete values[names[n]];
}

// The variables a method `name` of a class starts with for a call's arguments, as PHP binds them
// to its parameters (by position or name, else the parameter's default), each argument's value read
// with the caller's variables (CakePhpFrameValue, `scope`): { values, unread: the parameters given
// an expression, no value read, references: the caller's
// variables given to parameters taken by reference (`&$options`), { parameter, variable } }. A
// variadic parameter and those after it are not bound.
function CakePhpBindParameters(klass, name, args, scope) {
    var list = ImportHas(klass.parameters || ImportMap(), name) ? klass.parameters[name] : "";
    var parts = ImportPhpSplit(list, ","), names = [], fallbacks = [], values = ImportMap(), unread = [], references = [];
    for (var p = 0; p < parts.length; ++p) {
        var m = /^([^$]*?)\$(\w+)\s*(?:=\s*([\s\S]*))?$/.exec(parts[p]);
        if (!m || /\.\.\./.test(parts[p]))
            break;
        names.push(m[2]);
        fallbacks.push(m[3] !== undefined ? ImportPhpValue(m[3]) : null);
        if (/&\s*$/.test(m[1]))
            references.push(p);
    }
    var positional = ImportPhpPositional(args, names), variables = [];
    for (var r = 0; r < references.length; ++r) {
        var argument = positional[references[r]];
        if (argument && argument.kind == "other" && /^\$\w+$/.test(argument.value))
            variables.push({ "parameter": "$" + names[references[r]], "variable": argument.value });
    }
    for (var n = 0; n < names.length; ++n) {
        var given = positional[n] !== undefined ? CakePhpFrameValue(scope, positional[n])
                                                : CakePhpFrameValue({ "model": scope.model, "values": ImportMap() }, fallbacks[n]);
        if (given && given.kind != "other" && !given.interpolated)
            values["$" + names[n]] = given;
        else
            unread.push(names[n]);
    }
    return { "values": values, "unread": unread, "references": variables };
}

// How deep initialize() follows the calls of the project's own methods.
var CakePhpMethodDepth = 8;

// The text of a value made of literal strings and class constants: a string (none with variables
// put in), `self::NAME` (a constant of the class whose code it is or of its project parents),
// `static::NAME` (the same from the Table class read) and concatenations of these; null for
// anything else. A constant's value is read in the class that declares it (`seen`: the constants
// being read, so one defined by itself is none).
function CakePhpConstantText(scope, value, seen) {
    if (!value)
        return null;
    if (value.kind == "string")
        return value.interpolated ? null : String(value.value);
    if (value.kind != "other")
        return null;
    var text = String(value.value).replace(/^\s+|\s+$/g, "");
    // A variable of the method, given a value earlier.
    if (/^\$\w+$/.test(text))
        return scope.values && ImportHas(scope.values, text) ? CakePhpConstantText(scope, scope.values[text], seen) : null;
    var parts = ImportPhpConcatenation(text);
    if (parts.length > 1) {
        var joined = "";
        for (var p = 0; p < parts.length; ++p) {
            var part = CakePhpConstantText(scope, ImportPhpValue(parts[p]), seen);
            if (part === null)
                return null;
            joined += part;
        }
        return joined;
    }
    // PHP's keywords in any case; constant names as written.
    var m = /^(self|static)\s*::\s*(\w+)$/i.exec(text);
    if (!m)
        return null;
    var visited = [];
    for (var owner = m[1].toLowerCase() == "self" ? scope.self : scope.late; owner && visited.indexOf(owner) < 0;
         owner = CakePhpParentClass(scope.model, owner)) {
        visited.push(owner);
        if (!ImportHas(owner.klass.constants, m[2]))
            continue;
        var key = owner.klass.fullName + "::" + m[2];
        if (seen.indexOf(key) >= 0)
            return null;
        // static:: has no meaning in a constant's value.
        return CakePhpConstantText({ "model": scope.model, "self": owner, "late": null }, owner.klass.constants[m[2]], seen.concat([key]));
    }
    return null;
}

// setTable() or table() of a Table class: a name given by literals and class constants
// (CakePhpConstantText) is its table; a computed one (sprintf(), a variable, a string with
// variables) or an empty one leaves the table as it was, with a warning.
function CakePhpSetTable(table, name, value, scope) {
    var text = CakePhpConstantText(scope, value, []);
    if (text) {
        table.table = text;
        return;
    }
    var file = table.statementFile || table.file;
    ImportWarn("CakePHP Table class [" + table.namespace + "\\" + table.className + "] in [" + table.file + "]: " + name +
               "() is given a computed table name (" +
               (value.kind == "string" ? "\"" + value.value + "\"" : ImportPhpSource(value)).replace(/\s+/g, " ") +
               "), which the import cannot read: its table stays [" + table.table + "]",
               file, CakePhpAssociationLine({ "file": file, "statement": table.statement || "" }));
}

// A Table object held in a variable (`$through = TableRegistry::getTableLocator()->get('Alias',
// ['className' => 'Name'])`, also `TableRegistry::get()`, `$this->fetchTable()` and
// `$this->getTableLocator()->get()`): the variable stands for that class name in the statements
// after it. False for any other statement.
function CakePhpLocatorAssignment(table, text, scope) {
    var m = /^\$(\w+)\s*=\s*(?:\\?(?:Cake\\ORM\\)?TableRegistry\s*::\s*(?:getTableLocator\s*\(\s*\)\s*->\s*)?get|\$this\s*->\s*(?:fetchTable|getTableLocator\s*\(\s*\)\s*->\s*get)|\\?(?:Cake\\Datasource\\)?FactoryLocator\s*::\s*get\s*\(\s*['"]Table['"]\s*\)\s*->\s*get)\s*\(/.exec(text);
    if (!m)
        return false;
    var args = [];
    try {
        args = new ImportPhpReader(text.substring(m[0].length)).arguments();
    } catch (e) {
        return false;
    }
    var alias = ImportPhpSource(scope ? CakePhpFrameValue(scope, args[0]) : args[0]);
    var options = ImportPhpOptions(scope ? CakePhpFrameValue(scope, args[1]) : args[1]);
    var className = ImportHas(options, "className") ? ImportPhpSource(options.className) : alias;
    table.locals = table.locals || ImportMap();
    if (alias.length > 0)
        table.locals["$" + m[1]] = { "kind": "string", "value": className };
    return true;
}

// A method of a Table or of an association by the name CakePHP spells it: PHP's method names
// ignore letter case (the name as written where CakePHP has none such).
function CakePhpMethodName(name) {
    return ImportPhpNameAmong(name, CakePhpTableCalls.concat(Object.keys(CakePhpAssociationSetters)));
}

// One statement of initialize() on $this; `scope` is { model, self: the class whose initialize() it
// is, late: the Table class read, values: the variables of the method whose statement it is }.
function CakePhpTableStatement(table, source, text, scope) {
    var statement = CakePhpStatement(text);
    if (!statement || statement.receiver != "$this")
        return;
    for (var n = 0; n < statement.calls.length; ++n) {
        statement.calls[n].name = CakePhpMethodName(statement.calls[n].name);
        if (scope.values)
            statement.calls[n].arguments = statement.calls[n].arguments.map(function(argument) { return CakePhpFrameValue(scope, argument); });
    }
    var call = statement.calls[0];
    var first = call.arguments[0];
    if (/^(?:setTable|table)$/.test(call.name) && ImportPhpSource(first) != "")
        CakePhpSetTable(table, call.name, first, scope);
    else if (/^(?:setPrimaryKey|primaryKey)$/.test(call.name) && first)
        table.primaryKey = ImportPhpList(first);
    else if (/^(?:setDisplayField|displayField)$/.test(call.name) && first)
        table.displayField = ImportPhpList(first).join(", ");
    else if (/^(?:setEntityClass|entityClass)$/.test(call.name) && CakePhpEntityClassName(source, first) != "")
        table.entityName = CakePhpEntityClassName(source, first);
    else if (call.name == "getSchema")
        CakePhpSetColumnTypes(table, statement.calls.slice(1));
    else if (/^addBehavior$/i.test(call.name) && ImportPhpText(first, "") == "Translate")
        CakePhpTranslateBehavior(table, source, call.arguments[1]);
    else if (CakePhpAssociationKinds.indexOf(call.name) >= 0)
        CakePhpTableAssociation(table, source, call.name, first, call.arguments[1], statement.calls.slice(1));
    else if (call.name == "addAssociations" && first && first.kind == "array") {
        // [kind => [alias, alias => options, ...], ...]
        for (var k = 0; k < first.items.length; ++k) {
            var kind = ImportPhpText(first.items[k].key, "");
            var list = first.items[k].value;
            if (CakePhpAssociationKinds.indexOf(kind) < 0 || list.kind != "array")
                continue;
            for (var a = 0; a < list.items.length; ++a) {
                var item = list.items[a];
                if (item.key)
                    CakePhpTableAssociation(table, source, kind, item.key, item.value, []);
                else
                    CakePhpTableAssociation(table, source, kind, item.value, null, []);
            }
        }
    }
}

// The class name of an association's className or through in plugin syntax: a Table class given
// by its class (`UsersTable::class`, 'App\Model\Table\UsersTable'), as CakePHP's table locator
// takes it, is "Name" of the application or "Plugin.Name"; any other text as it stands.
function CakePhpClassName(source, value) {
    var text = ImportPhpSource(value);
    if (value.kind != "class" && text.indexOf("\\") < 0)
        return text;
    var name = ImportPhpResolve(source, text, value.kind != "class");
    var match = /^\\?(.+)\\Model\\Table\\(\w+)Table$/.exec(name);
    if (!match)
        return text;
    return (match[1] == "App" ? "" : match[1].replace(/\\/g, "/") + ".") + match[2];
}

// The types setColumnType(column, type) calls give a Table class's columns, where CakePHP knows the
// type; a type of the application's own (TypeFactory::map()) leaves the column's.
function CakePhpSetColumnTypes(table, calls) {
    for (var i = 0; i < calls.length; ++i) {
        var column = ImportPhpText(calls[i].arguments[0], ""), type = ImportPhpText(calls[i].arguments[1], "");
        if (calls[i].name.toLowerCase() == "setcolumntype" && column != "" && CakePhpTypes.indexOf(type.toLowerCase()) >= 0)
            table.columnTypes[column] = type.toLowerCase();
    }
}

// The setColumnType() calls of the schema methods a Table class overrides (CakePHP 4's
// _initializeSchema(), getSchema()), its project parents' first.
function CakePhpSchemaColumnTypes(table, lineage) {
    var call = /->\s*setColumnType\s*\(\s*(?:'([^'\\]*)'|"([^"\\$]*)")\s*,\s*(?:'([^'\\]*)'|"([^"\\$]*)")\s*\)/gi;
    for (var l = 0; l < lineage.length; ++l) {
        var bodies = [CakePhpBody(lineage[l].klass, "_initializeschema"), CakePhpBody(lineage[l].klass, "getschema")];
        for (var b = 0; b < bodies.length; ++b)
            for (var found = call.exec(bodies[b]); found; found = call.exec(bodies[b]))
                CakePhpSetColumnTypes(table, [{ "name": "setColumnType", "arguments": [
                    { "kind": "string", "value": found[1] !== undefined ? found[1] : found[2] },
                    { "kind": "string", "value": found[3] !== undefined ? found[3] : found[4] }] }]);
    }
}

// The Translate behaviour of the shadow table strategy (`'strategyClass' => ShadowTableStrategy::class`):
// the hasMany of its translation table (option translationTable, by default the alias and
// "Translations" in the Table class's plugin) on that table's id, as the strategy sets it up. The
// default strategy's i18n table holds rows of every model on one foreign_key column: no association.
function CakePhpTranslateBehavior(table, source, optionsValue) {
    var options = ImportPhpOptions(optionsValue);
    var strategy = options.strategyClass;
    if (!strategy || (strategy.kind != "class" && strategy.kind != "string"))
        return;
    var name = strategy.kind == "class" ? ImportPhpResolve(source, strategy.value, false) : String(strategy.value);
    if (!/(^|\\)ShadowTableStrategy$/.test(name))
        return;
    var className = ImportPhpText(options.translationTable, "")
                    || (table.plugin != "" ? table.plugin + "." : "") + table.alias + "Translations";
    var dot = className.lastIndexOf(".");
    table.associations.push({ "kind": "hasMany", "alias": dot >= 0 ? className.substring(dot + 1) : className, "className": className,
                              "options": { "foreignKey": { "kind": "string", "value": "id" }, "dependent": { "kind": "bool", "value": true },
                                           "propertyName": { "kind": "string", "value": "_i18n" } },
                              "statement": table.statement || "", "file": table.statementFile || table.file });
}

// An association of a Table class: its name ("Alias" or "Plugin.Alias"), its options and the
// setters chained on it, which run after its options.
function CakePhpTableAssociation(table, source, kind, nameValue, optionsValue, setters) {
    var name = ImportPhpSource(nameValue);
    if (name == "")
        return;
    var options = ImportPhpOptions(optionsValue);
    // Options held in Table objects of variables (a `through` given as a Table object).
    for (var key in options)
        if (options[key] && options[key].kind == "other" && table.locals && ImportHas(table.locals, options[key].value.replace(/\s+/g, "")))
            options[key] = table.locals[options[key].value.replace(/\s+/g, "")];
    for (var c = 0; c < setters.length; ++c) {
        var setter = setters[c];
        if (ImportHas(CakePhpAssociationSetters, setter.name) && setter.arguments.length > 0)
            options[CakePhpAssociationSetters[setter.name]] = setter.arguments[0];
    }
    // "Plugin.Name" as the name is the class name; the alias is its last part.
    var dot = name.lastIndexOf(".");
    var className = ImportHas(options, "className") ? CakePhpClassName(source, options.className) : name;
    if (options.through && (options.through.kind == "class" || options.through.kind == "string"))
        options.through = { "kind": "string", "value": CakePhpClassName(source, options.through) };
    table.associations.push({ "kind": kind, "alias": dot >= 0 ? name.substring(dot + 1) : name,
                              "className": className, "options": options, "statement": table.statement || "",
                              "file": table.statementFile || table.file });
}

// The plugin a migration's tables belong to: that of the Table classes beside its folder, else
// that of its path.
function CakePhpMigrationPlugin(model, path) {
    var root = CakePhpRootOf(path);
    return ImportHas(model.pluginOfRoot, root) ? model.pluginOfRoot[root] : CakePhpPluginOf(path);
}

// A value whose text is a variable given a literal earlier in the method: that literal, also
// inside arrays; a conditional expression of two literals (or arrays): the one its condition gives,
// the first where it is not decided (CakePhpCondition; in a method initialize() reads, `context`
// a scope of CakePhpInitialize, the condition reads the method's variables, as its if statements
// do; a migration's, as its if statements, does not).
function CakePhpValueOf(context, value) {
    if (!value)
        return value;
    if (value.kind == "other" && /^\$\w+$/.test(value.value) && ImportHas(context.values, value.value))
        return context.values[value.value];
    var chosen = value.kind == "other" ? ImportPhpTernaryValue(value.value, function(condition) {
        return CakePhpCondition(context.model, condition, context.late ? context.values : undefined);
    }) : null;
    if (chosen)
        return chosen;
    if (value.kind != "array")
        return value;
    var items = [];
    for (var i = 0; i < value.items.length; ++i)
        items.push({ "key": value.items[i].key, "value": CakePhpValueOf(context, value.items[i].value) });
    return { "kind": "array", "items": items };
}

// The migration's table object a statement works on.
function CakePhpMigrationTable(context, statement) {
    if (statement.receiver == "$this" && statement.calls[0].name == "table") {
        var call = statement.calls[0];
        var options = ImportPhpOptions(call.arguments[1]);
        // A migration whose autoId is false gives its tables no implicit id.
        if (!context.autoId)
            options.id = { "kind": "bool", "value": false };
        var created = { "name": ImportPhpSource(call.arguments[0]), "options": options, "operations": [] };
        statement.calls = statement.calls.slice(1);
        if (statement.assigned)
            context.tables[statement.assigned] = created;
        return created;
    }
    if (statement.receiver != "$this" && ImportHas(context.tables, statement.receiver))
        return context.tables[statement.receiver];
    return null;
}

// A migration's change() or up() through its control flow: its table operations, applied when the
// table object is created, updated, saved or dropped.
function CakePhpReadMigration(model, source, klass) {
    // Phinx runs change() when a migration has one, up() otherwise.
    var method = ImportHas(klass.methods, "change") ? "change" : ImportHas(klass.methods, "up") ? "up" : "";
    var body = method ? CakePhpBody(klass, method) : "";
    var where = "migration [" + source.path + "]";
    var names = ["table", "create", "update", "save", "drop"];
    for (var name in CakePhpTableOperations)
        names.push(name);
    var context = { "model": model, "path": source.path, "autoId": !ImportPhpIsFalse(klass.properties.autoId),
                    "tables": ImportMap(), "values": ImportMap(), "leftOut": null, "names": names };
    // A call of one of the migration's own methods (`$this->addColumns()`) reads that method's body;
    // at most CakePhpMigrationCalls calls are read, as methods that each call the next several
    // times multiply them, those after told once and left out.
    var callsLeft = CakePhpMigrationCalls;
    var walk = function(text, depth) {
        ImportPhpWalk(text, function(statement) {
            return CakePhpBranch(model, where, names, statement, source.path);
        }, function(statement) {
            var own = /^\$this\s*->\s*(\w+)\s*\(\s*\)\s*;?\s*$/.exec(statement);
            var called = own ? own[1].toLowerCase() : "";
            if (!own || depth >= 8 || !ImportHas(klass.methods, called) || called == "change" || called == "up")
                CakePhpMigrationStatement(context, statement);
            else if (callsLeft-- > 0)
                walk(CakePhpBody(klass, called), depth + 1);
            else if (callsLeft == -1)
                ImportWarn("CakePHP migration [" + source.path + "]: it calls its own methods more than " + CakePhpMigrationCalls +
                           " times: the calls after them are left out", source.path, ImportSourceLine(source.path, statement, ""));
        });
    };
    model.migrationTables = context.tables;
    walk(body, 0);
    model.migrationTables = null;
    // Told at the first statement left out.
    if (context.leftOut)
        ImportWarn("CakePHP migration [" + source.path + "]: left out its raw SQL statements", source.path,
                   ImportSourceLine(source.path, context.leftOut, ImportPhpDeclaration(source.path, method) || ""));
}

// The calls of its own methods one migration reads at most.
var CakePhpMigrationCalls = 10000;

// Keywords of the SQL statements that change rows, not the schema.
var CakePhpDataStatement = /^(?:insert|update|delete|replace|merge)\b/i;

// Whether the arguments of a migration's raw SQL call (after "execute(" or "query(") give texts
// whose statements each only change data (CakePhpSqlTexts). A text computed at run time (a call, a
// variable without a literal, a variable put into a double-quoted string) may hold anything, and
// gives false.
function CakePhpDataOnlySql(context, rest) {
    var call = "(" + rest, close = ImportPhpClosing(call, 0);
    if (close < 0 || !/^\s*;?\s*$/.test(ImportPhpWithoutComments(call.substring(close))))
        return false;
    var args = ImportPhpSplit(call.substring(1, close - 1), ",");
    var texts = args.length > 0 && !/^\s*\w+\s*:(?!:)/.test(args[0]) ? CakePhpSqlTexts(context, args[0]) : null;
    if (!texts)
        return false;
    for (var t = 0; t < texts.length; ++t) {
        var statements = ImportSqlStatements(texts[t]);
        if (statements.length == 0)
            return false;
        for (var i = 0; i < statements.length; ++i)
            if (!CakePhpDataStatement.test(statements[i]))
                return false;
    }
    return true;
}

// As many texts as a raw SQL expression is followed through (their number multiplies with each
// computed part).
var CakePhpSqlTextLimit = 64;

// Every text a string expression of a migration can give: literals, variables given a literal
// earlier in the method, an item of a literal array (every item where the key is computed), and
// concatenations and sprintf() calls of those; null where a part is computed at run time.
function CakePhpSqlTexts(context, text) {
    var parts = ImportPhpConcatenation(text), texts = [""];
    for (var p = 0; p < parts.length; ++p) {
        var part = CakePhpSqlPartTexts(context, parts[p].replace(/^\s+|\s+$/g, ""));
        if (!part)
            return null;
        var joined = [];
        for (var i = 0; i < texts.length; ++i)
            for (var j = 0; j < part.length; ++j)
                joined.push(texts[i] + part[j]);
        if (joined.length > CakePhpSqlTextLimit)
            return null;
        texts = joined;
    }
    return texts;
}

// The texts of a literal value: a string (one that puts in a variable is computed) or a number.
function CakePhpScalarTexts(value) {
    if (!value || value.interpolated)
        return null;
    return value.kind == "string" || value.kind == "number" ? [String(value.value)] : null;
}

function CakePhpSqlPartTexts(context, part) {
    var literal = CakePhpScalarTexts(ImportPhpValue(part));
    if (literal)
        return literal;
    var open = part.search(/[(\[]/);
    if (open < 0 && /^\$\w+$/.test(part))
        return ImportHas(context.values, part) ? CakePhpScalarTexts(context.values[part]) : null;
    if (open < 0 || ImportPhpClosing(part, open) != part.length)
        return null;
    var head = part.substring(0, open).replace(/\s+$/, ""), inner = part.substring(open + 1, part.length - 1);
    if (head == "" && part.charAt(0) == "(")
        return CakePhpSqlTexts(context, inner);
    if (/^\$\w+$/.test(head) && part.charAt(open) == "[")
        return ImportHas(context.values, head) ? CakePhpItemTexts(context.values[head], inner) : null;
    if (/^\\?sprintf$/i.test(head))
        return CakePhpSprintfTexts(context, ImportPhpSplit(inner, ","));
    return null;
}

// The item of a literal array at the key: every item where the key is computed.
function CakePhpItemTexts(array, keyText) {
    if (!array || array.kind != "array")
        return null;
    var key = CakePhpScalarTexts(ImportPhpValue(keyText)), texts = [];
    for (var i = 0; i < array.items.length; ++i) {
        var item = array.items[i];
        var itemKey = item.key ? ImportPhpText(item.key, "") : String(i);
        if (key && itemKey != key[0])
            continue;
        var value = CakePhpScalarTexts(item.value);
        if (!value)
            return null;
        texts.push(value[0]);
    }
    return texts.length > 0 ? texts : null;
}

// sprintf(): the format's texts with each %s given its argument's texts. A numeric conversion (%d,
// %u, %f and the like) gives a number whatever its argument holds.
function CakePhpSprintfTexts(context, args) {
    var formats = args.length > 0 ? CakePhpSqlTexts(context, args[0]) : null;
    if (!formats)
        return null;
    var conversion = /%(?:(\d+)\$)?[-+ 0]*(?:'[\s\S])?[-+ 0]*\d*(?:\.\d+)?([%bcdeEfFgGosuxX])/g;
    var results = [];
    var fill = function(format, at, next, done) {
        conversion.lastIndex = at;
        var m = conversion.exec(format);
        if (!m)
            return results.push(done + format.substring(at)) <= CakePhpSqlTextLimit;
        var before = done + format.substring(at, m.index), after = conversion.lastIndex;
        if (m[2] == "%")
            return fill(format, after, next, before + "%");
        var index = m[1] ? Number(m[1]) : next;
        // %c writes any character its number gives.
        if (m[2] == "c")
            return false;
        if (m[2] == "s") {
            var texts = index < args.length ? CakePhpSqlTexts(context, args[index]) : null;
            if (!texts)
                return false;
            for (var i = 0; i < texts.length; ++i)
                if (!fill(format, after, m[1] ? next : next + 1, before + texts[i]))
                    return false;
            return true;
        }
        return index < args.length && fill(format, after, m[1] ? next : next + 1, before + "0");
    };
    for (var f = 0; f < formats.length; ++f)
        if (!fill(formats[f], 0, 1, ""))
            return null;
    return results;
}

function CakePhpMigrationStatement(context, text) {
    var assignment = /^(\$\w+)\s*=(?![=>])([\s\S]*)$/.exec(text);
    if (assignment) {
        var value = CakePhpValueOf(context, ImportPhpValue(assignment[2]));
        // A literal, or a size of the MySQL adapter (BEdita's $limit = MysqlAdapter::TEXT_MEDIUM).
        if (value.kind != "other" || /^\\?(?:Phinx\\Db\\Adapter\\)?MysqlAdapter::(?:TEXT|BLOB|INT)_[A-Z]+$/.test(value.value))
            context.values[assignment[1]] = value;
        else
            delete context.values[assignment[1]];
    }
    // Method names are case-insensitive in PHP; $this is not.
    var raw = /^(?:\$\w+\s*=\s*)?\$this\s*->\s*(\w+)\s*\(/.exec(text);
    if (raw && /^(?:execute|query)$/i.test(raw[1])) {
        if (!CakePhpDataOnlySql(context, text.substring(raw[0].length)) && !context.leftOut)
            context.leftOut = text;
        return;
    }
    var statement = CakePhpStatement(text);
    if (!statement)
        return;
    // PHP's method names ignore letter case ($this->TABLE('x')->ADDCOLUMN(...)->Create()).
    for (var n = 0; n < statement.calls.length; ++n)
        statement.calls[n].name = ImportPhpNameAmong(statement.calls[n].name, context.names);
    for (var c = 0; c < statement.calls.length; ++c)
        for (var a = 0; a < statement.calls[c].arguments.length; ++a)
            statement.calls[c].arguments[a] = CakePhpValueOf(context, statement.calls[c].arguments[a]);
    var table = CakePhpMigrationTable(context, statement);
    if (!table || table.name == "")
        return;
    for (var i = 0; i < statement.calls.length; ++i) {
        var call = statement.calls[i];
        if (/^(create|update|save|drop)$/.test(call.name)) {
            if (call.name == "drop" || !table.dropped || table.operations.length > 0)
                CakePhpApplyMigration(context.model, context.path, table, call.name);
            table.dropped = call.name == "drop";
            table.operations = [];
        } else {
            table.operations.push(call);
        }
    }
}

function CakePhpColumnType(path, table, name, type) {
    var lower = String(type).toLowerCase();
    var mapped = ImportHas(CakePhpColumnTypes, lower) ? CakePhpColumnTypes[lower] : lower;
    for (var i = 0; i < CakePhpTypes.length; ++i)
        if (CakePhpTypes[i] == mapped)
            return mapped;
    ImportWarn("CakePHP migration [" + path + "]: column [" + table + "." + name + "] of type [" + type + "] is imported as string",
               path, ImportSourceLine(path, "'" + name + "'", ""));
    return "string";
}

// A column of addColumn(name, type, options) as Phinx defines it: not null unless "null" is true,
// string and char 255 long unless limited; typed as CakePHP's MySQL schema reads it back.
function CakePhpColumn(path, table, call) {
    var name = ImportPhpSource(call.arguments[0]);
    var given = ImportPhpSource(call.arguments[1]) || "string";
    var options = ImportPhpOptions(call.arguments[2]);
    // Phinx's alias of the limit; a null limit is none.
    if (ImportHas(options, "length") && !ImportHas(options, "limit"))
        options.limit = options.length;
    if (ImportHas(options, "limit") && options.limit.kind == "null")
        delete options.limit;
    var column = { "name": name, "type": CakePhpColumnType(path, table, name, given), "size": "", "scale": "",
                   "required": !(ImportHas(options, "null") && ImportPhpSource(options["null"]) == "true"),
                   "unsigned": ImportPhpIsFalse(options.signed), "default": ImportPhpSource(options["default"]),
                   "defaultGiven": ImportHas(options, "default") && options["default"].kind != "null",
                   "values": "", "primary": false, "unique": false,
                   "autoIncrement": ImportPhpSource(options.identity) == "true" || ImportPhpSource(options.autoIncrement) == "true" };
    // Sizes are numbers: a limit given by a constant gives none (but for the MySQL adapter's below).
    var number = function(value) {
        return value && value.kind == "number" ? value.value : "";
    };
    if (ImportHas(options, "precision")) {
        column.size = number(options.precision);
        column.scale = number(options.scale);
    } else if (ImportHas(options, "limit"))
        column.size = number(options.limit);
    else if (given == "string" || given == "char")
        column.size = "255";
    // An integer limited by the MySQL adapter's sizes is of the smallest type that holds the limit,
    // as Phinx makes it; CakePHP's MySQL schema reads that type back.
    if (column.type == "integer" && ImportHas(options, "limit")) {
        var limit = options.limit.kind == "number" ? Number(options.limit.value) : CakePhpIntegerLimits[ImportPhpSource(options.limit).replace(/^.*::/, "")];
        for (var t = 0; limit >= 255 && t < CakePhpIntegerSizes.length; ++t)
            if (limit >= CakePhpIntegerSizes[t].limit) {
                column.type = CakePhpIntegerSizes[t].type;
                column.size = "";
                break;
            }
    }
    // A text or blob limited by a number or the MySQL adapter's sizes is the tinytext, text, mediumtext
    // or longtext (tinyblob ...) Phinx makes of the limit, of the length CakePHP reads back.
    if ((given.toLowerCase() == "text" || given.toLowerCase() == "blob") && ImportHas(options, "limit")) {
        var lob = options.limit.kind == "number" ? Number(options.limit.value)
                                                 : CakePhpLobLimits[ImportPhpSource(options.limit).replace(/^.*::/, "")];
        column.size = "";
        for (var z = 0; lob !== undefined && z < CakePhpLobSizes.length; ++z)
            if (lob >= CakePhpLobSizes[z].limit) {
                column.size = CakePhpLobSizes[z].size;
                break;
            }
    }
    // CakePHP's MySQL schema reads a char(36), what Phinx makes of a uuid, as a uuid.
    if (column.type == "char" && column.size == "36") {
        column.type = "uuid";
        column.size = "";
    }
    if (ImportHas(options, "values")) {
        var values = options.values.kind == "array" ? ImportPhpList(options.values) : ImportPhpSource(options.values).split(",");
        var quoted = [];
        for (var v = 0; v < values.length; ++v)
            quoted.push("'" + values[v].replace(/^\s+|\s+$/g, "") + "'");
        column.values = quoted.join(",");
    }
    return column;
}

// The table a create() makes: the implicit id key of Phinx (option "id", false for none) unless
// "primary_key" names other columns.
function CakePhpNewTable(model, path, pending) {
    var options = pending.options;
    var table = { "name": pending.name, "file": path, "plugin": CakePhpMigrationPlugin(model, path), "columns": [],
                  "indexes": [], "foreignKeys": [], "primaryKey": [] };
    var id = ImportHas(options, "id") ? options.id : { "kind": "bool", "value": true };
    if (!ImportPhpIsFalse(id)) {
        var idName = id.kind == "string" ? id.value : "id";
        table.columns.push({ "name": idName, "type": "integer", "size": "", "scale": "", "required": true,
                             "unsigned": ImportPhpIsFalse(options.signed), "default": "", "defaultGiven": false,
                             "values": "", "primary": false, "unique": false, "autoIncrement": true });
        table.primaryKey = [idName];
    }
    if (ImportHas(options, "primary_key"))
        table.primaryKey = ImportPhpList(options.primary_key);
    CakePhpDropTable(model, pending.name);
    model.migrations[pending.name] = table;
    model.migrationOrder.push(pending.name);
    return table;
}

function CakePhpDropTable(model, name) {
    if (!ImportHas(model.migrations, name))
        return;
    delete model.migrations[name];
    model.migrationOrder.splice(model.migrationOrder.indexOf(name), 1);
}

// A PHP array value of the pairs of an object, for the columns an operation adds.
function CakePhpArray(pairs) {
    var items = [];
    for (var key in pairs)
        items.push({ "key": { "kind": "string", "value": key }, "value": pairs[key] });
    return { "kind": "array", "items": items };
}

// addTimestamps(created, updated, withTimezone) as Phinx adds them: the creation's timestamp not
// null with the current time, the update's null; false for a name leaves that column out.
function CakePhpTimestamps(path, table, args, timezone) {
    var type = { "kind": "string", "value": timezone || ImportPhpSource(args[2]) == "true" ? "timestamptimezone" : "timestamp" };
    var names = [args[0], args[1]], defaults = ["created_at", "updated_at"];
    var options = [CakePhpArray({ "default": { "kind": "string", "value": "CURRENT_TIMESTAMP" } }),
                   CakePhpArray({ "null": { "kind": "bool", "value": true }, "default": { "kind": "null" } })];
    for (var i = 0; i < 2; ++i) {
        if (ImportPhpIsFalse(names[i]))
            continue;
        var name = ImportPhpText(names[i], "") || defaults[i];
        CakePhpSetColumn(path, table, CakePhpColumn(path, table.name,
            { "arguments": [{ "kind": "string", "value": name }, type, options[i]] }), false);
    }
}

// A column added, or given a whole new definition where it stands (keys and indexes keep it).
function CakePhpSetColumn(path, table, column, change) {
    var existing = ImportFindNamed(table.columns, column.name);
    if (existing)
        table.columns[table.columns.indexOf(existing)] = column;
    else
        table.columns.push(column);
    if (!existing && change)
        ImportWarn("CakePHP migration [" + path + "] changes column [" + table.name + "." + column.name
                   + "], which no earlier migration adds: it is imported as given", path, ImportSourceLine(path, "'" + column.name + "'", ""));
}

// A foreign key of addForeignKey(columns, table, referenced, options) under its constraint name
// ("" for none).
function CakePhpAddForeignKey(path, table, args, constraint) {
    var options = ImportPhpOptions(args[3]);
    table.foreignKeys.push({ "columns": ImportPhpList(args[0]), "table": ImportPhpSource(args[1]),
                             "referenced": args.length > 2 ? ImportPhpList(args[2]) : ["id"],
                             "delete": ImportPhpSource(options["delete"]), "update": ImportPhpSource(options.update),
                             "constraint": constraint, "file": path });
}

// The operations of a table object, by method: (model, path, table, arguments).
var CakePhpTableOperations = {
    "addColumn": function(model, path, table, args) {
        CakePhpSetColumn(path, table, CakePhpColumn(path, table.name, { "arguments": args }), false);
    },
    "changeColumn": function(model, path, table, args) {
        CakePhpSetColumn(path, table, CakePhpColumn(path, table.name, { "arguments": args }), true);
    },
    "removeColumn": function(model, path, table, args) {
        var name = ImportPhpSource(args[0]);
        var removed = ImportFindNamed(table.columns, name);
        if (removed)
            table.columns.splice(table.columns.indexOf(removed), 1);
        // As MySQL drops a column: out of the primary key and of every index, an index left
        // without columns dropped; a foreign key over it goes too (PostgreSQL and SQLite drop it with
        // the column, where MySQL refuses the drop until the key is gone).
        var without = function(list) {
            return list.filter(function(field) {
                return field != name;
            });
        };
        table.primaryKey = without(table.primaryKey);
        for (var i = 0; i < table.indexes.length; ++i)
            table.indexes[i].fields = without(table.indexes[i].fields);
        table.indexes = table.indexes.filter(function(index) {
            return index.fields.length > 0;
        });
        table.foreignKeys = table.foreignKeys.filter(function(key) {
            return key.columns.indexOf(name) < 0;
        });
    },
    "renameColumn": function(model, path, table, args) {
        var from = ImportPhpSource(args[0]), to = ImportPhpSource(args[1]);
        var renamed = ImportFindNamed(table.columns, from);
        if (renamed)
            renamed.name = to;
        CakePhpRenameIn(table, from, to);
    },
    "addTimestamps": function(model, path, table, args) {
        CakePhpTimestamps(path, table, args, false);
    },
    "addTimestampsWithTimezone": function(model, path, table, args) {
        CakePhpTimestamps(path, table, args, true);
    },
    "addPrimaryKey": function(model, path, table, args) {
        table.primaryKey = ImportPhpList(args[0]);
    },
    "changePrimaryKey": function(model, path, table, args) {
        table.primaryKey = ImportPhpList(args[0]);
    },
    "addIndex": function(model, path, table, args) {
        var options = ImportPhpOptions(args[1]);
        var fields = ImportPhpList(args[0]);
        table.indexes.push({ "fields": fields, "unique": ImportPhpSource(options.unique) == "true",
                             "name": ImportPhpSource(options.name) || fields.join("_") });
    },
    "removeIndex": function(model, path, table, args) {
        var fields = ImportPhpList(args[0]);
        table.indexes = table.indexes.filter(function(index) {
            return !ImportSameList(index.fields, fields);
        });
    },
    "removeIndexByName": function(model, path, table, args) {
        var name = ImportPhpSource(args[0]);
        table.indexes = table.indexes.filter(function(index) {
            return index.name != name;
        });
    },
    "addForeignKey": function(model, path, table, args) {
        CakePhpAddForeignKey(path, table, args, ImportPhpSource(ImportPhpOptions(args[3]).constraint));
    },
    "addForeignKeyWithName": function(model, path, table, args) {
        CakePhpAddForeignKey(path, table, args.slice(1), ImportPhpSource(args[0]));
    },
    // dropForeignKey(columns, constraint): the key of that constraint name, else the keys on those
    // columns.
    "dropForeignKey": function(model, path, table, args) {
        var columns = ImportPhpList(args[0]), constraint = ImportPhpSource(args[1]);
        table.foreignKeys = table.foreignKeys.filter(function(key) {
            return constraint != "" ? key.constraint != constraint : !ImportSameList(key.columns, columns);
        });
    },
    "rename": function(model, path, table, args) {
        var name = ImportPhpSource(args[0]);
        if (name == "" || name == table.name)
            return;
        CakePhpDropTable(model, name);
        model.migrationOrder[model.migrationOrder.indexOf(table.name)] = name;
        delete model.migrations[table.name];
        model.migrations[name] = table;
        table.name = name;
    }
};

// A table object's operations applied at create(), update(), save() or drop().
function CakePhpApplyMigration(model, path, pending, action) {
    var table = ImportHas(model.migrations, pending.name) ? model.migrations[pending.name] : null;
    if (action == "drop") {
        if (table)
            CakePhpDropTable(model, pending.name);
        return;
    }
    if (action == "create" || !table) {
        if (action == "update")
            ImportWarn("CakePHP migration [" + path + "] updates table [" + pending.name
                       + "], which no earlier migration creates: it is imported with the columns given here", path,
                       ImportSourceLine(path, "'" + pending.name + "'", ""));
        if (table && action == "create")
            ImportWarn("CakePHP migration [" + path + "] creates table [" + pending.name + "] again", path,
                       ImportSourceLine(path, "'" + pending.name + "'", ""));
        table = CakePhpNewTable(model, path, action == "update" ? { "name": pending.name, "options": { "id": { "kind": "bool", "value": false } } } : pending);
    }
    for (var i = 0; i < pending.operations.length; ++i) {
        var call = pending.operations[i];
        if (ImportHas(CakePhpTableOperations, call.name))
            CakePhpTableOperations[call.name](model, path, table, call.arguments);
    }
    // A renamed table object goes on under its new name.
    pending.name = table.name;
}

// A renamed column in the keys and indexes of its table.
function CakePhpRenameIn(table, from, to) {
    ImportRenameIn(table.primaryKey, from, to);
    for (var i = 0; i < table.indexes.length; ++i)
        ImportRenameIn(table.indexes[i].fields, from, to);
    for (var k = 0; k < table.foreignKeys.length; ++k)
        ImportRenameIn(table.foreignKeys[k].columns, from, to);
}

// ---------------------------------------------------------------------------------------------
// The model by CakePHP's conventions

// CakePHP's singular: its inflector leaves a word ending in "media" as it is (BEdita's MediaTable,
// entity Media), where the shared one gives "medium".
function CakePhpSingularize(name) {
    return /media$/i.test(String(name)) ? String(name) : InflectorSingularize(name);
}

// CakePHP's foreign key of a name: "ParentCategories" -> "parent_category_id".
function CakePhpModelKey(name) {
    return InflectorUnderscore(CakePhpSingularize(name)) + "_id";
}

// CakePHP's classify: the entity class of a table or alias ("articles_tags" -> "ArticlesTag").
function CakePhpClassify(name) {
    return InflectorStudly(CakePhpSingularize(InflectorUnderscore(name)));
}

function CakePhpEntityNamespace(namespace) {
    return String(namespace).replace(/\\Model\\Table$/, "") + "\\Model\\Entity";
}

// Whether the Table class of a table record extends, through project parents, that of another.
function CakePhpExtendsTable(model, table, base) {
    var seen = [];
    for (var parent = CakePhpParentClass(model, table.entry); parent && seen.indexOf(parent) < 0;
         parent = CakePhpParentClass(model, parent)) {
        if (parent == base.entry)
            return true;
        seen.push(parent);
    }
    return false;
}

// Entities: one per Table class, and one per table that migrations create and no Table class reads.
// A table that several Table classes read is, for the foreign keys and join tables naming it, the
// entity of the class the others extend (BEdita's ObjectsTable, not FoldersTable extends ObjectsTable).
function CakePhpEntities(model) {
    var namespaces = { "": "App\\Model\\Entity" };
    var i;
    for (i = 0; i < model.tables.length; ++i)
        if (!ImportHas(namespaces, model.tables[i].plugin) || model.tables[i].plugin == "")
            namespaces[model.tables[i].plugin] = CakePhpEntityNamespace(model.tables[i].namespace);
    var entities = [];
    model.entityOfTable = ImportMap();
    var add = function(entity) {
        entity.fullName = "\\" + entity.namespace + "\\" + entity.name;
        entity.fields = [];
        entity.indexes = [];
        entities.push(entity);
        var known = ImportHas(model.entityOfTable, entity.table) ? model.entityOfTable[entity.table] : null;
        if (!known || (known.source && entity.source && CakePhpExtendsTable(model, known.source, entity.source)))
            model.entityOfTable[entity.table] = entity;
        return entity;
    };
    // The entity names taken in each namespace, in lower case: the loader tells names apart so.
    var taken = ImportMap();
    var takenKey = function(namespace, name) { return namespace + "\\" + String(name).toLowerCase(); };
    for (i = 0; i < model.tables.length; ++i) {
        var table = model.tables[i];
        table.entity = add({ "name": table.entityName || CakePhpClassify(table.alias), "namespace": namespaces[table.plugin],
                             "module": table.plugin, "table": table.table, "displayField": table.displayField,
                             "source": table });
        if (!ImportHas(taken, takenKey(table.entity.namespace, table.entity.name)))
            taken[takenKey(table.entity.namespace, table.entity.name)] = "the Table class [" + table.namespace + "\\" + table.className + "]";
    }
    for (i = 0; i < model.migrationOrder.length; ++i) {
        var name = model.migrationOrder[i];
        var migration = model.migrations[name];
        if (ImportHas(model.entityOfTable, name) || !ImportHas(model.migrations, name))
            continue;
        var plugin = migration.plugin;
        if (!ImportHas(namespaces, plugin))
            namespaces[plugin] = plugin.replace(/\//g, "\\") + "\\Model\\Entity";
        var entityName = CakePhpMigrationEntityName(namespaces[plugin], name, migration, taken, takenKey);
        add({ "name": entityName, "namespace": namespaces[plugin], "module": plugin, "table": name,
              "displayField": "", "source": null });
    }
    for (i = 0; i < entities.length; ++i)
        CakePhpEntityFields(model, entities[i]);
    return entities;
}

// The entity name of a table that migrations create and no Table class reads: classify(table), unless
// a Table class's entity or an earlier such table of its namespace has that name in any letter case
// (a Table class ArticlesTagsTable of another table beside a table articles_tags), which the loader
// would take for one entity; the table is then named by its table (ArticlesTags, else articles_tags,
// else the name and the first free number from 2), with a message naming both.
function CakePhpMigrationEntityName(namespace, name, migration, taken, takenKey) {
    var base = CakePhpClassify(name);
    var holder = ImportHas(taken, takenKey(namespace, base)) ? taken[takenKey(namespace, base)] : null;
    if (!holder) {
        taken[takenKey(namespace, base)] = "the table [" + name + "]";
        return base;
    }
    var candidates = [InflectorStudly(name), name], chosen = null;
    for (var n = 2; !chosen;) {
        var candidate = candidates.length > 0 ? candidates.shift() : base + n++;
        if (!ImportHas(taken, takenKey(namespace, candidate)))
            chosen = candidate;
    }
    taken[takenKey(namespace, chosen)] = "the table [" + name + "]";
    ImportWarn("CakePHP table [" + name + "]: its entity name [" + base + "] is that of " + holder + ", the table is drawn as [" +
               chosen + "]", migration.file, ImportSourceLine(migration.file, "'" + name + "'", ""));
    return chosen;
}

// An entity's fields: its table's columns after every migration, or, for a table no migration
// creates, the Table class's primary key.
function CakePhpEntityFields(model, entity) {
    var migration = ImportHas(model.migrations, entity.table) ? model.migrations[entity.table] : null;
    var primary = entity.source && entity.source.primaryKey ? entity.source.primaryKey
                                                           : migration ? migration.primaryKey : ["id"];
    entity.primaryKey = primary;
    entity.migration = migration;
    if (!migration) {
        ImportWarn("CakePHP table [" + entity.table + "] of [" + entity.source.file + "] is created by no migration: only its keys are imported",
                   entity.source.file, ImportPhpClassLine(entity.source.file, entity.source.className));
        for (var p = 0; p < primary.length; ++p)
            entity.fields.push({ "name": primary[p], "type": "integer", "size": "", "scale": "", "required": true,
                                 "unsigned": false, "default": "", "defaultGiven": false, "values": "",
                                 "primary": true, "unique": false, "autoIncrement": false });
        return;
    }
    for (var i = 0; i < migration.columns.length; ++i) {
        var column = migration.columns[i];
        var field = {};
        for (var key in column)
            field[key] = column[key];
        if (entity.source && entity.source.columnTypes && ImportHas(entity.source.columnTypes, column.name))
            field.type = entity.source.columnTypes[column.name];
        field.primary = primary.indexOf(column.name) >= 0;
        if (field.primary)
            field.required = true;
        entity.fields.push(field);
    }
    for (var x = 0; x < migration.indexes.length; ++x) {
        var index = migration.indexes[x];
        entity.indexes.push(index);
        if (index.unique && index.fields.length == 1) {
            var unique = ImportFindNamed(entity.fields, index.fields[0]);
            if (unique)
                unique.unique = true;
        }
    }
}

function CakePhpFindTable(model, plugin, alias) {
    for (var i = 0; i < model.tables.length; ++i)
        if (model.tables[i].plugin == plugin && model.tables[i].alias == alias)
            return model.tables[i];
    return null;
}

// The entity a class name ("Users", "Blog.Categories") reaches: its Table class, or the table
// CakePHP's generic Table reads, which a migration must create.
// A class of a plugin that is not in the folder, and an alias without Table class, reach the table
// CakePHP's generic Table reads (the alias underscored, else its plural) where a migration creates it.
function CakePhpTarget(model, className) {
    var dot = className.lastIndexOf(".");
    var plugin = dot >= 0 ? className.substring(0, dot) : "";
    var alias = dot >= 0 ? className.substring(dot + 1) : className;
    var table = CakePhpFindTable(model, plugin, alias);
    if (table)
        return table.entity;
    var names = [InflectorUnderscore(alias), InflectorTableize(alias)];
    for (var n = 0; n < names.length; ++n)
        if (ImportHas(model.migrations, names[n]) && model.entityOfTable[names[n]])
            return model.entityOfTable[names[n]];
    return null;
}

// A belongsToMany to a Table class of a plugin that is not in the folder ("Groups.Groups") over a
// join table the migrations create: that plugin's table by CakePHP's conventions, drawn with its
// key only (as a Table class whose table no migration creates), with a warning; else null.
function CakePhpPluginPlaceholder(model, table, association) {
    var dot = association.className.lastIndexOf(".");
    if (association.kind != "belongsToMany" || dot < 0)
        return null;
    var options = association.options;
    var join = ImportHas(options, "joinTable") ? ImportPhpSource(options.joinTable) : "";
    if (join.length == 0 || !ImportHas(model.migrations, join))
        return null;
    var plugin = association.className.substring(0, dot), alias = association.className.substring(dot + 1);
    var name = InflectorUnderscore(alias);
    if (model.entityOfTable[name])
        return model.entityOfTable[name];
    var key = CakePhpKeyOption(options, "targetForeignKey", [CakePhpModelKey(association.alias)]);
    var joinColumn = ImportFindNamed(model.migrations[join].columns, key[0]);
    var entity = { "name": CakePhpClassify(alias), "namespace": plugin.replace(/\//g, "\\") + "\\Model\\Entity", "module": plugin,
                   "table": name, "displayField": "", "source": null, "migration": null, "indexes": [], "primaryKey": ["id"],
                   "fields": [{ "name": "id", "type": joinColumn ? joinColumn.type : "integer", "size": joinColumn ? joinColumn.size : "",
                                "scale": "", "required": true, "unsigned": joinColumn ? joinColumn.unsigned : false, "default": "",
                                "defaultGiven": false, "values": "", "primary": true, "unique": false, "autoIncrement": false }] };
    entity.fullName = "\\" + entity.namespace + "\\" + entity.name;
    model.entityList.push(entity);
    model.entityOfTable[name] = entity;
    ImportWarn("CakePHP Table class [" + table.namespace + "\\" + table.className + "] in [" + table.file + "]: association [" +
               association.alias + "] refers to [" + association.className + "] of the plugin [" + plugin + "], which is not in the project: " +
               "it is drawn to that plugin's table [" + name + "] with its key only", association.file, CakePhpAssociationLine(association));
    return entity;
}

// An association's line in its Table class: searched from initialize() as the file declares it.
function CakePhpAssociationLine(association) {
    return ImportSourceLine(association.file, association.statement,
                            ImportPhpDeclaration(association.file, "initialize") || "function initialize");
}

function CakePhpKeyOption(options, key, fallback) {
    return ImportHas(options, key) ? ImportPhpList(options[key]) : fallback;
}

// The association written for a key of the from entity: declarations of both ends fill one.
function CakePhpAddAssociation(model, record) {
    for (var i = 0; i < model.associations.length; ++i) {
        var known = model.associations[i];
        if (known.from == record.from && known.to == record.to && ImportSameList(known.fromFields, record.fromFields)
            && ImportSameList(known.toFields, record.toFields)) {
            if (known.ownerAlias == "")
                known.ownerAlias = record.ownerAlias;
            if (known.inverseAlias == "")
                known.inverseAlias = record.inverseAlias;
            if (!known.declared)
                known.declared = record.declared;
            known.many = known.many && record.many;
            for (var name in record.attributes)
                if (!ImportHas(known.attributes, name))
                    known.attributes[name] = record.attributes[name];
            return known;
        }
    }
    model.associations.push(record);
    return record;
}

// A belongsToMany and its other end's fill one many-to-many. The store holds one many-to-many a join
// table and pair of tables, so a second one on the same join table (associations told apart by their
// conditions) or a third end costs a warning naming the one drawn.
function CakePhpAddManyToMany(model, record) {
    for (var i = 0; i < model.manyToMany.length; ++i) {
        var known = model.manyToMany[i];
        if (known.join != record.join)
            continue;
        if (known.owner == record.inverse && known.inverse == record.owner && ImportSameList(known.ownerFields, record.inverseFields)
            && ImportSameList(known.inverseFields, record.ownerFields)) {
            if (known.inverseAlias == "")
                known.inverseAlias = record.ownerAlias;
            else if (known.inverseAlias != record.ownerAlias)
                CakePhpMergedManyToManyWarning(record, known.inverseAlias);
            return;
        }
        if (known.owner == record.owner && known.inverse == record.inverse && known.ownerAlias != record.ownerAlias) {
            CakePhpMergedManyToManyWarning(record, known.ownerAlias);
            return;
        }
    }
    model.manyToMany.push(record);
}

function CakePhpMergedManyToManyWarning(record, kept) {
    var table = record.table, association = record.declared;
    ImportWarn("CakePHP Table class [" + table.namespace + "\\" + table.className + "] in [" + table.file + "]: association [" +
               association.alias + "] goes through the table [" + record.join + "] between [" + record.owner.table + "] and [" +
               record.inverse.table + "] as association [" + kept + "] does: one many-to-many is drawn for that table, named " + kept,
               association.file, CakePhpAssociationLine(association));
}

var CakePhpAssociationOptions = ["joinType", "dependent", "cascadeCallbacks", "propertyName", "strategy"];

function CakePhpAssociations(model) {
    for (var t = 0; t < model.tables.length; ++t) {
        var table = model.tables[t];
        var source = table.entity;
        for (var a = 0; a < table.associations.length; ++a) {
            var association = table.associations[a];
            var options = association.options;
            var target = CakePhpTarget(model, association.className);
            if (!target)
                target = CakePhpPluginPlaceholder(model, table, association);
            if (!target) {
                ImportLeaveOutConstruct(association.kind == "belongsToMany" ? "many-to-many" : "association",
                                        "CakePHP Table class [" + table.namespace + "\\" + table.className + "] in [" + table.file
                                        + "]: association [" + association.alias + "] refers to table [" + association.className
                                        + "], which no Table class or migration of the project defines: it is left out",
                                        association.file, CakePhpAssociationLine(association));
                continue;
            }
            if (ImportPhpIsFalse(options.foreignKey))
                continue;
            var attributes = {};
            for (var o = 0; o < CakePhpAssociationOptions.length; ++o)
                if (ImportHas(options, CakePhpAssociationOptions[o]))
                    attributes[CakePhpAssociationOptions[o]] = ImportPhpSource(options[CakePhpAssociationOptions[o]]);
            if (association.kind == "belongsTo") {
                CakePhpAddAssociation(model, {
                    "from": source, "to": target,
                    "fromFields": CakePhpKeyOption(options, "foreignKey", [CakePhpModelKey(association.alias)]),
                    "toFields": CakePhpKeyOption(options, "bindingKey", target.primaryKey),
                    "ownerAlias": "", "inverseAlias": association.alias, "many": true, "attributes": attributes,
                    "declared": association });
            } else if (association.kind == "hasOne" || association.kind == "hasMany") {
                CakePhpAddAssociation(model, {
                    "from": target, "to": source,
                    "fromFields": CakePhpKeyOption(options, "foreignKey", [CakePhpModelKey(table.alias)]),
                    "toFields": CakePhpKeyOption(options, "bindingKey", source.primaryKey),
                    "ownerAlias": association.alias, "inverseAlias": "", "many": association.kind == "hasMany",
                    "attributes": attributes, "declared": association });
            } else {
                var join = CakePhpJoinTable(model, table, association, target);
                if (join === null)
                    continue;
                CakePhpAddManyToMany(model, {
                    "join": join, "owner": source, "inverse": target,
                    "ownerFields": CakePhpKeyOption(options, "foreignKey", [CakePhpModelKey(table.alias)]),
                    "ownerKeys": CakePhpKeyOption(options, "bindingKey", source.primaryKey),
                    "inverseFields": CakePhpKeyOption(options, "targetForeignKey", [CakePhpModelKey(association.alias)]),
                    "inverseKeys": target.primaryKey, "ownerAlias": association.alias, "inverseAlias": "",
                    "file": table.file, "table": table, "declared": association });
            }
        }
    }
}

// A belongsToMany's join table: "joinTable", the table of the "through" class, or the two tables'
// names sorted and joined by "_".
function CakePhpJoinTable(model, table, association, target) {
    var options = association.options;
    if (ImportHas(options, "joinTable") && ImportPhpSource(options.joinTable) != "")
        return ImportPhpSource(options.joinTable);
    if (ImportHas(options, "through") && ImportPhpSource(options.through) != "") {
        var through = CakePhpTarget(model, ImportPhpSource(options.through));
        if (!through) {
            ImportLeaveOutConstruct("many-to-many", "CakePHP Table class [" + table.namespace + "\\" + table.className + "] in [" +
                                    table.file + "]: association [" + association.alias + "] goes through table [" +
                                    ImportPhpSource(options.through) + "], which no Table class or migration of the project defines: " +
                                    "it is left out", association.file, CakePhpAssociationLine(association));
            return null;
        }
        return through.table;
    }
    var names = [InflectorUnderscore(table.table), InflectorUnderscore(target.table)].sort();
    return names.join("_");
}

// Join entities: the join table's own entity, or one written with the key columns.
function CakePhpJoinEntities(model, entities) {
    for (var i = 0; i < model.manyToMany.length; ++i) {
        var record = model.manyToMany[i];
        if (ImportHas(model.entityOfTable, record.join)) {
            record.joinEntity = model.entityOfTable[record.join];
            continue;
        }
        var entity = { "name": CakePhpClassify(record.join), "namespace": record.owner.namespace,
                       "module": record.owner.module, "table": record.join, "displayField": "", "source": null,
                       "fields": [], "indexes": [], "primaryKey": [], "migration": null };
        entity.fullName = "\\" + entity.namespace + "\\" + entity.name;
        var sides = [[record.ownerFields, record.ownerKeys, record.owner], [record.inverseFields, record.inverseKeys, record.inverse]];
        for (var s = 0; s < sides.length; ++s)
            for (var f = 0; f < sides[s][0].length; ++f) {
                var referenced = ImportFindNamed(sides[s][2].fields, sides[s][1][f]);
                entity.fields.push({ "name": sides[s][0][f], "type": referenced ? referenced.type : "integer",
                                     "size": referenced ? referenced.size : "", "scale": "", "required": true,
                                     "unsigned": referenced ? referenced.unsigned : false, "default": "",
                                     "defaultGiven": false, "values": "", "primary": true, "unique": false,
                                     "autoIncrement": false });
                entity.primaryKey.push(sides[s][0][f]);
            }
        entities.push(entity);
        model.entityOfTable[record.join] = entity;
        record.joinEntity = entity;
    }
}

// Whether an association from a join entity is one of the sides of its many-to-many.
function CakePhpIsSide(model, from, to, columns) {
    for (var m = 0; m < model.manyToMany.length; ++m) {
        var record = model.manyToMany[m];
        if (record.joinEntity == from && ((record.owner == to && ImportSameList(record.ownerFields, columns))
            || (record.inverse == to && ImportSameList(record.inverseFields, columns))))
            return true;
    }
    return false;
}

// The end of a foreign key to a table that several Table classes read: the one of an association or
// a many-to-many side of its table on the key's columns (TreesTable's RootObjects, className
// Folders, on root_id to objects), else the table's entity.
function CakePhpForeignKeyTarget(model, from, to, columns) {
    var found = [];
    for (var a = 0; a < model.associations.length; ++a) {
        var association = model.associations[a];
        if (association.from == from && association.to && association.to.table == to.table && ImportSameList(association.fromFields, columns))
            found.push(association.to);
    }
    for (var m = 0; m < model.manyToMany.length; ++m) {
        var record = model.manyToMany[m];
        if (record.joinEntity != from)
            continue;
        if (record.owner.table == to.table && ImportSameList(record.ownerFields, columns))
            found.push(record.owner);
        if (record.inverse.table == to.table && ImportSameList(record.inverseFields, columns))
            found.push(record.inverse);
    }
    return found.length == 0 || found.indexOf(to) >= 0 ? to : found[0];
}

// The foreign keys of migrations: the sides of a many-to-many, the keys of an association, or
// associations of their own. A join table's own associations are its sides.
function CakePhpForeignKeys(model) {
    for (var n = 0; n < model.migrationOrder.length; ++n) {
        var migration = model.migrations[model.migrationOrder[n]];
        var from = model.entityOfTable[migration.name];
        for (var k = 0; k < migration.foreignKeys.length; ++k) {
            var key = migration.foreignKeys[k];
            var to = ImportHas(model.entityOfTable, key.table) ? model.entityOfTable[key.table] : null;
            if (!to) {
                ImportLeaveOutConstruct("association", "CakePHP migration [" + key.file + "]: the foreign key of table [" + migration.name
                                        + "] refers to table [" + key.table + "], which no migration of the project creates: it is left out",
                                        key.file, 0);
                continue;
            }
            to = CakePhpForeignKeyTarget(model, from, to, key.columns);
            if (CakePhpIsSide(model, from, to, key.columns))
                continue;
            var attributes = {};
            if (key["delete"] != "")
                attributes.onDelete = key["delete"];
            if (key.update != "")
                attributes.onUpdate = key.update;
            CakePhpAddAssociation(model, { "from": from, "to": to, "fromFields": key.columns, "toFields": key.referenced,
                                           "ownerAlias": "", "inverseAlias": "", "many": true, "attributes": attributes });
        }
    }
    var kept = [];
    for (var j = 0; j < model.associations.length; ++j)
        if (!CakePhpIsSide(model, model.associations[j].from, model.associations[j].to, model.associations[j].fromFields))
            kept.push(model.associations[j]);
    model.associations = kept;
}

// The alias of an entity's Table class, or the one bake gives its table.
function CakePhpAliasOf(entity) {
    return entity.source ? entity.source.alias : InflectorStudly(entity.table);
}

// The ends that no Table class declares take the aliases bake gives them: a belongsTo on "x_id" is
// "Xs" (on other keys the target's alias), the hasMany or hasOne and a belongsToMany's other side
// are the declaring table's alias.
function CakePhpAliases(model) {
    for (var a = 0; a < model.associations.length; ++a) {
        var association = model.associations[a];
        if (association.ownerAlias == "")
            association.ownerAlias = CakePhpAliasOf(association.from);
        if (association.inverseAlias == "") {
            var key = association.fromFields.length == 1 ? /^(\w+)_id$/.exec(association.fromFields[0]) : null;
            association.inverseAlias = key ? InflectorStudly(InflectorPluralize(key[1])) : CakePhpAliasOf(association.to);
        }
    }
    for (var m = 0; m < model.manyToMany.length; ++m)
        if (model.manyToMany[m].inverseAlias == "")
            model.manyToMany[m].inverseAlias = CakePhpAliasOf(model.manyToMany[m].owner);
}

// Key fields an association names that its entity lacks (a table no migration creates); the warning
// names the Table class's declaration of the association where there is one.
function CakePhpKeyFields(model) {
    var complete = function(entity, names, referencedEntity, referencedNames, where, declared) {
        for (var i = 0; i < names.length; ++i) {
            if (ImportFindNamed(entity.fields, names[i]))
                continue;
            if (entity.migration)
                ImportWarn("CakePHP " + where + ": column [" + entity.table + "." + names[i] + "] is created by no migration",
                           declared ? declared.file : "", declared ? CakePhpAssociationLine(declared) : 0);
            var referenced = ImportFindNamed(referencedEntity.fields, referencedNames[i]);
            entity.fields.push({ "name": names[i], "type": referenced ? referenced.type : "integer",
                                 "size": referenced ? referenced.size : "", "scale": "", "required": false,
                                 "unsigned": referenced ? referenced.unsigned : false, "default": "",
                                 "defaultGiven": false, "values": "", "primary": false, "unique": false,
                                 "autoIncrement": false });
        }
    };
    for (var a = 0; a < model.associations.length; ++a) {
        var association = model.associations[a];
        complete(association.from, association.fromFields, association.to, association.toFields,
                 "association of [" + association.from.fullName + "]", association.declared);
    }
    for (var m = 0; m < model.manyToMany.length; ++m) {
        var record = model.manyToMany[m];
        complete(record.joinEntity, record.ownerFields, record.owner, record.ownerKeys, "join table [" + record.join + "]",
                 record.declared);
        complete(record.joinEntity, record.inverseFields, record.inverse, record.inverseKeys, "join table [" + record.join + "]",
                 record.declared);
    }
}

// ---------------------------------------------------------------------------------------------
// The "cakephp-model" document

function CakePhpFieldXml(field) {
    return ImportXmlElement("field", {
        "name": field.name, "type": field.type, "size": field.size != "" ? field.size : null,
        "scale": field.scale != "" ? field.scale : null, "default": field.defaultGiven ? field["default"] : null,
        "enum-values": field.values != "" ? field.values : null, "required": field.required, "unique": field.unique,
        "primary": field.primary, "unsigned": field.unsigned, "auto-increment": field.autoIncrement });
}

function CakePhpPairsXml(element, fromFields, toFields) {
    var xml = "";
    for (var i = 0; i < fromFields.length; ++i)
        xml += ImportXmlElement(element, { "from": fromFields[i], "to": toFields[i] || "" });
    return xml;
}

function CakePhpEntityXml(entity) {
    var content = [];
    for (var f = 0; f < entity.fields.length; ++f)
        content.push(CakePhpFieldXml(entity.fields[f]));
    for (var x = 0; x < entity.indexes.length; ++x)
        content.push(ImportIndexXml(entity.indexes[x].name, entity.indexes[x].fields, entity.indexes[x].unique));
    return ImportXmlElement("entity", { "name": entity.name, "table": entity.table,
                                        "display-field": entity.displayField != "" ? entity.displayField : null }, content);
}

function CakePhpAssociationXml(association) {
    var required = association.fromFields.length > 0;
    for (var r = 0; r < association.fromFields.length; ++r) {
        var field = ImportFindNamed(association.from.fields, association.fromFields[r]);
        required = required && !!field && field.required;
    }
    return ImportXmlElement("association", {
        "from": association.from.fullName, "to": association.to.fullName, "owner-alias": association.ownerAlias,
        "inverse-alias": association.inverseAlias, "many-owner": association.many ? "true" : "false", "parent-required": required
    }, CakePhpPairsXml("association-field", association.fromFields, association.toFields) + ImportXmlAttributes(association.attributes));
}

function CakePhpManyToManyXml(record) {
    var side = function(entity, owning, alias, fields, keys) {
        return ImportXmlElement("many-to-many-entity", { "name": entity.fullName, "owning-side": owning ? "true" : "false", "alias": alias },
                                CakePhpPairsXml("many-to-many-field", fields, keys));
    };
    return ImportXmlElement("many-to-many", { "mn-entity": record.joinEntity.fullName },
                            [side(record.owner, true, record.ownerAlias, record.ownerFields, record.ownerKeys),
                             side(record.inverse, false, record.inverseAlias, record.inverseFields, record.inverseKeys)]);
}

function CakePhpModelXml(entities, model) {
    var modules = [], byModule = ImportMap(), i;
    for (i = 0; i < entities.length; ++i) {
        var key = entities[i].module;
        if (!ImportHas(byModule, key)) {
            byModule[key] = { "name": key == "" ? "App" : key.replace(/\//g, "_"), "namespace": entities[i].namespace,
                              "xml": [] };
            modules.push(key);
        }
        byModule[key].xml.push(CakePhpEntityXml(entities[i]));
    }
    for (i = 0; i < model.associations.length; ++i)
        byModule[model.associations[i].from.module].xml.push(CakePhpAssociationXml(model.associations[i]));
    for (i = 0; i < model.manyToMany.length; ++i)
        byModule[model.manyToMany[i].owner.module].xml.push(CakePhpManyToManyXml(model.manyToMany[i]));
    // The application's module first, then the plugins'.
    modules.sort(function(a, b) {
        return a == "" ? -1 : b == "" ? 1 : a < b ? -1 : a > b ? 1 : 0;
    });
    var content = [];
    for (i = 0; i < modules.length; ++i) {
        var module = byModule[modules[i]];
        content.push(ImportXmlElement("module", { "name": module.name, "namespace": module.namespace },
                                      "\n" + module.xml.join("\n") + "\n") + "\n");
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ImportXmlElement("cakephp-model", {}, "\n" + content.join("")) + "\n";
}

// ---------------------------------------------------------------------------------------------

// Import function: the project script object and the array of files the scan found.
function CakePhpImportProject(project, files) {
    var root = CakePhpScannedDirectory.length > 0 ? CakePhpScannedDirectory : ImportPath(project.GetProjectRootDirectory());
    MessageCenter.ProgressSetMessage("operation", "Importing CakePHP project [" + root + "]");
    if (files.length == 0)
        ImportNoMapping("CakePHP", root, 0);

    var work = new CTemporaryDirectory("cakephp");
    var workPath = work.GetDirectoryPath();
    var model = { "tables": [], "classes": ImportMap(), "tableClasses": [], "pluginOfRoot": ImportMap(),
                  "migrations": ImportMap(), "migrationOrder": [], "associations": [], "manyToMany": [],
                  "traits": ImportMap(), "workPath": workPath, "sourcesRead": 0 };
    var sources = [], i, c;
    ImportBegin();
    for (i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        ImportStep("Reading [" + path + "]");
        var piece = CakePhpSourceToPiece(path, workPath, i);
        if (piece)
            sources.push(CakePhpReadSource(path, piece));
    }
    // The Table classes by full name; the plugin of each folder of Table classes, for the
    // migrations beside them. PHP declares one class of a name, in any letter case: a second file
    // declaring it (a copy of the application, or a vendor copy, beside it) is left out with a
    // message, where its entities were counted and the loader drew them as one.
    var declared = ImportMap();
    for (i = 0; i < sources.length; ++i) {
        if (!CakePhpIsTableClass(sources[i].path.substring(root.length)))
            continue;
        for (c = 0; c < sources[i].classes.length; ++c) {
            var entry = { "klass": sources[i].classes[c], "source": sources[i] };
            var folder = CakePhpRootOf(sources[i].path);
            if (!ImportHas(model.pluginOfRoot, folder))
                model.pluginOfRoot[folder] = CakePhpPluginOfClass(sources[i].path, entry.klass.namespace);
            var first = declared[entry.klass.fullName.toLowerCase()];
            if (first) {
                ImportWarn("CakePHP Table class [" + entry.klass.fullName + "] is declared again, first in [" + first.source.path +
                           "]: PHP loads one class of a name, this one is left out", sources[i].path,
                           ImportPhpClassLine(sources[i].path, entry.klass.name));
                continue;
            }
            declared[entry.klass.fullName.toLowerCase()] = entry;
            model.classes[entry.klass.fullName] = entry;
            model.tableClasses.push(entry);
        }
    }
    for (i = 0; i < sources.length; ++i)
        if (!CakePhpIsTableClass(sources[i].path.substring(root.length)))
            for (c = 0; c < sources[i].classes.length; ++c)
                CakePhpReadMigration(model, sources[i], sources[i].classes[c]);
    // A Table class that others of the project extend, and whose table no migration creates, is
    // their base; an abstract class maps nothing either.
    var parents = ImportMap();
    for (i = 0; i < model.tableClasses.length; ++i)
        parents[model.tableClasses[i].klass.parent] = true;
    for (i = 0; i < model.tableClasses.length; ++i) {
        var klass = model.tableClasses[i].klass;
        if (klass["abstract"] || klass.trait || !/Table$/.test(klass.name))
            continue;
        var table = CakePhpReadTableClass(model, model.tableClasses[i]);
        if (!ImportHas(parents, klass.fullName) || ImportHas(model.migrations, table.table))
            model.tables.push(table);
    }
    if (model.tables.length == 0 && model.migrationOrder.length == 0)
        ImportNoMapping("CakePHP", root, files.length);

    ImportStep("Resolving the CakePHP model");
    var entities = CakePhpEntities(model);
    model.entityList = entities;
    CakePhpAssociations(model);
    CakePhpJoinEntities(model, entities);
    CakePhpForeignKeys(model);
    CakePhpKeyFields(model);
    CakePhpAliases(model);

    var modelFile = FileTools.ConcatPaths(workPath, "model.xml");
    ImportWriteText(modelFile, CakePhpModelXml(entities, model));
    var document = FileTools.ConcatPaths(workPath, "project.maroka");
    ImportStep("Writing the CakePHP model");
    MLTools.XslTransformation(modelFile, CakePhpStylesheets.project, document, ImportRootParameters(project, root));
    ImportLoadDocument(project, document);
    ImportSummary("CakePHP", root, document);
}
