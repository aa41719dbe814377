// The tests' "Database" importer: keeps a copy of the catalogue document it is given at the path
// of the setting "Test/Database/InputCopy", then loads a fixed project.

function TestImportDatabase(project, catalogFile) {
    var target = String(project.GetProjectSettingsValue("Test/Database/InputCopy"));
    FileTools.CopyFile(String(catalogFile), target);
    var projectFile = new CTemporaryFile("test-database", ".maroka");
    MLTools.XslTransformation(String(catalogFile), "gfs://Scripts/Database/testDatabase.xslt", projectFile.GetFileName());
    project.LoadProject(projectFile.GetFileName(), false);
}
