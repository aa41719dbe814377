// The "Database" importer: turns the catalogue document of a live database into a Maroka
// project of the session's frameworks and loads it into the session.

var DatabaseImporterStylesheet = "gfs://Scripts/Database/catalogInfoToMaroka.xslt";

// The framework name that the session's configuration sections give under a setting.
function DatabaseImporterFrameworkName(project, setting, fallback) {
    var value = String(project.GetProjectSettingsValue(setting));
    if (value.length == 0 || value == "(NULL)")
        return fallback;
    return value;
}

// Import function of the importer: the project script object and the catalogue file (a variant
// holding its path).
function ImportDatabaseStructure(project, catalogFile) {
    var catalogPath = String(catalogFile);
    var orm = DatabaseImporterFrameworkName(project, "Model/Framework/Orm", "Without ORM");
    var mvc = DatabaseImporterFrameworkName(project, "Model/Framework/Mvc", "Without MVC");
    var parameters = { "orm": orm, "mvc": mvc };

    MessageCenter.ProgressSetMessage("operation", "Importing database structure");
    // The catalogue file is the run's temporary: the line names the frameworks only.
    MessageCenter.Message("Importing database structure for [" + orm + "] and [" + mvc + "]");

    MessageCenter.ProgressSetMessage("status", "Transforming database catalogue");
    var projectFile = new CTemporaryFile("database", ".maroka");
    MLTools.XslTransformation(catalogPath, DatabaseImporterStylesheet, projectFile.GetFileName(), parameters);

    var reportFile = new CTemporaryFile("database", ".xml");
    var reportParameters = { "orm": orm, "mvc": mvc, "report": "unmapped-types" };
    MLTools.XslTransformation(catalogPath, DatabaseImporterStylesheet, reportFile.GetFileName(), reportParameters);
    var unmapped = String(MLTools.XmlReadValue(reportFile.GetFileName(), "string(/unmapped-types/@list)"));

    // The document carries the current format version and is loaded without update steps.
    MessageCenter.ProgressSetMessage("status", "Loading imported project");
    project.LoadProject(projectFile.GetFileName(), false);

    // Names that only letter case tells apart: tables keep theirs in modules of their own, columns
    // and indexes are renamed; each group is one warning line.
    var lines = DatabaseImporterReport(catalogPath, orm, mvc, "case-clashes");
    for (var i = 0; i < lines.length; ++i)
        MessageCenter.Message("Warning: " + lines[i]);

    // Foreign keys of a table with the same columns to the same table make one association, the
    // first's; each later one is one warning line.
    var keyLines = DatabaseImporterReport(catalogPath, orm, mvc, "repeated-keys");
    for (var k = 0; k < keyLines.length; ++k)
        if (keyLines[k].length > 0)
            MessageCenter.Message("Warning: " + keyLines[k] + DatabaseImporterPlace(catalogPath));

    // An empty database gives an empty page, which is said rather than left to be found. On
    // PostgreSQL only one schema is read ("public" unless the connection string names one), so the
    // line names it and how to name another.
    if (Number(MLTools.XmlReadValue(catalogPath, "count(/catalog-info/table)")) == 0) {
        var engine = String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@engine)"));
        if (engine == "postgres")
            MessageCenter.Message("Warning: The schema holds no table; the diagram is empty; a schema= pair of "
                + "the connection string names another (PostgreSQL database ["
                + String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@name)")) + "], schema ["
                + String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@schema)")) + "])");
        else
            MessageCenter.Message("Warning: The database holds no table; the diagram is empty");
    }

    if (unmapped.length > 0 && unmapped != "(NULL)")
        MessageCenter.Message("Database types without a data type of [" + orm + "], kept as the database writes them: " + unmapped);
    MessageCenter.Message(DatabaseImporterSummary(catalogPath, projectFile.GetFileName()));
}

// The lines of one of the stylesheet's reports on the catalogue (its root element's `text`), none
// when it has none.
function DatabaseImporterReport(catalogPath, orm, mvc, report) {
    var file = new CTemporaryFile("database", ".xml");
    var parameters = { "orm": orm, "mvc": mvc, "report": report };
    MLTools.XslTransformation(catalogPath, DatabaseImporterStylesheet, file.GetFileName(), parameters);
    var text = String(MLTools.XmlReadValue(file.GetFileName(), "string(/" + report + "/@text)"));
    return text.length > 0 && text != "(NULL)" ? text.split("\n") : [];
}

// The database as the import's warnings name it: "MySQL catalog [sakila]", "PostgreSQL database
// [d], schema [public]", an SQLite database by its file.
function DatabaseImporterName(catalogPath) {
    var engine = String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@engine)"));
    var name = String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@name)"));
    var file = String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@file)"));
    var database = file.length > 0 && file != "(NULL)" ? "SQLite database [" + file + "]" : "SQLite database";
    if (engine == "mysql")
        database = "MySQL catalog [" + name + "]";
    else if (engine == "postgres")
        database = "PostgreSQL database [" + name + "], schema ["
            + String(MLTools.XmlReadValue(catalogPath, "string(/catalog-info/@schema)")) + "]";
    return database;
}

// " (MySQL catalog [sakila])": the place a warning line of the import ends with.
function DatabaseImporterPlace(catalogPath) {
    return " (" + DatabaseImporterName(catalogPath) + ")";
}

// "MySQL catalog [sakila] imported: N entities, N associations", the counts read from the project
// document loaded.
function DatabaseImporterSummary(catalogPath, projectPath) {
    var database = DatabaseImporterName(catalogPath);
    var counted = function (path, one, many) {
        var count = Number(MLTools.XmlReadValue(projectPath, "count(" + path + ")"));
        return count + " " + (count == 1 ? one : many);
    };
    return database + " imported: " + counted("//entity", "entity", "entities") + ", "
        + counted("//association", "association", "associations");
}
