<?php
// What Doctrine ORM itself reads from a mapping: the metadata of every mapped class, built by the
// ORM's own driver for the form over an in-memory SQLite connection, dumped as JSON.
//
//   php doctrine2Oracle.php [--schema] FORM PATH...   FORM: annotations, attributes, xml or yaml; for
//                                                     xml and yaml the mapping folder, then the
//                                                     classes' folder
// With --schema, the schema Doctrine's schema tool makes of that metadata: per table its columns,
// primary key, unique indexes and foreign keys.

require_once 'Doctrine/ORM/autoload.php';
require_once 'Doctrine/Common/Annotations/autoload.php';

use Doctrine\Common\Annotations\AnnotationReader;
use Doctrine\DBAL\DriverManager;
use Doctrine\ORM\Configuration;
use Doctrine\ORM\EntityManager;
use Doctrine\ORM\Mapping\ClassMetadataInfo;
use Doctrine\ORM\Mapping\Driver\AnnotationDriver;
use Doctrine\ORM\Mapping\Driver\AttributeDriver;
use Doctrine\ORM\Mapping\Driver\XmlDriver;
use Doctrine\ORM\Mapping\Driver\YamlDriver;
use Doctrine\ORM\Tools\SchemaTool;

$arguments = array_slice($argv, 1);
$schemaOnly = ($arguments[0] ?? '') === '--schema';
if ($schemaOnly) {
    array_shift($arguments);
}
$form = $arguments[0] ?? '';
$paths = array_slice($arguments, 1);
// Mapping files name their folder first, then the classes' folder: PATH... for the drivers, all
// paths for the class loader.
$classPaths = $paths;
if ($form === 'xml' || $form === 'yaml') {
    $paths = array_slice($paths, 0, 1);
}

// The project's classes load from their files, found by the namespace and class they declare.
$classFiles = [];
foreach ($classPaths as $path) {
    $files = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($path, FilesystemIterator::SKIP_DOTS));
    foreach ($files as $file) {
        if ($file->getExtension() !== 'php') {
            continue;
        }
        $text = file_get_contents($file->getPathname());
        $namespace = preg_match('/^namespace\s+([^;]+);/m', $text, $m) ? $m[1] . '\\' : '';
        if (preg_match('/^(?:abstract\s+|final\s+)?(?:class|trait|interface|enum)\s+(\w+)/m', $text, $m)) {
            $classFiles[$namespace . $m[1]] = $file->getPathname();
        }
    }
}
spl_autoload_register(function ($class) use ($classFiles) {
    if (isset($classFiles[$class])) {
        require_once $classFiles[$class];
    }
});
switch ($form) {
    case 'annotations':
        $driver = new AnnotationDriver(new AnnotationReader(), $paths);
        break;
    case 'attributes':
        $driver = new AttributeDriver($paths);
        break;
    case 'xml':
        $driver = new XmlDriver($paths, '.orm.xml');
        break;
    case 'yaml':
        $driver = new YamlDriver($paths, '.orm.yml');
        break;
    default:
        fwrite(STDERR, "unknown form [$form]\n");
        exit(2);
}
$config = new Configuration();
$config->setMetadataDriverImpl($driver);
$config->setProxyDir(sys_get_temp_dir());
$config->setProxyNamespace('OracleProxies');
$connection = DriverManager::getConnection(['driver' => 'pdo_sqlite', 'memory' => true]);
$manager = new EntityManager($connection, $config);

$associationTypes = [
    ClassMetadataInfo::ONE_TO_ONE => 'OneToOne', ClassMetadataInfo::MANY_TO_ONE => 'ManyToOne',
    ClassMetadataInfo::ONE_TO_MANY => 'OneToMany', ClassMetadataInfo::MANY_TO_MANY => 'ManyToMany',
];
$inheritanceTypes = [
    ClassMetadataInfo::INHERITANCE_TYPE_NONE => null, ClassMetadataInfo::INHERITANCE_TYPE_SINGLE_TABLE => 'SINGLE_TABLE',
    ClassMetadataInfo::INHERITANCE_TYPE_JOINED => 'JOINED', ClassMetadataInfo::INHERITANCE_TYPE_TABLE_PER_CLASS => 'TABLE_PER_CLASS',
];
$joinColumns = function (array $columns) {
    $result = [];
    foreach ($columns as $column) {
        $result[] = ['name' => $column['name'], 'referencedColumnName' => $column['referencedColumnName'],
                     'nullable' => $column['nullable'] ?? true];
    }
    return $result;
};

if ($schemaOnly) {
    $schema = (new SchemaTool($manager))->getSchemaFromMetadata($manager->getMetadataFactory()->getAllMetadata());
    $tables = [];
    foreach ($schema->getTables() as $table) {
        $columns = [];
        foreach ($table->getColumns() as $column) {
            $default = $column->getDefault();
            $columns[$column->getName()] = [
                'type' => $column->getType()->getName(), 'length' => $column->getLength(),
                'precision' => $column->getType()->getName() === 'decimal' ? $column->getPrecision() : null,
                'scale' => $column->getType()->getName() === 'decimal' ? $column->getScale() : null,
                'notnull' => $column->getNotnull(), 'unsigned' => $column->getUnsigned(),
                'autoincrement' => $column->getAutoincrement(),
                'default' => $default === null ? null : (is_bool($default) ? ($default ? '1' : '0') : (string) $default),
            ];
        }
        $unique = [];
        foreach ($table->getIndexes() as $index) {
            if ($index->isUnique() && !$index->isPrimary()) {
                $unique[] = $index->getColumns();
            }
        }
        sort($unique);
        $foreignKeys = [];
        foreach ($table->getForeignKeys() as $key) {
            $foreignKeys[] = ['local' => $key->getLocalColumns(), 'table' => $key->getForeignTableName(),
                              'foreign' => $key->getForeignColumns()];
        }
        sort($foreignKeys);
        $tables[$table->getName()] = [
            'columns' => $columns, 'primaryKey' => $table->getPrimaryKey() ? $table->getPrimaryKey()->getColumns() : [],
            'unique' => $unique, 'foreignKeys' => $foreignKeys,
        ];
    }
    ksort($tables);
    echo json_encode($tables, JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES), "\n";
    exit(0);
}

// Embeddables are not listed by the factory: they come with the classes that embed them.
$factory = $manager->getMetadataFactory();
$all = $factory->getAllMetadata();
foreach ($all as $metadata) {
    foreach ($metadata->embeddedClasses as $mapping) {
        $all[] = $factory->getMetadataFor($mapping['class']);
    }
}
$classes = [];
foreach ($all as $metadata) {
    if ($metadata->isMappedSuperclass) {
        continue;
    }
    $fields = [];
    foreach ($metadata->fieldMappings as $name => $mapping) {
        if (isset($mapping['declaredField'])) {
            continue; // a column of an embedded object: the embeddable's own field
        }
        if (isset($mapping['inherited']) || isset($mapping['declared']) && $mapping['declared'] !== $metadata->name
            && !isset($mapping['originalClass'])) {
            // Inherited fields belong to the class that declares them, unless they come from a
            // mapped superclass (declared there, but stored in this class's table).
            if (!$metadata->getReflectionClass()->getParentClass()
                || !$manager->getMetadataFactory()->getMetadataFor($mapping['declared'] ?? $mapping['inherited'])->isMappedSuperclass) {
                continue;
            }
        }
        $fields[$name] = [
            'column' => $mapping['columnName'], 'type' => $mapping['type'], 'length' => $mapping['length'] ?? null,
            'precision' => $mapping['precision'] ?? null, 'scale' => $mapping['scale'] ?? null,
            'nullable' => $mapping['nullable'] ?? false, 'unique' => $mapping['unique'] ?? false,
            'id' => $mapping['id'] ?? false, 'unsigned' => $mapping['options']['unsigned'] ?? false,
            // The forms write a default as a PHP value or as XML and YAML text: compared as text.
            'default' => isset($mapping['options']['default']) ? (is_bool($mapping['options']['default'])
                ? ($mapping['options']['default'] ? '1' : '0') : (string) $mapping['options']['default']) : null,
        ];
    }
    $associations = [];
    foreach ($metadata->associationMappings as $name => $mapping) {
        if (isset($mapping['inherited'])) {
            continue;
        }
        $associations[$name] = [
            'type' => $associationTypes[$mapping['type']], 'target' => $mapping['targetEntity'],
            'owningSide' => $mapping['isOwningSide'], 'mappedBy' => $mapping['mappedBy'] ?? null,
            'inversedBy' => $mapping['inversedBy'] ?? null, 'id' => $mapping['id'] ?? false,
            'joinColumns' => $joinColumns($mapping['joinColumns'] ?? []),
            'joinTable' => isset($mapping['joinTable']['name']) ? [
                'name' => $mapping['joinTable']['name'],
                'joinColumns' => $joinColumns($mapping['joinTable']['joinColumns']),
                'inverseJoinColumns' => $joinColumns($mapping['joinTable']['inverseJoinColumns']),
            ] : null,
        ];
    }
    $embedded = [];
    foreach ($metadata->embeddedClasses as $name => $mapping) {
        if (!isset($mapping['inherited'])) {
            $embedded[$name] = $mapping['class'];
        }
    }
    $classes[$metadata->name] = [
        'table' => $metadata->isEmbeddedClass ? null : $metadata->getTableName(),
        'embeddable' => $metadata->isEmbeddedClass, 'parent' => $metadata->parentClasses[0] ?? null,
        'generator' => $metadata->generatorType != ClassMetadataInfo::GENERATOR_TYPE_NONE,
        'fields' => $fields, 'associations' => $associations, 'embedded' => $embedded,
        'inheritance' => $metadata->parentClasses ? null : $inheritanceTypes[$metadata->inheritanceType],
        'discriminatorColumn' => $metadata->discriminatorColumn['name'] ?? null,
        'discriminatorType' => $metadata->discriminatorColumn['type'] ?? null,
        'discriminatorLength' => $metadata->discriminatorColumn['length'] ?? null,
        'discriminatorValue' => $metadata->discriminatorValue,
        'discriminatorMap' => $metadata->parentClasses ? null : $metadata->discriminatorMap,
    ];
}
ksort($classes);
echo json_encode($classes, JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES), "\n";
