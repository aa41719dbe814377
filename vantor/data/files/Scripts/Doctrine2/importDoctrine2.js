// The Doctrine2 importer: finds the mapped classes of a project (doc-block annotations and PHP 8
// attributes of PHP sources, XML and YAML mapping files) and loads their model into the session. Needs Scripts/Common/importCommon.js.
//
// Every source becomes a "doctrine2-classes" piece (one stylesheet per form), the pieces are merged
// and one stylesheet writes the project document from them; intermediate files live only in a
// temporary folder.

var Doctrine2MappingNamespace = "Doctrine\\ORM\\Mapping";
var Doctrine2ClassAnnotations = ["Entity", "MappedSuperclass", "Embeddable"];
var Doctrine2Annotations = "Entity,MappedSuperclass,Embeddable,Table,Index,UniqueConstraint,Id,GeneratedValue,"
    + "SequenceGenerator,Column,ManyToOne,OneToOne,OneToMany,ManyToMany,JoinColumn,JoinColumns,JoinTable,"
    + "InverseJoinColumn,InheritanceType,DiscriminatorColumn,DiscriminatorMap,Embedded,OrderBy,Cache,"
    + "HasLifecycleCallbacks,ChangeTrackingPolicy,Version";
var Doctrine2Stylesheets = {
    "annotations": "gfs://Scripts/Doctrine2/doctrine2AnnotationsToClasses.xslt",
    "xml": "gfs://Scripts/Doctrine2/doctrine2XmlToClasses.xslt",
    "yaml": "gfs://Scripts/Doctrine2/doctrine2YamlToClasses.xslt",
    "project": "gfs://Scripts/Doctrine2/doctrine2ClassesToMaroka.xslt"
};

// The folder the last scan walked; the import names it in its messages.
var Doctrine2ScannedDirectory = "";

function Doctrine2IsPhp(path) {
    return /\.php$/i.test(path);
}

function Doctrine2IsXml(path) {
    return /\.(dcm|orm)\.xml$/i.test(path);
}

function Doctrine2IsYaml(path) {
    return /\.(dcm|orm)\.yml$/i.test(path);
}

// Whether a PHP file declares a mapped class. One detector per file: a detector keeps the aliases of
// the files it scanned, which would resolve names of a later file.
function Doctrine2DetectMapping(path) {
    var detector = new CProgramAnnotationsDetector();
    var searched = [];
    for (var i = 0; i < Doctrine2ClassAnnotations.length; ++i)
        searched.push(Doctrine2MappingNamespace + "\\" + Doctrine2ClassAnnotations[i]);
    detector.InsertSearchedAnnotations(searched.join(","));
    detector.RegisterDefaultNamespaceForAnnotations(Doctrine2MappingNamespace, Doctrine2Annotations);
    // The class annotations stand before the class: the scan may stop there, but never earlier
    // because of the file's length (licence headers).
    detector.InsertStopMarks("class");
    detector.SetMaximumScanLength(2147483647);
    return detector.ScanFile(path);
}

// File-scanner function: the directory (a variant holding its path).
function Doctrine2ScanFiles(directory) {
    var root = ImportPath(directory);
    Doctrine2ScannedDirectory = root;
    MessageCenter.ProgressSetMessage("operation", "Scanning Doctrine2 project [" + root + "]");
    var candidates = ImportScanProject(root, ["*.php", "*.dcm.xml", "*.orm.xml", "*.dcm.yml", "*.orm.yml"]);
    // Mapping files come first: a class they map takes their mapping. Their classes' parents are
    // declared in the PHP sources, which are then all read.
    var mappings = [], sources = [], others = [];
    for (var i = 0; i < candidates.length; ++i) {
        var path = candidates[i];
        if (!Doctrine2IsPhp(path))
            mappings.push(path);
        else if (Doctrine2DetectMapping(path))
            sources.push(path);
        else
            others.push(path);
    }
    var files = mappings.concat(sources);
    if (mappings.length > 0)
        files = files.concat(others);
    MessageCenter.Message("Doctrine2 mapping files found in [" + root + "]: " + files.length);
    return files;
}

// One PHP source to its piece: its own manipulator (a manipulator's tree grows with every parse).
function Doctrine2PhpToClasses(path, work, index) {
    var manipulator = new CPhpManipulator();
    manipulator.RegisterDefaultNamespaceForAnnotations(Doctrine2MappingNamespace, Doctrine2Annotations);
    manipulator.ParseSourceFile(path);
    manipulator.OptimizeAstTree();
    var ast = FileTools.ConcatPaths(work, "source-" + index + ".ast.xml");
    manipulator.SaveAstFile(ast);
    MessageCenter.ProgressSetMessage("status", "Transforming [" + path + "]");
    var piece = FileTools.ConcatPaths(work, "source-" + index + ".classes.xml");
    MLTools.XslTransformation(ast, Doctrine2Stylesheets.annotations, piece, { "file": path });
    return piece;
}

// Import function: the project script object and the array of files the scan found.
function Doctrine2ImportProject(project, files) {
    var root = Doctrine2ScannedDirectory.length > 0 ? Doctrine2ScannedDirectory
                                                     : ImportPath(project.GetProjectRootDirectory());
    MessageCenter.ProgressSetMessage("operation", "Importing Doctrine2 project [" + root + "]");
    if (files.length == 0)
        ImportNoMapping("Doctrine2", root, 0);

    var work = new CTemporaryDirectory("doctrine2");
    var workPath = work.GetDirectoryPath();
    var pieces = [];
    for (var i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        ImportStep("Reading [" + path + "]");
        if (Doctrine2IsPhp(path)) {
            pieces.push(Doctrine2PhpToClasses(path, workPath, i));
        } else if (Doctrine2IsXml(path)) {
            var piece = FileTools.ConcatPaths(workPath, "mapping-" + i + ".classes.xml");
            MLTools.XslTransformation(path, Doctrine2Stylesheets.xml, piece, { "file": path });
            pieces.push(piece);
        } else if (Doctrine2IsYaml(path)) {
            var yaml = FileTools.ConcatPaths(workPath, "mapping-" + i + ".yaml.xml");
            MLTools.ConvertYamlToXml(path, yaml);
            var yamlPiece = FileTools.ConcatPaths(workPath, "mapping-" + i + ".classes.xml");
            MLTools.XslTransformation(yaml, Doctrine2Stylesheets.yaml, yamlPiece, { "file": path });
            pieces.push(yamlPiece);
        }
    }

    ImportStep("Merging " + pieces.length + " Doctrine2 mappings");
    var merged = FileTools.ConcatPaths(workPath, "classes.xml");
    MLTools.XmlMergeFiles(pieces, merged);

    var parameters = ImportRootParameters(project, root);
    var problems = FileTools.ConcatPaths(workPath, "problems.xml");
    parameters.report = "problems";
    MLTools.XslTransformation(merged, Doctrine2Stylesheets.project, problems, parameters);
    var error = String(MLTools.XmlReadValue(problems, "string(/problems/error[1]/@text)"));
    if (error.length > 0 && error != "(NULL)")
        throw new Error(error);
    var warnings = Number(MLTools.XmlReadValue(problems, "count(/problems/warning)"));
    for (var w = 1; w <= warnings; ++w)
        MessageCenter.Message(String(MLTools.XmlReadValue(problems, "string(/problems/warning[" + w + "]/@text)")));

    var document = FileTools.ConcatPaths(workPath, "project.maroka");
    parameters.report = "";
    ImportStep("Writing the Doctrine2 model");
    MLTools.XslTransformation(merged, Doctrine2Stylesheets.project, document, parameters);
    if (Number(MLTools.XmlReadValue(document, "count(/maroka/module/entity)")) == 0)
        ImportNoMapping("Doctrine2", root, files.length);
    ImportLoadDocument(project, document);
    MessageCenter.Message("Doctrine2 project [" + root + "] imported");
}
