// The first script file of the "Test" framework: what the later files build on.

var TestCommon = {
    stylesheet: "gfs://Scripts/Test/fragmentsToMaroka.xslt",
    fragmentMask: "*.xml",
    exportExtension: ".txt"
};

// The framework a session's configuration names under a setting, or the fallback.
function TestFrameworkName(project, setting, fallback) {
    var value = String(project.GetProjectSettingsValue(setting));
    if (value.length == 0 || value == "(NULL)")
        return fallback;
    return value;
}

// Module information: the module file's name without extension, the second path and the ORM.
function TestModuleInfo(moduleFile, projectFile) {
    return {
        "name": FileTools.GetFileNameFromFullFileName(String(moduleFile), false),
        "project": String(projectFile),
        "orm": "Test"
    };
}
