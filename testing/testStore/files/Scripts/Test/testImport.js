// Scanning and importing of the "Test" framework: every "*.xml" fragment below a folder, each
// holding one "entity" element, merged into one Maroka project.

// Uses a global of the first file at its top level.
var TestFragmentMask = TestCommon.fragmentMask;

function TestScanFiles(directory) {
    var enumerator = new CFileEnumerator();
    enumerator.AddFileMask(TestFragmentMask, CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(String(directory), true);
    return enumerator.GetFoundFiles(true);
}

function TestImportProject(project, files) {
    var inputs = [];
    for (var i = 0; i < files.length; ++i)
        inputs.push(String(files[i]));
    MessageCenter.ProgressSetMessage("status", "Merging " + inputs.length + " fragments");
    var merged = new CTemporaryFile("test-merged", ".xml");
    MLTools.XmlMergeFiles(inputs, merged.GetFileName());

    var parameters = {
        "orm": TestFrameworkName(project, "Model/Framework/Orm", "Test"),
        "mvc": TestFrameworkName(project, "Model/Framework/Mvc", ""),
        "name": "Imported"
    };
    var projectFile = new CTemporaryFile("test-project", ".maroka");
    MLTools.XslTransformation(merged.GetFileName(), TestCommon.stylesheet, projectFile.GetFileName(), parameters);
    project.LoadProject(projectFile.GetFileName(), false);
}
