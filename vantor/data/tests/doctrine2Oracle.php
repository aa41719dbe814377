<?php
// What Doctrine ORM itself reads from a mapping: the metadata of every mapped class, built by the
// ORM's own driver for the form over an in-memory SQLite connection, dumped as JSON.
//
//   php doctrine2Oracle.php [--schema|--tolerant] FORM PATH...
//       FORM: annotations, attributes, xml or yaml; for xml and yaml the mapping folder, then the
//       classes' folders
// With --schema, the schema Doctrine's schema tool makes of that metadata: per table its columns,
// primary key, unique indexes and foreign keys. With --tolerant, each class is read on its own and
// the dump is {"classes": ..., "refused": {class: Doctrine's message}}: a class that Doctrine
// cannot load or map does not stop the others (folders of real projects hold such classes).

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
use Doctrine\Persistence\Mapping\Driver\MappingDriver;
use Doctrine\Persistence\Mapping\Driver\MappingDriverChain;

$arguments = array_slice($argv, 1);
$schemaOnly = ($arguments[0] ?? '') === '--schema';
$tolerant = ($arguments[0] ?? '') === '--tolerant';
if ($schemaOnly || $tolerant) {
    array_shift($arguments);
}
$form = $arguments[0] ?? '';
$paths = array_slice($arguments, 1);
// Mapping files name their folder first, then the classes' folders: PATH... for the drivers, all
// paths for the class loader.
$classPaths = $paths;
if ($form === 'xml' || $form === 'yaml') {
    $paths = array_slice($paths, 0, 1);
}

// The project's classes load from their files, found by the namespace and the classes they
// declare (a file may declare several).
$classFiles = [];
$declared = [];
foreach ($classPaths as $index => $path) {
    $files = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($path, FilesystemIterator::SKIP_DOTS));
    foreach ($files as $file) {
        if ($file->getExtension() !== 'php') {
            continue;
        }
        $text = file_get_contents($file->getPathname());
        $namespace = preg_match('/^namespace\s+([^;{\s]+)\s*[;{]/m', $text, $m) ? $m[1] . '\\' : '';
        preg_match_all('/^\s*(?:(?:abstract|final|readonly)\s+)*(?:class|trait|interface|enum)\s+(\w+)/m', $text, $m);
        foreach ($m[1] as $class) {
            $classFiles[$namespace . $class] = $classFiles[$namespace . $class] ?? $file->getPathname();
            if ($index === 0) {
                $declared[] = $namespace . $class;
            }
        }
    }
}
// Test files of Doctrine's own suite declare their entities beside a test case whose base class
// the folder does not hold: an empty stand-in lets the file, and so its entities, load.
spl_autoload_register(function ($class) use (&$classFiles) {
    if (isset($classFiles[$class])) {
        require_once $classFiles[$class];
    } elseif (preg_match('/^(Doctrine\\\\Tests(?:\\\\\w+)*)\\\\(\w*Test(?:Case)?)$/', $class, $m)) {
        eval("namespace $m[1]; abstract class $m[2] {}");
    }
});
// A file that PHP cannot load (a test whose methods no longer fit Debian's Doctrine ends PHP
// at once) is tried in a child process first: its classes are left out, each named as refused.
$unloadable = [];
if ($tolerant && function_exists('pcntl_fork')) {
    foreach (array_unique(array_values($classFiles)) as $file) {
        $child = pcntl_fork();
        if ($child === 0) {
            ini_set('display_errors', '0');
            ini_set('log_errors', '0');
            try {
                require_once $file;
            } catch (Throwable $e) {
            }
            exit(0);
        }
        pcntl_waitpid($child, $status);
        if (!pcntl_wifexited($status) || pcntl_wexitstatus($status) !== 0) {
            $unloadable[$file] = true;
        }
    }
    foreach ($classFiles as $class => $file) {
        if (isset($unloadable[$file])) {
            unset($classFiles[$class]);
        }
    }
}

// Both names Doctrine's documentation gives XML and YAML mapping files.
$fileDrivers = function ($driverClass, array $extensions) use ($paths) {
    return new class ($driverClass, $extensions, $paths) implements MappingDriver {
        private $drivers = [];

        public function __construct($driverClass, array $extensions, array $paths)
        {
            foreach ($extensions as $extension) {
                $this->drivers[] = new $driverClass($paths, $extension);
            }
        }

        private function driverFor($className)
        {
            foreach ($this->drivers as $driver) {
                if (in_array($className, $driver->getAllClassNames(), true)) {
                    return $driver;
                }
            }
            return $this->drivers[0];
        }

        public function loadMetadataForClass($className, $metadata)
        {
            $this->driverFor($className)->loadMetadataForClass($className, $metadata);
        }

        public function getAllClassNames()
        {
            $names = [];
            foreach ($this->drivers as $driver) {
                $names = array_merge($names, $driver->getAllClassNames());
            }
            return array_values(array_unique($names));
        }

        public function isTransient($className)
        {
            return ! in_array($className, $this->getAllClassNames(), true);
        }
    };
};
switch ($form) {
    case 'annotations':
        $driver = new AnnotationDriver(new AnnotationReader(), $paths);
        break;
    case 'attributes':
        $driver = new AttributeDriver($paths);
        break;
    case 'xml':
        $driver = $fileDrivers(XmlDriver::class, ['.orm.xml', '.dcm.xml']);
        break;
    case 'yaml':
        $driver = $fileDrivers(YamlDriver::class, ['.orm.yml', '.dcm.yml']);
        break;
    default:
        fwrite(STDERR, "unknown form [$form]\n");
        exit(2);
}
// The default discriminator map reads every file of the folder: the ones PHP cannot load stay out.
if (method_exists($driver, 'addExcludePaths')) {
    $driver->addExcludePaths(array_keys($unloadable));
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
                     'nullable' => $column['nullable'] ?? true, 'unique' => $column['unique'] ?? false,
                     'onDelete' => isset($column['onDelete']) ? strtoupper($column['onDelete']) : null,
                     'columnDefinition' => $column['columnDefinition'] ?? null];
    }
    return $result;
};

// The forms write a default as a PHP value (an enum case among them) or as XML and YAML text:
// compared as text.
$defaultText = function ($value) {
    if (is_bool($value)) {
        return $value ? '1' : '0';
    }
    if ($value instanceof BackedEnum) {
        return (string) $value->value;
    }
    if ($value instanceof UnitEnum) {
        return $value->name;
    }
    return (string) $value;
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
$refused = [];
if ($tolerant) {
    // Every class the folder declares that the driver maps, each read on its own.
    $all = [];
    foreach ($declared as $class) {
        if (!isset($classFiles[$class])) {
            $refused[$class] = 'PHP cannot load the file that declares it';
            continue;
        }
        try {
            if (!class_exists($class) && !interface_exists($class) && !trait_exists($class) && !enum_exists($class)) {
                continue;
            }
            if ($driver->isTransient($class)) {
                continue;
            }
            $all[] = $factory->getMetadataFor($class);
        } catch (Throwable $e) {
            $refused[$class] = get_class($e) . ': ' . $e->getMessage();
        }
    }
    if ($form === 'xml' || $form === 'yaml') {
        foreach ($driver->getAllClassNames() as $class) {
            if (isset($refused[$class]) || in_array($class, $declared, true)) {
                continue;
            }
            try {
                $all[] = $factory->getMetadataFor($class);
            } catch (Throwable $e) {
                $refused[$class] = get_class($e) . ': ' . $e->getMessage();
            }
        }
    }
} else {
    $all = $factory->getAllMetadata();
}
for ($i = 0; $i < count($all); ++$i) {
    foreach ($all[$i]->embeddedClasses as $mapping) {
        try {
            $embeddable = $factory->getMetadataFor($mapping['class']);
            if (!in_array($embeddable, $all, true)) {
                $all[] = $embeddable;
            }
        } catch (Throwable $e) {
            $refused[$mapping['class']] = get_class($e) . ': ' . $e->getMessage();
        }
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
            'default' => isset($mapping['options']['default']) ? $defaultText($mapping['options']['default']) : null,
            'enumType' => $mapping['enumType'] ?? null,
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
    if ($tolerant) {
        // Real folders name schemas: the mapping's schema beside the table's name.
        $classes[$metadata->name]['schema'] = $metadata->isEmbeddedClass ? null : ($metadata->table['schema'] ?? null);
    }
}
ksort($classes);
ksort($refused);
echo json_encode($tolerant ? ['classes' => $classes, 'refused' => $refused] : $classes,
                 JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES), "\n";
