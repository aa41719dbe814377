// The Propel importer: finds a project's schema files (schema.xml and *schema.xml), turns them into
// one Maroka project and loads it into the session.

var PropelStylesheet = "gfs://Scripts/Propel/propelSchemaToMaroka.xslt";

// Files whose name ends in "schema.xml", below the folder, outside the skipped folders; in path
// order.
function PropelScanForSchemaFiles(directory) {
    return SchemaImportScan(directory, ["*schema.xml"], "Propel");
}

// An <external-schema> whose file is not there (relative to the schema that names it): Propel's
// reader stops there; the import names the schema, its line and the path, and goes on.
function PropelWarnMissingExternalSchemas(file) {
    var count = Number(MLTools.XmlReadValue(file, "count(//external-schema)"));
    var folder = file.lastIndexOf("/") < 0 ? "." : file.substring(0, file.lastIndexOf("/"));
    for (var i = 1; i <= count; ++i) {
        var name = String(MLTools.XmlReadValue(file, "string((//external-schema)[" + i + "]/@filename)"));
        var path = name.charAt(0) == "/" ? name : FileTools.ConcatPaths(folder, name);
        if (name.length == 0 || !FileTools.ExistsFile(path))
            ImportWarn("The external schema [" + name + "] is not there, so what it defines is not imported", file,
                       ImportSourceLine(file, name, "<external-schema"));
    }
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
    for (var i = 0; i < count; ++i) {
        var file = String(files[i]);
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
        PropelWarnMissingExternalSchemas(file);
        schemas.push(file);
    }
    if (tables == 0)
        ImportNoMapping("Propel", folder, count);

    var merged = FileTools.ConcatPaths(work.GetDirectoryPath(), "schemas.xml");
    MLTools.XmlMergeFiles(schemas, merged);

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
