// The MongoDbOdm importer: finds the mapped documents of a project (doc-block annotations and PHP 8
// attributes of PHP sources, XML mapping files) and loads their model into the session. Needs
// Scripts/Common/importCommon.js.

var MongoDbOdmMapping = {
    "framework": "MongoDbOdm",
    "namespace": "Doctrine\\ODM\\MongoDB\\Mapping\\Annotations",
    "classAnnotations": ["Document", "EmbeddedDocument", "MappedSuperclass", "File", "View", "QueryResultDocument"],
    "annotations": "Document,EmbeddedDocument,MappedSuperclass,File,View,QueryResultDocument,Id,Field,ReferenceOne,ReferenceMany,EmbedOne,"
        + "EmbedMany,InheritanceType,DiscriminatorField,DiscriminatorMap,DefaultDiscriminatorValue,Index,"
        + "UniqueIndex,Indexes,ShardKey,HasLifecycleCallbacks,Version,Lock,AlsoLoad,NotSaved,ReadPreference",
    "masks": ["*.php", "*.dcm.xml", "*.mongodb.xml"],
    "xmlFiles": /\.(dcm|mongodb)\.xml$/i,
    "yamlFiles": null,
    "piece": "mongodbodm-classes",
    "resolveKey": "resolve_target_documents",
    // What a source configures, or declares for the targets an interface or abstract class names,
    // lends as a trait, or declares as a backed enum, whose backing type types a field of its type
    // that names none.
    "codeMarks": /scalarNode\s*\(|resolve_target_|addResolveTarget|prependExtensionConfig\s*\(|\binterface\s+\w|\babstract\s+class\b|\bimplements\b|\btrait\s+\w|\benum\s+\w+\s*:/i,
    "stylesheets": {
        "annotations": "gfs://Scripts/MongoDbOdm/mongodbodmAnnotationsToClasses.xslt",
        "xml": "gfs://Scripts/MongoDbOdm/mongodbodmXmlToClasses.xslt",
        "project": "gfs://Scripts/MongoDbOdm/mongodbodmClassesToMaroka.xslt"
    }
};

// File-scanner function: the directory (a variant holding its path).
function MongoDbOdmScanFiles(directory) {
    return ImportScanMappedClasses(directory, MongoDbOdmMapping);
}

// Import function: the project script object and the array of files the scan found.
function MongoDbOdmImportProject(project, files) {
    ImportMappedProject(project, files, MongoDbOdmMapping);
}
