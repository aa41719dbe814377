// The Propel importer: finds a project's schema files (schema.xml and *schema.xml), turns them into
// one Maroka project and loads it into the session.

var PropelStylesheet = "gfs://Scripts/Propel/propelSchemaToMaroka.xslt";
var PropelBehaviourStylesheet = "gfs://Scripts/Propel/propelBehaviourTables.xslt";
var PropelBooleansStylesheet = "gfs://Scripts/Propel/propelBooleans.xslt";

// Files whose name ends in "schema.xml", below the folder, outside the skipped folders; in path
// order.
function PropelScanForSchemaFiles(directory) {
    return SchemaImportScan(directory, ["*schema.xml"], "Propel");
}

// A path with its "." and ".." segments resolved by text (a ".." above the root is kept).
function PropelNormalPath(path) {
    var parts = String(path).replace(/\\/g, "/").split("/");
    var kept = [];
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i] == "." || (parts[i] == "" && i > 0 && i < parts.length - 1))
            continue;
        if (parts[i] == ".." && kept.length > 0 && kept[kept.length - 1] != ".." && kept[kept.length - 1] != "")
            kept.pop();
        else
            kept.push(parts[i]);
    }
    return kept.join("/");
}

// The files a schema's <external-schema> elements name (relative to the schema's folder), as
// Propel's reader reads them too: those inside the project folder, which the scan may have left
// out (a bundle's schema below vendor/, a name that does not end in "schema.xml"). One that is not
// there, or lies outside the project folder, is named with the schema's file and line and not read.
function PropelExternalSchemas(file, projectFolder) {
    var count = Number(MLTools.XmlReadValue(file, "count(//external-schema)"));
    var folder = file.lastIndexOf("/") < 0 ? "." : file.substring(0, file.lastIndexOf("/"));
    var inside = PropelNormalPath(projectFolder).replace(/\/+$/, "") + "/";
    var found = [];
    for (var i = 1; i <= count; ++i) {
        var name = String(MLTools.XmlReadValue(file, "string((//external-schema)[" + i + "]/@filename)"));
        var path = PropelNormalPath(name.charAt(0) == "/" ? name : FileTools.ConcatPaths(folder, name));
        var line = ImportSourceLine(file, name, "<external-schema");
        if (name.length == 0 || !FileTools.ExistsFile(path))
            ImportWarn("The external schema [" + name + "] is not there, so what it defines is not imported", file, line);
        else if (path.indexOf(inside) != 0)
            ImportWarn("The external schema [" + name + "] lies outside the project folder, so what it defines is not imported", file, line);
        else
            found.push(path);
    }
    return found;
}

// Import function: the project script object and the scanner's files.
function PropelImportProject(project, files) {
    var start = SchemaImportBegin(project, files, "Propel");
    var folder = start.folder, orm = start.orm, mvc = start.mvc, count = start.count;

    // Schema files are those whose root is `database` (or `app-data`); other "*schema.xml" files and empty ones
    // are left out. A file that is not well-formed ends the import with the parser's file and line.
    var work = new CTemporaryDirectory("propel");
    var empty = FileTools.ConcatPaths(work.GetDirectoryPath(), "empty.xml");
    ImportWriteText(empty, "");
    var schemas = [];
    var tables = 0;
    // The scanned files, then the external schemas they name that the scan did not give, each once.
    var queue = [];
    var queued = {};
    for (var q = 0; q < count; ++q) {
        queue.push(String(files[q]));
        queued[PropelNormalPath(files[q])] = true;
    }
    for (var i = 0; i < queue.length; ++i) {
        var file = queue[i];
        MessageCenter.ProgressSetMessage("status", "Reading " + file);
        if (FileTools.CompareFiles(file, empty) || ImportIsBlankFile(file)) {
            ImportWarn("The file is empty: it maps nothing and is left out", file, 0);
            continue;
        }
        // Propel's schema reader also takes databases below an <app-data> root.
        var root = String(MLTools.XmlReadValue(file, "name(/*)"));
        if (root != "database" && root != "app-data") {
            ImportWarn("The file's root element is <" + root + ">, not a Propel <database>: it maps nothing and is left out", file, 0);
            continue;
        }
        tables += Number(MLTools.XmlReadValue(file, "count(/database/table | /app-data/database/table)"));
        var externals = PropelExternalSchemas(file, folder);
        for (var e = 0; e < externals.length; ++e) {
            if (!queued[externals[e]]) {
                queued[externals[e]] = true;
                queue.push(externals[e]);
            }
        }
        schemas.push(file);
    }
    if (tables == 0)
        ImportNoMapping("Propel", folder, queue.length);

    var joined = FileTools.ConcatPaths(work.GetDirectoryPath(), "joined.xml");
    MLTools.XmlMergeFiles(schemas, joined);
    // The columns' and tables' booleans as Propel reads them.
    var read = FileTools.ConcatPaths(work.GetDirectoryPath(), "booleans.xml");
    SchemaImportTransform(joined, PropelBooleansStylesheet, read, {}, "Propel", schemas, folder);
    // The tables and columns the i18n, versionable and archivable behaviours add.
    var merged = FileTools.ConcatPaths(work.GetDirectoryPath(), "schemas.xml");
    SchemaImportTransform(read, PropelBehaviourStylesheet, merged, {}, "Propel", schemas, folder);

    // What the schemas name but do not define ends the import, or leaves the construct out with a
    // warning, naming the schema file and line.
    MessageCenter.ProgressSetMessage("status", "Checking Propel schemas");
    var problems = FileTools.ConcatPaths(work.GetDirectoryPath(), "problems.xml");
    SchemaImportThrowFirstProblem(merged, PropelStylesheet, problems, "Propel", schemas, folder, undefined,
                                  SchemaImportPlaceLines(PropelStylesheet, work.GetDirectoryPath()));

    MessageCenter.ProgressSetMessage("status", "Transforming Propel schemas");
    var projectFile = FileTools.ConcatPaths(work.GetDirectoryPath(), "project.maroka");
    var parameters = { "orm": orm, "mvc": mvc, "name": ImportProjectName(folder) };
    SchemaImportTransform(merged, PropelStylesheet, projectFile, parameters, "Propel", schemas, folder);

    // The document carries the current format version and is loaded without update steps.
    ImportLoadDocument(project, projectFile);
    ImportSummary("Propel", folder, projectFile);
}
