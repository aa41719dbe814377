// The Doctrine 1 importer: finds a project's YAML schema files, turns them into one Maroka project
// and loads it into the session.

var DoctrineStylesheet = "gfs://Scripts/Doctrine/doctrineSchemaToMaroka.xslt";
var DoctrineEntityCountStylesheet = "gfs://Scripts/Doctrine/doctrineEntityCount.xslt";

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

// A symfony plugin's schema file: below plugins/NAME/config/ in the project folder.
function DoctrineIsPluginPath(file, folder) {
    var path = String(file).replace(/\\/g, "/");
    var base = String(folder).replace(/\\/g, "/");
    if (path.substring(0, base.length) == base)
        path = path.substring(base.length);
    return /(^|\/)plugins\/[^\/]+\/config\//.test(path);
}

function DoctrineIsSchemaFile(file, xmlFile) {
    if (DoctrineIsSchemaPath(file))
        return true;
    return Number(MLTools.XmlReadValue(xmlFile, "count(/*/*[local-name() = 'element']/*[local-name() = 'element'][@name = 'columns'])")) > 0;
}

// Whether a line's text after its indentation is the key, plain or quoted, and its colon. The key is
// compared, not written into a pattern: one holding a key of a million characters is too large for
// the script engine to compile.
function DoctrineYamlKeyAt(text, key) {
    var forms = [key, "\"" + key + "\"", "'" + key + "'"];
    for (var f = 0; f < forms.length; ++f)
        if (text.substring(0, forms[f].length) == forms[f] && /^\s*:(\s|$)/.test(text.substring(forms[f].length)))
            return true;
    return false;
}

// The line of a key in a YAML file: KEYS lead from a top-level key down, each a key of the mapping
// the one before holds (by indentation, quoted or not); the line of the deepest one found, 0
// without the first (a flow mapping's keys share its line).
function DoctrineYamlKeyLine(file, keys) {
    var read = DoctrineYamlFile(file), lines = read.lines;
    var found = 0, from = 0, parent = -1;
    for (var k = 0; k < keys.length; ++k) {
        var key = String(keys[k]);
        var child = -1, hit = -1;
        // A top-level key is looked up in the file's index of them.
        if (k == 0) {
            hit = ImportHas(read.top, key) ? read.top[key] : -1;
            child = read.indent;
        }
        for (var i = from; k > 0 && i < lines.length && hit < 0; ++i) {
            if (/^\s*(#.*)?$/.test(lines[i]) || /^(---|\.\.\.)(\s|$)/.test(lines[i]))
                continue;
            var indent = /^\s*/.exec(lines[i])[0].length;
            if (indent <= parent)
                break;
            if (child < 0)
                child = indent;
            if (indent == child && DoctrineYamlKeyAt(lines[i].substring(indent), key))
                hit = i;
        }
        if (hit < 0)
            break;
        found = hit + 1;
        from = hit + 1;
        parent = child;
    }
    return found;
}

// A YAML file's lines, read once a run, and the first line of each key at its top level (each
// line's key plain and, where quoted, without its quotes), as DoctrineYamlKeyLine finds them.
var DoctrineYamlFiles = ImportMap();
function DoctrineYamlFile(file) {
    if (ImportHas(DoctrineYamlFiles, file))
        return DoctrineYamlFiles[file];
    var lines = String(FileTools.TryReadTextFile(file).text).split(/\r\n|\r|\n/);
    var read = { "lines": lines, "top": ImportMap(), "indent": -1 };
    for (var i = 0; i < lines.length; ++i) {
        if (/^\s*(#.*)?$/.test(lines[i]) || /^(---|\.\.\.)(\s|$)/.test(lines[i]))
            continue;
        var indent = /^\s*/.exec(lines[i])[0].length;
        if (read.indent < 0)
            read.indent = indent;
        if (indent != read.indent)
            continue;
        var text = lines[i].substring(indent);
        var candidates = [];
        for (var colon = text.indexOf(":"); colon >= 0; colon = text.indexOf(":", colon + 1))
            if (colon + 1 == text.length || /\s/.test(text.charAt(colon + 1))) {
                candidates.push(text.substring(0, colon).replace(/\s+$/, ""));
                break;
            }
        var quoted = /^(["'])([\s\S]*?)\1\s*:(\s|$)/.exec(text);
        if (quoted)
            candidates.push(quoted[2]);
        for (var c = 0; c < candidates.length; ++c)
            if (!ImportHas(read.top, candidates[c]) && DoctrineYamlKeyAt(text, candidates[c]))
                read.top[candidates[c]] = i;
    }
    DoctrineYamlFiles[file] = read;
    return read;
}

// A problem report entry's line: its model's key, then its `group` and `member` below it.
function DoctrineReportLine(problems, at, file, read) {
    var keys = [];
    var names = ["model", "group", "member"];
    for (var n = 0; n < names.length; ++n) {
        var value = String(read ? read(names[n]) : MLTools.XmlReadValue(problems, "string(" + at + "/@" + names[n] + ")"));
        if (value.length == 0 || value == "(NULL)")
            break;
        keys.push(value);
    }
    return keys.length > 0 ? DoctrineYamlKeyLine(file, keys) : 0;
}

// Import function: the project script object and the scanner's files.
function DoctrineImportProject(project, files) {
    DoctrineYamlFiles = ImportMap();
    var start = SchemaImportBegin(project, files, "Doctrine");
    var folder = start.folder, orm = start.orm, mvc = start.mvc, count = start.count;

    // Each YAML file in its XML form; a file that YAML cannot read ends the import naming it.
    var work = new CTemporaryDirectory("doctrine");
    var schemas = [];
    var sources = [];
    var modules = [];
    var plugins = "";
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
        if (DoctrineIsPluginPath(file, folder))
            plugins += "|" + schemas.length + "|";
        modules.push(SchemaImportBaseName(file).replace(/\n/g, " "));
    }
    var models = 0;
    if (schemas.length > 0) {
        var merged = FileTools.ConcatPaths(work.GetDirectoryPath(), "schemas.xml");
        MLTools.XmlMergeFiles(schemas, merged);
        var parameters = { "orm": orm, "mvc": mvc, "name": ImportProjectName(folder), "modules": modules.join("\n"),
                           "plugins": plugins };

        // A class that an inheritance names and no schema defines ends the import; a relation to one
        // is left out with a warning; each names the schema file and line.
        MessageCenter.ProgressSetMessage("status", "Checking Doctrine schemas");
        var problems = FileTools.ConcatPaths(work.GetDirectoryPath(), "problems.xml");
        SchemaImportThrowFirstProblem(merged, DoctrineStylesheet, problems, "Doctrine", sources, folder, schemas, DoctrineReportLine);

        MessageCenter.ProgressSetMessage("status", "Transforming Doctrine schemas");
        var projectFile = FileTools.ConcatPaths(work.GetDirectoryPath(), "project.maroka");
        SchemaImportTransform(merged, DoctrineStylesheet, projectFile, parameters, "Doctrine", sources, folder, schemas);
        models = Number(MLTools.XmlReadValue(projectFile, "count(//entity)"));
    }
    if (models == 0)
        ImportNoMapping("Doctrine", folder, count);

    // The document carries the current format version and is loaded without update steps.
    ImportLoadDocument(project, projectFile);
    // A model that several files define is loaded as one entity with one of each relation, though
    // each file's module writes it with its relations and translation: the summary counts the loaded.
    var loaded = {};
    if (schemas.length > 0) {
        var counted = FileTools.ConcatPaths(work.GetDirectoryPath(), "loaded.xml");
        MLTools.XslTransformation(projectFile, DoctrineEntityCountStylesheet, counted, {});
        var kinds = ["entity", "association", "many-to-many", "inheritance"];
        for (var k = 0; k < kinds.length; ++k)
            loaded[kinds[k]] = Number(MLTools.XmlReadValue(counted, "number(/loaded/@" + kinds[k] + ")"));
    }
    ImportSummary("Doctrine", folder, projectFile, loaded);
}
