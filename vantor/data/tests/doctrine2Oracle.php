<?php
// What Doctrine ORM itself reads from a mapping: the metadata of every mapped class, built by the
// ORM's own driver for the form over an in-memory SQLite connection, dumped as JSON.
//
//   php doctrine2Oracle.php [--schema|--tolerant] [--resolve-config FILE]... [--resolve-implementers]
//                           [--entities FILE] [--stub-missing [--stub-properties]] [--mapping-files FILE]
//                           FORM PATH...
//       FORM: annotations, attributes, xml, yaml, php (Doctrine's PHP driver: mapping files that
//       receive $metadata, or return a closure taking it) or staticphp (Doctrine's StaticPHPDriver:
//       the classes' static loadMetadata methods); for xml, yaml and php the mapping folder, then
//       the classes' folders
// With --schema, the schema Doctrine's schema tool makes of that metadata: per table its columns,
// primary key, unique indexes, other indexes and foreign keys. With --tolerant, each class is read on its own and
// the dump is {"classes": ..., "refused": {class: Doctrine's message}}: a class that Doctrine
// cannot load or map does not stop the others (folders of real projects hold such classes).
// Doctrine's ResolveTargetEntityListener resolves association targets as an application configures
// it: --resolve-config gives a YAML configuration file whose doctrine: orm: resolve_target_entities
// it is given (as DoctrineBundle gives it); --resolve-implementers gives it, for each target that
// is no mapped entity, the one mapped entity that PHP finds extending or implementing it (of two where
// one extends the other, the parent). --entities names a file listing, one a line, the mapped
// superclasses an application makes entities at run time (as the resource bundles do), each with
// the table it gives one whose mapping names none ("CLASS TABLE"). --mapping-files names a file
// listing, one a line, each class with its mapping file ("CLASS PATH", as an application's
// configuration registers them one by one): the form's driver reads those, and every PATH is a
// classes' folder. --stub-missing gives each class that no folder declares an empty stand-in;
// --stub-properties lets Doctrine map a stand-in without the properties its mapping names (a mapped
// class whose source the folders lack).

require_once 'Doctrine/ORM/autoload.php';
require_once 'Doctrine/Common/Annotations/autoload.php';

use Doctrine\Common\Annotations\AnnotationReader;
use Doctrine\Common\EventManager;
use Doctrine\ORM\Event\LoadClassMetadataEventArgs;
use Doctrine\ORM\Events;
use Doctrine\ORM\Tools\ResolveTargetEntityListener;
use Symfony\Component\Yaml\Yaml;
use Doctrine\DBAL\DriverManager;
use Doctrine\ORM\Configuration;
use Doctrine\ORM\EntityManager;
use Doctrine\ORM\Mapping\ClassMetadataInfo;
use Doctrine\ORM\Mapping\Driver\AnnotationDriver;
use Doctrine\ORM\Mapping\Driver\AttributeDriver;
use Doctrine\ORM\Mapping\Driver\PHPDriver;
use Doctrine\ORM\Mapping\Driver\StaticPHPDriver;
use Doctrine\ORM\Mapping\Driver\XmlDriver;
use Doctrine\ORM\Mapping\Driver\YamlDriver;
use Doctrine\ORM\Tools\SchemaTool;
use Doctrine\Persistence\Mapping\Driver\FileLocator;
use Doctrine\Persistence\Mapping\Driver\MappingDriver;
use Doctrine\Persistence\Mapping\Driver\MappingDriverChain;
use Doctrine\Persistence\Mapping\RuntimeReflectionService;

$arguments = array_slice($argv, 1);
$schemaOnly = false;
$tolerant = false;
$resolveConfigs = [];
$resolveImplementers = false;
$entitiesFile = null;
$stubMissing = false;
$mappingFilesList = null;
$stubProperties = false;
while ($arguments && substr($arguments[0], 0, 2) === '--') {
    $option = array_shift($arguments);
    if ($option === '--schema') {
        $schemaOnly = true;
    } elseif ($option === '--tolerant') {
        $tolerant = true;
    } elseif ($option === '--resolve-config') {
        $resolveConfigs[] = array_shift($arguments);
    } elseif ($option === '--resolve-implementers') {
        $resolveImplementers = true;
    } elseif ($option === '--entities') {
        $entitiesFile = array_shift($arguments);
    } elseif ($option === '--mapping-files') {
        $mappingFilesList = array_shift($arguments);
    } elseif ($option === '--stub-properties') {
        $stubProperties = true;
    } elseif ($option === '--stub-missing') {
        $stubMissing = true;
    } else {
        fwrite(STDERR, "unknown option [$option]\n");
        exit(2);
    }
}
$form = $arguments[0] ?? '';
$paths = array_slice($arguments, 1);
// Mapping files name their folder first, then the classes' folders: PATH... for the drivers, all
// paths for the class loader.
$classPaths = $paths;
$fileForms = ['xml', 'yaml', 'php'];
if (in_array($form, $fileForms, true) && $mappingFilesList === null) {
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
// Last: a class of a package the folder does not carry, as an empty stand-in.
$stubbed = [];
spl_autoload_register(function ($class) use (&$stubMissing, &$stubbed) {
    if (!$stubMissing || !preg_match('/^(?:(.*)\\\\)?(\w+)$/', $class, $m)) {
        return;
    }
    $stubbed[$class] = true;
    $kind = substr($m[2], -9) === 'Interface' ? 'interface' : (substr($m[2], -5) === 'Trait' ? 'trait' : 'class');
    eval(($m[1] !== '' ? "namespace $m[1]; " : '') . "$kind $m[2] {}");
});
// A file that PHP cannot load (a test whose methods no longer fit Debian's Doctrine ends PHP
// at once) is tried in a child process first: its classes are left out, each named as refused.
// One child loads the files in order, telling each one it has loaded; a file it dies on is tried
// again alone in a child of its own, which decides, and a new child goes on after it.
$unloadable = [];
if ($tolerant && function_exists('pcntl_fork')) {
    $loads = function (array $files, bool $report) {
        $pipe = $report ? stream_socket_pair(STREAM_PF_UNIX, STREAM_SOCK_STREAM, STREAM_IPPROTO_IP) : null;
        $child = pcntl_fork();
        if ($child === 0) {
            ini_set('display_errors', '0');
            ini_set('log_errors', '0');
            foreach ($files as $index => $file) {
                try {
                    require_once $file;
                } catch (Throwable $e) {
                }
                if ($pipe) {
                    fwrite($pipe[1], "$index\n");
                }
            }
            exit(0);
        }
        $done = -1;
        if ($pipe) {
            fclose($pipe[1]);
            while (($line = fgets($pipe[0])) !== false) {
                $done = (int) $line;
            }
            fclose($pipe[0]);
        }
        pcntl_waitpid($child, $status);
        return [pcntl_wifexited($status) && pcntl_wexitstatus($status) === 0, $done];
    };
    $pending = array_values(array_unique(array_values($classFiles)));
    while ($pending) {
        [$loaded, $done] = $loads($pending, true);
        if ($done === count($pending) - 1) {
            if (!$loaded) {
                // The child died after the last file (at its exit): each file decides alone.
                foreach ($pending as $file) {
                    if (!$loads([$file], false)[0]) {
                        $unloadable[$file] = true;
                    }
                }
            }
            break;
        }
        $failed = $pending[$done + 1];
        if (!$loads([$failed], false)[0]) {
            $unloadable[$failed] = true;
        }
        $pending = array_slice($pending, $done + 2);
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
// The mapping files an application registers class by class.
$listedFiles = new class ($mappingFilesList === null ? [] : file($mappingFilesList)) implements FileLocator {
    private $files = [];

    public function __construct(array $lines)
    {
        foreach ($lines as $line) {
            $words = preg_split('/\s+/', trim($line), 2);
            if ($words[0] !== '') {
                $this->files[ltrim($words[0], '\\')] = $words[1];
            }
        }
    }

    public function findMappingFile(string $className)
    {
        if (!isset($this->files[$className])) {
            throw Doctrine\Persistence\Mapping\MappingException::mappingFileNotFound($className, 'the listed files');
        }
        return $this->files[$className];
    }

    public function getAllClassNames(string $globalBasename)
    {
        return array_keys($this->files);
    }

    public function fileExists(string $className)
    {
        return isset($this->files[$className]);
    }

    public function getPaths()
    {
        return [];
    }

    public function getFileExtension()
    {
        return null;
    }
};
switch ($mappingFilesList === null ? $form : "listed $form") {
    case 'listed xml':
        $driver = new XmlDriver($listedFiles);
        break;
    case 'listed yaml':
        $driver = new YamlDriver($listedFiles);
        break;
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
    case 'php':
        // A mapping file may return a closure that takes the metadata instead of using it.
        $driver = new class ($paths) extends PHPDriver {
            protected function loadMappingFile($file)
            {
                $metadata = $this->metadata;
                $result = include $file;
                if ($result instanceof Closure) {
                    $result($metadata);
                }
                return [$metadata->getName() => $metadata];
            }
        };
        break;
    case 'staticphp':
        $driver = new StaticPHPDriver($paths);
        break;
    default:
        fwrite(STDERR, "unknown form [$form]\n");
        exit(2);
}
// The default discriminator map reads every file of the folder: the ones PHP cannot load stay out.
if (method_exists($driver, 'addExcludePaths')) {
    $driver->addExcludePaths(array_keys($unloadable));
}
// Mapped superclasses made entities, as a resource bundle's metadata subscriber makes them.
$madeEntities = [];
foreach ($entitiesFile === null ? [] : file($entitiesFile) as $line) {
    $words = preg_split('/\s+/', trim($line));
    if ($words[0] !== '') {
        $madeEntities[$words[0]] = $words[1] ?? null;
    }
}
$madeEntity = new class ($madeEntities) {
    private $classes;

    public function __construct(array $classes)
    {
        $this->classes = $classes;
    }

    public function loadClassMetadata(LoadClassMetadataEventArgs $event)
    {
        $metadata = $event->getClassMetadata();
        if ($metadata->isMappedSuperclass && array_key_exists($metadata->name, $this->classes)) {
            $metadata->isMappedSuperclass = false;
            // The driver named the table by Doctrine's default, the short class name, unless the
            // mapping names one.
            $short = substr($metadata->name, (int) strrpos('\\' . $metadata->name, '\\'));
            if ($this->classes[$metadata->name] !== null && ($metadata->table['name'] ?? $short) === $short) {
                $metadata->setPrimaryTable(['name' => $this->classes[$metadata->name]]);
            }
        }
    }
};
$newManager = function (array $resolved) use ($driver, $madeEntity) {
    $config = new Configuration();
    $config->setMetadataDriverImpl($driver);
    $config->setProxyDir(sys_get_temp_dir());
    $config->setProxyNamespace('OracleProxies');
    $events = new EventManager();
    $events->addEventListener([Events::loadClassMetadata], $madeEntity);
    if ($resolved) {
        $listener = new ResolveTargetEntityListener();
        foreach ($resolved as $interface => $class) {
            $listener->addResolveTargetEntity($interface, $class, []);
        }
        $events->addEventSubscriber($listener);
    }
    $connection = DriverManager::getConnection(['driver' => 'pdo_sqlite', 'memory' => true]);
    return new EntityManager($connection, $config, $events);
};
$resolved = [];
foreach ($resolveConfigs as $file) {
    $configuration = Yaml::parseFile($file);
    foreach ($configuration['doctrine']['orm']['resolve_target_entities'] ?? [] as $interface => $class) {
        $resolved[ltrim($interface, '\\')] = ltrim($class, '\\');
    }
}
if ($resolveImplementers) {
    // Every class the folders declare that the driver maps as an entity, and the targets of their
    // associations that are none: the driver's own reading of each class (the metadata factory
    // refuses an association to an interface before any listener resolves it).
    $entities = [];
    $targets = [];
    foreach (array_keys($classFiles) as $class) {
        try {
            if (!class_exists($class) || $driver->isTransient($class)) {
                continue;
            }
            $metadata = new ClassMetadataInfo($class);
            $metadata->initializeReflection(new RuntimeReflectionService());
            $driver->loadMetadataForClass($class, $metadata);
        } catch (Throwable $e) {
            continue;
        }
        if ((!$metadata->isMappedSuperclass || array_key_exists($class, $madeEntities)) && !$metadata->isEmbeddedClass) {
            $entities[] = $class;
        }
        foreach ($metadata->associationMappings as $mapping) {
            $targets[ltrim($mapping['targetEntity'], '\\')] = true;
        }
    }
    foreach (array_keys($targets) as $target) {
        if (isset($resolved[$target]) || in_array($target, $entities, true)
            || !(interface_exists($target) || class_exists($target))) {
            continue;
        }
        $candidates = array_values(array_filter($entities, function ($class) use ($target) {
            return is_subclass_of($class, $target);
        }));
        $topmost = array_values(array_filter($candidates, function ($class) use ($candidates) {
            foreach ($candidates as $other) {
                if ($other !== $class && is_subclass_of($class, $other)) {
                    return false;
                }
            }
            return true;
        }));
        if (count($topmost) === 1) {
            $resolved[$target] = $topmost[0];
        }
    }
}
$manager = $newManager($resolved);
// A stand-in has none of the properties its mapping names: Doctrine reads the mapping without them.
if ($stubProperties) {
    $manager->getMetadataFactory()->setReflectionService(new class ($stubbed) extends RuntimeReflectionService {
        private $stubbed;

        public function __construct(array &$stubbed)
        {
            parent::__construct();
            $this->stubbed = &$stubbed;
        }

        public function getAccessibleProperty(string $class, string $property)
        {
            if (isset($this->stubbed[$class]) && !property_exists($class, $property)) {
                return null;
            }
            return parent::getAccessibleProperty($class, $property);
        }
    });
}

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
    $all = $manager->getMetadataFactory()->getAllMetadata();
    $schema = (new SchemaTool($manager))->getSchemaFromMetadata($all);
    // SQLite has no sequences: a key a sequence gives is read as the database's own generated key.
    $sequenced = [];
    foreach ($all as $metadata) {
        if ($metadata->isIdGeneratorSequence() && !$metadata->isMappedSuperclass && !$metadata->isEmbeddedClass) {
            foreach ($metadata->getIdentifierColumnNames() as $column) {
                $sequenced[(isset($metadata->table['schema']) ? $metadata->table['schema'] . '__' : '')
                           . $metadata->getTableName() . ' ' . $column] = true;
            }
        }
    }
    // The names of a quoted column (a mapped name in backticks) as the platform quoted them in keys.
    $unquoted = static function (array $names): array {
        return array_map(static function ($name) {
            return $name !== '' && ($name[0] === '"' || $name[0] === '`') ? substr($name, 1, -1) : $name;
        }, $names);
    };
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
                'autoincrement' => $column->getAutoincrement() || isset($sequenced[$table->getName() . ' ' . $column->getName()]),
                'default' => $default === null ? null : (is_bool($default) ? ($default ? '1' : '0') : (string) $default),
            ];
        }
        $unique = [];
        $indexes = [];
        foreach ($table->getIndexes() as $index) {
            if ($index->isUnique() && !$index->isPrimary()) {
                $unique[] = $unquoted($index->getColumns());
            } elseif (!$index->isPrimary()) {
                $indexes[] = $unquoted($index->getColumns());
            }
        }
        sort($unique);
        sort($indexes);
        $foreignKeys = [];
        foreach ($table->getForeignKeys() as $key) {
            $foreignKeys[] = ['local' => $unquoted($key->getLocalColumns()), 'table' => $key->getForeignTableName(),
                              'foreign' => $unquoted($key->getForeignColumns())];
        }
        sort($foreignKeys);
        $tables[$table->getName()] = [
            'columns' => $columns, 'primaryKey' => $table->getPrimaryKey() ? $unquoted($table->getPrimaryKey()->getColumns()) : [],
            'unique' => $unique, 'indexes' => $indexes, 'foreignKeys' => $foreignKeys,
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
    if (in_array($form, $fileForms, true)) {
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
            // A version field's default is its mapping's own (setVersionMapping), under any option.
            'default' => isset($mapping['options']['default']) ? $defaultText($mapping['options']['default'])
                : (isset($mapping['default']) ? $defaultText($mapping['default']) : null),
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
            // A join table's schema stands before its name, as the schema tool names the table.
            'joinTable' => isset($mapping['joinTable']['name']) ? [
                'name' => (isset($mapping['joinTable']['schema']) ? $mapping['joinTable']['schema'] . '.' : '')
                    . $mapping['joinTable']['name'],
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
        // The table's schema stands before its name, as the schema tool names the table (a schema
        // in backticks without them; the tolerant dump gives it apart).
        'table' => $metadata->isEmbeddedClass ? null
            : (!$tolerant && isset($metadata->table['schema'])
               ? ($metadata->table['schema'][0] === '`' ? trim($metadata->table['schema'], '`') : $metadata->table['schema']) . '.'
               : '') . $metadata->getTableName(),
        'embeddable' => $metadata->isEmbeddedClass, 'parent' => $metadata->parentClasses[0] ?? null,
        // A key the database gives (a custom or UUID generator's is the application's).
        'generator' => !in_array($metadata->generatorType, [ClassMetadataInfo::GENERATOR_TYPE_NONE,
                                                             ClassMetadataInfo::GENERATOR_TYPE_CUSTOM,
                                                             ClassMetadataInfo::GENERATOR_TYPE_UUID], true),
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
