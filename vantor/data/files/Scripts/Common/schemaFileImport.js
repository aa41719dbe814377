// What the importers of schema files (Propel, Doctrine 1) share over importCommon.js: the scan
// that keeps its folder, the start of an import and the fault report of their stylesheets.

// The folder the last scan walked: the import function, which is not given it, names the project
// and its failures after it.
var SchemaImportScannedFolder = "";

// A scanner's walk: the files of ImportScanProject, the folder kept, progress reported.
function SchemaImportScan(directory, masks, label) {
    var folder = ImportPath(directory);
    SchemaImportScannedFolder = folder;
    ImportBegin();
    MessageCenter.ProgressSetMessage("operation", "Scanning for " + label + " schema files");
    var files = ImportScanProject(folder, masks);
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
    var frameworks = ImportFrameworks(project);
    var start = { "folder": SchemaImportProjectFolder(project), "orm": frameworks.orm, "mvc": frameworks.mvc,
                  "count": files ? files.length : 0 };
    MessageCenter.ProgressSetMessage("operation", "Importing " + label + " schemas");
    MessageCenter.Message("Importing " + label + " schemas of [" + start.folder + "] for [" + start.orm + "] and [" + start.mvc + "]");
    if (start.count == 0)
        ImportNoMapping(label, start.folder, 0);
    return start;
}

// A file's name without its extension.
function SchemaImportBaseName(path) {
    return String(FileTools.GetFileNameFromFullFileName(ImportPath(path), false));
}

// Runs the stylesheet over the merged schemas (SCHEMAS the files merged, in the order of SOURCES,
// the files the user named; SOURCES themselves when not given). A run that fails (a limit of the
// XSLT engine on an input beyond what the stylesheet can take, say) ends the import naming the
// schema file that fails when run alone, else the project folder, and the stylesheet's words.
function SchemaImportTransform(merged, stylesheet, output, parameters, label, sources, folder, schemas) {
    var failure = String(MLTools.TryXslTransformation(merged, stylesheet, output, parameters));
    if (failure.length == 0)
        return;
    var files = schemas || sources;
    var culprit = files.length == 1 ? 0 : -1;
    var alone = output + ".alone.xml";
    for (var i = 0; culprit < 0 && i < files.length; ++i) {
        MLTools.XmlMergeFiles([files[i]], alone);
        var own = String(MLTools.TryXslTransformation(alone, stylesheet, alone + ".out", parameters));
        if (own.length > 0) {
            culprit = i;
            failure = own;
        }
    }
    if (culprit < 0)
        throw new Error(label + " schemas of [" + folder + "] can't be transformed: " + failure);
    throw new Error(label + " schema [" + sources[culprit] + "] can't be transformed: " + failure);
}

// Runs the stylesheet's report of faults ("report" "problems") over the merged schemas and throws
// the first, naming its schema file (the `source` position in the list of files) and its line; tells
// its warnings first, each one line naming its file and line (`source`; for a repeated definition
// `first`, the file imported instead; a `kind` counts one construct of that kind left out). LINE_OF
// (the problems file, the XPath of an entry, its file and, for a warning, a function giving the
// entry's attribute of a name as read with the others) gives an entry's line, 0 where none is known.
// A failed run is told as by SchemaImportTransform.
function SchemaImportThrowFirstProblem(merged, stylesheet, problems, label, sources, folder, schemas, lineOf) {
    SchemaImportTransform(merged, stylesheet, problems, { "report": "problems" }, label, sources, folder, schemas);
    var fileAt = function(position) {
        return position >= 1 && position <= sources.length ? sources[position - 1] : folder;
    };
    var sourceOf = function(at) {
        return Number(MLTools.XmlReadValue(problems, "number(" + at + "/@source)"));
    };
    var lineAt = function(at, position, read) {
        if (!lineOf || position < 1 || position > sources.length)
            return 0;
        return Number(lineOf(problems, at, sources[position - 1], read)) || 0;
    };
    // The warnings are read with one load of the report, with the attributes LINE_OF reads.
    var warnings = Number(MLTools.XmlReadValue(problems, "count(/problems/warning)"));
    var told = {}, attributes = ["text", "kind", "place", "model", "group", "member"];
    for (var w = 1; w <= warnings; ++w) {
        var at = "/problems/warning[" + w + "]";
        for (var a = 0; a < attributes.length; ++a)
            told[attributes[a] + w] = "string(" + at + "/@" + attributes[a] + ")";
        told["first" + w] = "number(" + at + "/@first)";
        told["source" + w] = "number(" + at + "/@source)";
    }
    if (warnings > 0)
        MLTools.XmlReadValues(problems, told);
    for (w = 1; w <= warnings; ++w) {
        at = "/problems/warning[" + w + "]";
        var read = (function(entry) {
            return function(attribute) {
                return told[attribute + entry];
            };
        })(w);
        var text = String(told["text" + w]);
        var first = Number(told["first" + w]);
        if (first >= 1)
            text += ", the definition in [" + fileAt(first) + "] is imported";
        var kind = String(told["kind" + w]);
        var position = Number(told["source" + w]);
        var where = fileAt(position);
        if (kind.length > 0 && kind != "(NULL)")
            ImportLeaveOutConstruct(kind, text, where, lineAt(at, position, read));
        else
            ImportWarn(text, where, lineAt(at, position, read));
    }
    var problem = String(MLTools.XmlReadValue(problems, "string(/problems/problem[1]/@text)"));
    if (problem.length == 0)
        return;
    var file = fileAt(sourceOf("/problems/problem[1]"));
    var line = lineAt("/problems/problem[1]", sourceOf("/problems/problem[1]"));
    throw new Error(label + " schema [" + file + "]: " + problem + (line > 0 ? " (" + file + ":" + line + ")" : ""));
}

// The LINE_OF of SchemaImportThrowFirstProblem for entries that carry a `place` (see the stylesheet):
// the stylesheet's "lines" report over the entry's file alone, run and read once a file into a map of
// places, gives its line.
function SchemaImportPlaceLines(stylesheet, work) {
    var reports = ImportMap(), count = 0;
    return function(problems, at, file, read) {
        var place = String(read ? read("place") : MLTools.XmlReadValue(problems, "string(" + at + "/@place)"));
        if (!/^[0-9]+(\.[0-9]+)*$/.test(place))
            return 0;
        if (!ImportHas(reports, file)) {
            var report = FileTools.ConcatPaths(work, "lines" + count++ + ".xml");
            var failure = String(MLTools.TryXslTransformation(file, stylesheet, report, { "report": "lines" }));
            var lines = reports[file] = ImportMap();
            var words = failure.length == 0 ? String(MLTools.XmlReadValue(report, "string(/lines)")).match(/\S+/g) || [] : [];
            for (var w = 0; w + 1 < words.length; w += 2)
                if (!ImportHas(lines, words[w]))
                    lines[words[w]] = Number(words[w + 1]) || 0;
        }
        return ImportHas(reports[file], place) ? reports[file][place] : 0;
    };
}
