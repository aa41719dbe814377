// What the importers of schema files share: the project walk, the session's framework names,
// names taken from paths and the fault report of their stylesheets.

// The folder the last scan walked: the import function, which is not given it, names the project
// and its failures after it.
var SchemaImportScannedFolder = "";

// Folders that hold no schema of the application: libraries, caches and hidden folders.
var SchemaImportSkippedFolders = ["vendor", "var", "cache", "node_modules"];

// The files below the folder whose names match the regular expression (the whole name,
// case-sensitive), outside the skipped folders, in path order.
function SchemaImportScanFolder(folder, fileNamePattern) {
    var enumerator = new CFileEnumerator();
    for (var i = 0; i < SchemaImportSkippedFolders.length; ++i)
        enumerator.AddDirMask(SchemaImportSkippedFolders[i], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddDirMask("\\..*", CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddFileMask(fileNamePattern, CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(String(folder), true);
    var found = enumerator.GetFoundFiles(true);
    var files = [];
    for (var f = 0; f < found.length; ++f)
        files.push(String(found[f]));
    return files;
}

// A scanner's walk: the files of SchemaImportScanFolder, the folder kept, progress reported.
function SchemaImportScan(directory, fileNamePattern, label) {
    var folder = String(directory);
    SchemaImportScannedFolder = folder;
    MessageCenter.ProgressSetMessage("operation", "Scanning for " + label + " schema files");
    var files = SchemaImportScanFolder(folder, fileNamePattern);
    MessageCenter.Message(label + " schema files found in [" + folder + "]: " + files.length);
    return files;
}

// The project folder of an import: the one the scanner walked.
function SchemaImportProjectFolder(project) {
    if (SchemaImportScannedFolder.length > 0)
        return SchemaImportScannedFolder;
    return String(project.GetProjectRootDirectory());
}

// The start of an import: the project folder, the session's framework names (label the ORM's own
// name) and the number of files; no file at all ends the import.
function SchemaImportBegin(project, files, label) {
    var start = {
        "folder": SchemaImportProjectFolder(project),
        "orm": SchemaImportFrameworkName(project, "Model/Framework/Orm", label),
        "mvc": SchemaImportFrameworkName(project, "Model/Framework/Mvc", "Without MVC"),
        "count": files ? files.length : 0
    };
    MessageCenter.ProgressSetMessage("operation", "Importing " + label + " schemas");
    MessageCenter.Message("Importing " + label + " schemas of [" + start.folder + "] for [" + start.orm + "] and [" + start.mvc + "]");
    if (start.count == 0)
        throw new Error("No " + label + " mapping found in [" + start.folder + "]");
    return start;
}

// The framework name that the session's configuration sections give under a setting.
function SchemaImportFrameworkName(project, setting, fallback) {
    var value = String(project.GetProjectSettingsValue(setting));
    if (value.length == 0 || value == "(NULL)")
        return fallback;
    return value;
}

// The last segment of a path, without its extension when asked.
function SchemaImportBaseName(path, withoutExtension) {
    var text = String(path).replace(/[\/\\]+$/, "");
    var slash = Math.max(text.lastIndexOf("/"), text.lastIndexOf("\\"));
    var name = slash >= 0 ? text.substring(slash + 1) : text;
    if (withoutExtension && name.lastIndexOf(".") > 0)
        name = name.substring(0, name.lastIndexOf("."));
    return name;
}

// Runs the stylesheet's report of faults ("report" "problems") over the merged schemas and throws
// the first, naming its schema file (the `source` position in the list of files).
function SchemaImportThrowFirstProblem(merged, stylesheet, problems, label, sources, folder) {
    MLTools.XslTransformation(merged, stylesheet, problems, { "report": "problems" });
    var problem = String(MLTools.XmlReadValue(problems, "string(/problems/problem[1]/@text)"));
    if (problem.length == 0)
        return;
    var source = Number(MLTools.XmlReadValue(problems, "number(/problems/problem[1]/@source)"));
    var where = source >= 1 && source <= sources.length ? sources[source - 1] : folder;
    throw new Error(label + " schema [" + where + "]: " + problem);
}
