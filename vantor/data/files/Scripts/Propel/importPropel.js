// The Propel importer: finds a project's schema files (schema.xml and *schema.xml), turns them into
// one Maroka project and loads it into the session.

var PropelStylesheet = "gfs://Scripts/Propel/propelSchemaToMaroka.xslt";
// The folder the scanner walked: the import names the project and its failures after it.
var PropelScannedFolder = "";

// Folders that hold no schema of the application: libraries, caches and hidden folders.
var PropelSkippedFolders = ["vendor", "var", "cache", "node_modules"];

// Files whose name ends in "schema.xml", below the folder, outside the skipped folders; in path
// order.
function PropelScanForSchemaFiles(directory) {
    var folder = String(directory);
    PropelScannedFolder = folder;
    MessageCenter.ProgressSetMessage("operation", "Scanning for Propel schema files");
    var enumerator = new CFileEnumerator();
    for (var i = 0; i < PropelSkippedFolders.length; ++i)
        enumerator.AddDirMask(PropelSkippedFolders[i], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddDirMask("\\..*", CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddFileMask(".*schema\\.xml", CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(folder, true);
    var found = enumerator.GetFoundFiles(true);
    var files = [];
    for (var f = 0; f < found.length; ++f)
        files.push(String(found[f]));
    MessageCenter.Message("Propel schema files found in [" + folder + "]: " + files.length);
    return files;
}

// The framework name that the session's configuration sections give under a setting.
function PropelFrameworkName(project, setting, fallback) {
    var value = String(project.GetProjectSettingsValue(setting));
    if (value.length == 0 || value == "(NULL)")
        return fallback;
    return value;
}

function PropelProjectFolder(project) {
    if (PropelScannedFolder.length > 0)
        return PropelScannedFolder;
    return String(project.GetProjectRootDirectory());
}

// The last segment of a folder path: the project's name.
function PropelFolderName(folder) {
    var path = String(folder).replace(/[\/\\]+$/, "");
    var slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
    var name = slash >= 0 ? path.substring(slash + 1) : path;
    return name.length > 0 ? name : "Propel project";
}

// Import function: the project script object and the scanner's files.
function PropelImportProject(project, files) {
    var folder = PropelProjectFolder(project);
    var orm = PropelFrameworkName(project, "Model/Framework/Orm", "Propel");
    var mvc = PropelFrameworkName(project, "Model/Framework/Mvc", "Without MVC");
    var count = files ? files.length : 0;

    MessageCenter.ProgressSetMessage("operation", "Importing Propel schemas");
    MessageCenter.Message("Importing Propel schemas of [" + folder + "] for [" + orm + "] and [" + mvc + "]");
    if (count == 0)
        throw new Error("No Propel mapping found in [" + folder + "]");

    // Schema files are those whose root is `database`; other "*schema.xml" files are left out. A
    // file that is not well-formed ends the import with the parser's file and line.
    var schemas = [];
    var tables = 0;
    for (var i = 0; i < count; ++i) {
        var file = String(files[i]);
        MessageCenter.ProgressSetMessage("status", "Reading " + file);
        var root = String(MLTools.XmlReadValue(file, "name(/*)"));
        if (root != "database") {
            MessageCenter.Message("Left out [" + file + "]: its root element is <" + root + ">, not a Propel <database>");
            continue;
        }
        tables += Number(MLTools.XmlReadValue(file, "count(/database/table)"));
        schemas.push(file);
    }
    if (tables == 0)
        throw new Error("No Propel mapping found in [" + folder + "]: " + count + " files read, none defines a table");

    var work = new CTemporaryDirectory("propel");
    var merged = FileTools.ConcatPaths(work.GetDirectoryPath(), "schemas.xml");
    MLTools.XmlMergeFiles(schemas, merged);

    // What the schemas name but do not define ends the import, naming the schema file.
    MessageCenter.ProgressSetMessage("status", "Checking Propel schemas");
    var problems = FileTools.ConcatPaths(work.GetDirectoryPath(), "problems.xml");
    MLTools.XslTransformation(merged, PropelStylesheet, problems, { "report": "problems" });
    var problem = String(MLTools.XmlReadValue(problems, "string(/problems/problem[1]/@text)"));
    if (problem.length > 0) {
        var source = Number(MLTools.XmlReadValue(problems, "number(/problems/problem[1]/@source)"));
        var where = source >= 1 && source <= schemas.length ? schemas[source - 1] : folder;
        throw new Error("Propel schema [" + where + "]: " + problem);
    }

    MessageCenter.ProgressSetMessage("status", "Transforming Propel schemas");
    var projectFile = FileTools.ConcatPaths(work.GetDirectoryPath(), "project.maroka");
    var parameters = { "orm": orm, "mvc": mvc, "name": PropelFolderName(folder) };
    MLTools.XslTransformation(merged, PropelStylesheet, projectFile, parameters);

    // The document carries the current format version and is loaded without update steps.
    MessageCenter.ProgressSetMessage("status", "Loading imported project");
    project.LoadProject(projectFile, false);
    MessageCenter.Message("Propel schemas imported: " + schemas.length + " files, " + tables + " tables");
}
