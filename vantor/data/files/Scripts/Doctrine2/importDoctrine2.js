// The Doctrine2 importer: finds the mapped classes of a project (doc-block annotations and PHP 8
// attributes of PHP sources, XML and YAML mapping files) and loads their model into the session. Needs Scripts/Common/importCommon.js.
//
// Every source becomes a "doctrine2-classes" piece (one stylesheet per form), the pieces are merged
// and one stylesheet writes the project document from them; intermediate files live only in a
// temporary folder.

var Doctrine2Mapping = {
    "framework": "Doctrine2",
    "namespace": "Doctrine\\ORM\\Mapping",
    "classAnnotations": ["Entity", "MappedSuperclass", "Embeddable"],
    "annotations": "Entity,MappedSuperclass,Embeddable,Table,Index,UniqueConstraint,Id,GeneratedValue,"
        + "SequenceGenerator,Column,ManyToOne,OneToOne,OneToMany,ManyToMany,JoinColumn,JoinColumns,JoinTable,"
        + "InverseJoinColumn,InheritanceType,DiscriminatorColumn,DiscriminatorMap,Embedded,OrderBy,Cache,"
        + "HasLifecycleCallbacks,ChangeTrackingPolicy,Version,AttributeOverrides,AttributeOverride,AssociationOverrides,"
        + "AssociationOverride",
    "masks": ["*.php", "*.dcm.xml", "*.orm.xml", "*.dcm.yml", "*.orm.yml"],
    "xmlFiles": /\.(dcm|orm)\.xml$/i,
    "yamlFiles": /\.(dcm|orm)\.yml$/i,
    "piece": "doctrine2-classes",
    "resolveKey": "resolve_target_entities",
    // Mapping files of Doctrine's PHP driver: named as the class with "." for "\\", or in a
    // config/doctrine folder.
    "phpMappingFiles": /(^|\/)([^\/.]+\.)+[^\/.]+\.php$|\/config\/doctrine\/[^\/]+\.php$/i,
    // What a source maps in code (static mappings, builders, resource configuration), declares
    // for the targets an interface or abstract class names, lends as a trait, or declares as a
    // constant, typed or not, with a literal value, which mapping arguments may name.
    "codeMarks": /\bconst\s+(?:[\w\\?|]+\s+)?\w+\s*=\s*(?:-?\d|'|"|[tT][rR][uU][eE]\b|[fF][aA][lL][sS][eE]\b|[nN][uU][lL][lL]\b)|function\s+loadMetadata\s*\(|\$metadata\s*->|MetadataBuilder|scalarNode\s*\(|resolve_target_|buildPersistence\s*\(|addResolveTarget|prependExtensionConfig\s*\(|\binterface\s+\w|\babstract\s+class\b|\bimplements\b|\btrait\s+\w|\benum\s+\w+\s*:/i,
    "codePieces": function(code, work, warn, declared) {
        return Doctrine2StaticPieces(code, work, warn, declared);
    },
    "stylesheets": {
        "annotations": "gfs://Scripts/Doctrine2/doctrine2AnnotationsToClasses.xslt",
        "xml": "gfs://Scripts/Doctrine2/doctrine2XmlToClasses.xslt",
        "yaml": "gfs://Scripts/Doctrine2/doctrine2YamlToClasses.xslt",
        "project": "gfs://Scripts/Doctrine2/doctrine2ClassesToMaroka.xslt"
    }
};

// File-scanner function: the directory (a variant holding its path).
function Doctrine2ScanFiles(directory) {
    return ImportScanMappedClasses(directory, Doctrine2Mapping);
}

// Import function: the project script object and the array of files the scan found.
function Doctrine2ImportProject(project, files) {
    ImportMappedProject(project, files, Doctrine2Mapping);
}
