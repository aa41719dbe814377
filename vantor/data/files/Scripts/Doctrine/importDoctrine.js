// The Doctrine 1 importer: finds a project's YAML schema files, turns them into one Maroka project
// and loads it into the session.

var DoctrineStylesheet = "gfs://Scripts/Doctrine/doctrineSchemaToMaroka.xslt";

// YAML files below the folder, outside the skipped folders, in path order; the import keeps the
// schema files among them.
function DoctrineScanForSchemaFiles(directory) {
    return SchemaImportScan(directory, ["*.yml", "*.yaml"], "Doctrine");
}

// A schema file: named schema.yml, in config/doctrine, or one whose entries carry columns.
function DoctrineIsSchemaPath(file) {
    var path = String(file).replace(/\\/g, "/");
    return /(^|\/)schema\.ya?ml$/.test(path) || /(^|\/)config\/doctrine\/[^\/]+$/.test(path);
}

function DoctrineIsSchemaFile(file, xmlFile) {
    if (DoctrineIsSchemaPath(file))
        return true;
    return Number(MLTools.XmlReadValue(xmlFile, "count(/*/*[local-name() = 'element']/*[local-name() = 'element'][@name = 'columns'])")) > 0;
}

// Import function: the project script object and the scanner's files.
function DoctrineImportProject(project, files) {
    var start = SchemaImportBegin(project, files, "Doctrine");
    var folder = start.folder, orm = start.orm, mvc = start.mvc, count = start.count;

    // Each YAML file in its XML form; a file that YAML cannot read ends the import naming it.
    var work = new CTemporaryDirectory("doctrine");
    var schemas = [];
    var sources = [];
    var modules = [];
    for (var i = 0; i < count; ++i) {
        var file = String(files[i]);
        MessageCenter.ProgressSetMessage("status", "Reading " + file);
        if (ImportLeaveOutBlankFile(file))
            continue;
        var xmlFile = FileTools.ConcatPaths(work.GetDirectoryPath(), "schema" + i + ".xml");
        // A YAML file that can't be read ends the import where it is a schema by its name or folder;
        // any other is left out with a warning.
        if (DoctrineIsSchemaPath(file)) {
            MLTools.ConvertYamlToXml(file, xmlFile);
        } else {
            var tried = MLTools.TryConvertYamlToXml(file, xmlFile);
            var failure = String(tried.failure);
            if (failure.length > 0) {
                ImportWarn("The YAML file can't be read (" + ImportYamlReason(failure).replace(/\s+\(.*\)\s*$/, "") + "): it maps nothing and is left out",
                           file, Number(tried.line));
                continue;
            }
        }
        if (!DoctrineIsSchemaFile(file, xmlFile)) {
            ImportWarn("The file holds no entry with columns: it maps nothing and is left out", file, 0);
            continue;
        }
        schemas.push(xmlFile);
        sources.push(file);
        modules.push(SchemaImportBaseName(file).replace(/\n/g, " "));
    }
    var models = 0;
    if (schemas.length > 0) {
        var merged = FileTools.ConcatPaths(work.GetDirectoryPath(), "schemas.xml");
        MLTools.XmlMergeFiles(schemas, merged);
        var parameters = { "orm": orm, "mvc": mvc, "name": ImportProjectName(folder), "modules": modules.join("\n") };

        // What the schemas name but do not define ends the import, naming the schema file.
        MessageCenter.ProgressSetMessage("status", "Checking Doctrine schemas");
        var problems = FileTools.ConcatPaths(work.GetDirectoryPath(), "problems.xml");
        SchemaImportThrowFirstProblem(merged, DoctrineStylesheet, problems, "Doctrine", sources, folder, schemas);

        MessageCenter.ProgressSetMessage("status", "Transforming Doctrine schemas");
        var projectFile = FileTools.ConcatPaths(work.GetDirectoryPath(), "project.maroka");
        SchemaImportTransform(merged, DoctrineStylesheet, projectFile, parameters, "Doctrine", sources, folder, schemas);
        models = Number(MLTools.XmlReadValue(projectFile, "count(//entity)"));
    }
    if (models == 0)
        ImportNoMapping("Doctrine", folder, count);

    // The document carries the current format version and is loaded without update steps.
    ImportLoadDocument(project, projectFile);
    ImportSummary("Doctrine", folder, projectFile);
}
