// Exporting of the "Test" framework: one text file per entity below the export folder, and a
// report record of every status. The hooks of two types and their functions.

function TestHookBeforeExportA(name) { return "a:" + name; }
function TestHookBeforeExportB(name) { return "b:" + name; }
function TestHookEntityName(name) { return String(name).toUpperCase(); }

function TestEntityNames(project) {
    var saved = new CTemporaryFile("test-export", ".maroka");
    project.SaveProjectToSpecificFile(saved.GetFileName(), false, true);
    var count = Number(MLTools.XmlReadValue(saved.GetFileName(), "count(//entity)"));
    var names = [];
    for (var i = 1; i <= count; ++i)
        // The local name, without the namespace the saved project writes before it.
        names.push(String(MLTools.XmlReadValue(saved.GetFileName(), "string((//entity)[" + i + "]/@name)"))
                       .replace(/^.*\\/, ""));
    return names;
}

// An entity's file: its name, then a line from each "before-export" hook in the hooks' order.
function TestEntityText(name) {
    var text = "entity " + name + "\n";
    var hooks = gMarokaHooks["before-export"] || [];
    for (var i = 0; i < hooks.length; ++i)
        text += hooks[i](name) + "\n";
    return text;
}

// With testOnly (a variant object holding a boolean) nothing is written; the records are the
// same.
function TestExportProject(project, folder, testOnly) {
    var dryRun = testOnly.valueOf() === true;
    var names = TestEntityNames(project);
    var records = [];
    for (var i = 0; i < names.length; ++i) {
        var file = FileTools.ConcatPaths(String(folder), names[i] + TestCommon.exportExtension);
        var existed = FileTools.ExistsFile(file);
        if (!dryRun) {
            FileTools.DeleteFile(file);
            FileTools.AppendString(TestEntityText(names[i]), file);
        }
        records.push({ "status": existed ? "updated" : "new", "filename": file });
    }
    records.push({ "status": "missing-settings", "filename": FileTools.ConcatPaths(String(folder), "settings.txt") });
    records.push({ "status": "equal", "filename": FileTools.ConcatPaths(String(folder), "equal.txt") });
    records.push({ "status": "deleted", "filename": FileTools.ConcatPaths(String(folder), "deleted.txt") });
    return records;
}
