<?php
// What Laravel itself makes of a project's migrations and models, as JSON on standard output:
//   dumps:      per schema dump (database/schema/*.sql, run first), its failure or null;
//   migrations: per migration file of every database/migrations folder (vendor's packages too,
//               `package` true), in file-name order, the Blueprints its up() built, each with the
//               column definitions (getColumns()) and commands Laravel recorded;
//   tables:     the in-memory SQLite database after every up(): per table PRAGMA table_xinfo,
//               index_list with index_info, and foreign_key_list;
//   models:     per model class, getTable(), getKeyName(), getIncrementing(), getKeyType() and
//               every public method without parameters, declared in the project, that returns a
//               Relation;
//   unloaded:   per class of the project that extends another but cannot be loaded, what it needs
//               that is not declared (a package's parent or trait Debian does not ship);
//   absentPackageTables: the tables a package's migration the copy does not hold would have made,
//               made for the project's changes to them (laravelNewer.php).
// Usage: php laravelOracle.php PROJECT
require_once 'Illuminate/Database/autoload.php';
require_once 'Illuminate/Auth/autoload.php';
require_once 'Illuminate/Notifications/autoload.php';
require_once 'Doctrine/DBAL/autoload.php';
// Debian's php-laravel-framework ships Illuminate\Foundation without an autoloader of its own.
spl_autoload_register(function ($class) {
    $prefix = 'Illuminate\\Foundation\\';
    if (strncmp($class, $prefix, strlen($prefix)) === 0) {
        $path = '/usr/share/php/Illuminate/Foundation/' . str_replace('\\', '/', substr($class, strlen($prefix))) . '.php';
        if (is_file($path)) {
            require $path;
        }
    }
});

require_once __DIR__ . '/laravelNewer.php';

use Illuminate\Container\Container;
use Illuminate\Database\Capsule\Manager as Capsule;
use Illuminate\Database\Eloquent\Model;
use Illuminate\Database\Eloquent\Relations;
use Illuminate\Database\Schema\Blueprint;
use Illuminate\Support\Facades\Facade;

$project = realpath($argv[1] ?? '') ?: '';
if ($project === '' || !is_dir($project)) {
    fwrite(STDERR, "usage: php laravelOracle.php PROJECT\n");
    exit(2);
}

VantorOracle\Config::$folder = is_dir($project . '/config') ? $project . '/config' : '';
$container = Container::getInstance();
\Illuminate\Database\Connection::resolverFor('sqlite', function ($pdo, $database, $prefix, $config) {
    return new VantorOracle\SQLiteConnection($pdo, $database, $prefix, $config);
});
$capsule = new Capsule($container);
$capsule->addConnection(['driver' => 'sqlite', 'database' => ':memory:', 'prefix' => '']);
$capsule->setAsGlobal();
$capsule->bootEloquent();
$container->instance('db', $capsule->getDatabaseManager());
Facade::setFacadeApplication($container);
// A migration's cache calls (spatie/laravel-permission's forget()) touch no schema: they do nothing.
$container->instance('cache', new VantorOracle\Inert());

// Every Blueprint a Schema call makes, kept to read what Laravel recorded.
$blueprints = [];
$container->bind(Blueprint::class, function ($app, $parameters) use (&$blueprints) {
    $blueprint = new VantorOracle\Blueprint($parameters['table'], $parameters['callback'] ?? null, $parameters['prefix'] ?? '');
    $blueprints[] = $blueprint;
    return $blueprint;
});

function Plain($fluent)
{
    $values = [];
    foreach ($fluent->getAttributes() as $key => $value) {
        $values[$key] = $value instanceof \Illuminate\Database\Query\Expression ? ['expression' => (string) $value->getValue()] : $value;
    }
    return $values;
}

// The project's class files outside the skipped folders, migrations apart, in name order.
$sources = new RecursiveIteratorIterator(new RecursiveCallbackFilterIterator(
    new RecursiveDirectoryIterator($project, FilesystemIterator::SKIP_DOTS),
    function ($file) {
        $name = $file->getFilename();
        if ($file->isDir()) {
            return !in_array($name, ['vendor', 'var', 'cache', 'node_modules', 'migrations'], true) && $name[0] !== '.';
        }
        return substr($name, -4) === '.php' && substr($name, -10) !== '.blade.php';
    }));
$paths = [];
foreach ($sources as $file) {
    $paths[] = $file->getPathname();
}
sort($paths, SORT_STRING);
// Composer's class map: each class, interface, trait and enum by the name its file declares (App\
// in app/, a package's Wave\ in wave/src/). A class is loaded only where what it extends,
// implements and uses is declared (else PHP ends the run); while the migrations run, one of App\
// or of the map that cannot be loaded is inert, or the application's stand-in laravelNewer.php gives.
$classMap = [];
foreach ($paths as $path) {
    $text = file_get_contents($path);
    $namespace = preg_match('/^\s*namespace\s+([\w\\\\]+)\s*;/m', $text, $found) ? $found[1] . '\\' : '';
    preg_match_all('/^\s*(?:(?:abstract|final|readonly)\s+)*(?:class|interface|trait|enum)\s+(\w+)/m', $text, $declared);
    foreach ($declared[1] as $name) {
        $classMap[strtolower($namespace . $name)] = $path;
    }
}
$migrating = true;
spl_autoload_register(function ($class) use ($classMap, &$migrating) {
    $path = $classMap[strtolower($class)] ?? null;
    if ($path !== null && array_product(array_map('VantorOracle\\Declared', VantorOracle\Needs(file_get_contents($path))))) {
        require_once $path;
    } elseif ($migrating && ($path !== null || strncmp($class, 'App\\', 4) === 0) && !VantorOracle\StandIn($class)) {
        $at = strrpos($class, '\\');
        eval('namespace ' . substr($class, 0, $at) . '; class ' . substr($class, $at + 1) . ' extends \\VantorOracle\\Inert {}');
    }
});
$connection = $capsule->getConnection();
$connection->inertData = true;
$migrations = [];
// A schema dump (database/schema/*.sql, SQLite's form) runs first, as the migrator loads it into an
// empty database; the migrations its migrations table lists are not run again.
$ran = [];
$dumps = [];
foreach (glob($project . '/database/schema/*.sql') ?: [] as $dump) {
    $failure = null;
    try {
        $connection->getPdo()->exec(file_get_contents($dump));
        foreach ($connection->getPdo()->query('SELECT migration FROM migrations') as $row) {
            $ran[$row['migration']] = true;
        }
    } catch (Throwable $error) {
        $failure = get_class($error) . ': ' . $error->getMessage();
    }
    $dumps[] = ['file' => basename($dump), 'failure' => $failure];
}
// The migrations of every database/migrations folder, the packages' under vendor/ included, in the
// order of their file names across the folders, as the migrator runs them.
$files = [];
$walk = new RecursiveIteratorIterator(new RecursiveCallbackFilterIterator(
    new RecursiveDirectoryIterator($project, FilesystemIterator::SKIP_DOTS),
    function ($entry) {
        return $entry->getFilename()[0] !== '.' && $entry->getFilename() !== 'node_modules';
    }));
foreach ($walk as $entry) {
    if (preg_match('#/database/migrations/[^/]+\.php$#', $entry->getPathname())) {
        $files[] = $entry->getPathname();
    }
}
usort($files, function ($a, $b) {
    return strcmp(basename($a), basename($b)) ?: strcmp($a, $b);
});
foreach ($files as $file) {
    if (isset($ran[basename($file, '.php')])) {
        continue;
    }
    $before = get_declared_classes();
    $returned = require $file;
    $migration = is_object($returned) ? $returned : null;
    if ($migration === null) {
        foreach (array_diff(get_declared_classes(), $before) as $class) {
            if (is_subclass_of($class, \Illuminate\Database\Migrations\Migration::class)) {
                $migration = new $class();
            }
        }
    }
    // A migration that fails leaves the schema as it found it, and is named in the output.
    $blueprints = [];
    $failure = null;
    $connection->beginTransaction();
    try {
        $migration->up();
        $connection->commit();
    } catch (Throwable $error) {
        $connection->rollBack();
        $failure = get_class($error) . ': ' . $error->getMessage();
        $blueprints = [];
    }
    $built = [];
    foreach ($blueprints as $blueprint) {
        $commands = [];
        foreach ($blueprint->getCommands() as $command) {
            $commands[] = Plain($command);
        }
        $columns = [];
        foreach ($blueprint->getColumns() as $column) {
            $columns[] = Plain($column);
        }
        $built[] = ['table' => $blueprint->getTable(), 'columns' => $columns, 'commands' => $commands,
                    'temporary' => (bool) $blueprint->temporary];
    }
    $migrations[] = ['file' => basename($file), 'blueprints' => $built, 'failure' => $failure,
                     'package' => strpos(substr($file, strlen($project)), '/vendor/') === 0];
}
$migrating = false;
$connection->inertData = false;

$pdo = $connection->getPdo();
$tables = [];
foreach ($pdo->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name") as $row) {
    $name = $row['name'];
    $quoted = '"' . str_replace('"', '""', $name) . '"';
    // table_xinfo: table_info leaves out generated columns (storedAs, virtualAs).
    $columns = array_values(array_filter($pdo->query("PRAGMA table_xinfo($quoted)")->fetchAll(PDO::FETCH_ASSOC),
                                         fn ($column) => $column['hidden'] != 1));
    $indexes = [];
    foreach ($pdo->query("PRAGMA index_list($quoted)")->fetchAll(PDO::FETCH_ASSOC) as $index) {
        $indexName = '"' . str_replace('"', '""', $index['name']) . '"';
        $index['columns'] = array_column($pdo->query("PRAGMA index_info($indexName)")->fetchAll(PDO::FETCH_ASSOC), 'name');
        $indexes[] = $index;
    }
    $keys = $pdo->query("PRAGMA foreign_key_list($quoted)")->fetchAll(PDO::FETCH_ASSOC);
    $tables[$name] = ['columns' => $columns, 'indexes' => $indexes, 'foreignKeys' => $keys];
}

// The models among the project's classes.
$classes = [];
$unloaded = [];
foreach ($paths as $path) {
    $text = file_get_contents($path);
    // Only a class that extends another can be a model: no other is loaded.
    if (preg_match('/^\s*(?:abstract\s+|final\s+)*class\s+(\w+)\s+extends\b/m', $text, $class)) {
        $namespace = preg_match('/^\s*namespace\s+([\w\\\\]+)\s*;/m', $text, $found) ? $found[1] . '\\' : '';
        $missing = [];
        try {
            if (class_exists($namespace . $class[1])) {
                $classes[] = $namespace . $class[1];
            } else {
                $missing = array_values(array_filter(VantorOracle\Needs($text), fn ($name) => !VantorOracle\Declared($name)));
            }
        } catch (Throwable $error) {
            $missing = [get_class($error) . ': ' . $error->getMessage()];
        }
        // A class whose parents, interfaces or traits Debian's packages do not ship (a package's
        // model, a controller) is not loaded: named with what it lacks.
        if ($missing) {
            $unloaded[$namespace . $class[1]] = $missing;
        }
    }
}

function RelationOf(Relations\Relation $relation)
{
    $result = ['class' => get_class($relation), 'related' => get_class($relation->getRelated())];
    if ($relation instanceof Relations\MorphTo) {
        $result += ['foreignKey' => $relation->getForeignKeyName(), 'morphType' => $relation->getMorphType(),
                    'ownerKey' => $relation->getOwnerKeyName()];
    } elseif ($relation instanceof Relations\BelongsTo) {
        $result += ['foreignKey' => $relation->getForeignKeyName(), 'ownerKey' => $relation->getOwnerKeyName()];
    } elseif ($relation instanceof Relations\MorphOneOrMany) {
        $result += ['foreignKey' => $relation->getForeignKeyName(), 'localKey' => $relation->getLocalKeyName(),
                    'morphType' => $relation->getMorphType(), 'morphClass' => $relation->getMorphClass()];
    } elseif ($relation instanceof Relations\HasOneOrMany) {
        $result += ['foreignKey' => $relation->getForeignKeyName(), 'localKey' => $relation->getLocalKeyName()];
    } elseif ($relation instanceof Relations\BelongsToMany) {
        $result += ['table' => $relation->getTable(), 'foreignPivotKey' => $relation->getForeignPivotKeyName(),
                    'relatedPivotKey' => $relation->getRelatedPivotKeyName(),
                    'parentKey' => $relation->getParentKeyName(), 'relatedKey' => $relation->getRelatedKeyName(),
                    'pivotClass' => $relation->getPivotClass()];
        if ($relation instanceof Relations\MorphToMany) {
            $result += ['morphType' => $relation->getMorphType(), 'morphClass' => $relation->getMorphClass(),
                        'inverse' => (new ReflectionProperty($relation, 'inverse'))->getValue($relation)];
        }
    }
    return $result;
}

$models = [];
foreach ($classes as $class) {
    $reflection = new ReflectionClass($class);
    if (!$reflection->isSubclassOf(Model::class) || $reflection->isAbstract()) {
        continue;
    }
    $model = new $class();
    $relations = [];
    foreach ($reflection->getMethods(ReflectionMethod::IS_PUBLIC) as $method) {
        // Methods of the project's own sources: not of Laravel's bases and traits.
        if ($method->isStatic() || $method->getNumberOfParameters() > 0
            || strpos((string) $method->getFileName(), $project . '/') !== 0) {
            continue;
        }
        try {
            $value = $method->invoke($model);
        } catch (Throwable $error) {
            continue;
        }
        if ($value instanceof Relations\Relation) {
            $relations[$method->getName()] = RelationOf($value);
        }
    }
    ksort($relations);
    $models[$class] = ['file' => $reflection->getFileName(), 'table' => $model->getTable(),
                       'key' => $model->getKeyName(), 'incrementing' => $model->getIncrementing(),
                       'keyType' => $model->getKeyType(),
                       'relations' => $relations];
}
ksort($models);

echo json_encode(['dumps' => $dumps, 'migrations' => $migrations, 'tables' => $tables, 'models' => $models,
                  'unloaded' => $unloaded ?: new stdClass(), 'absentPackageTables' => VantorOracle\SchemaBuilder::$absent],
                 JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES), "\n";
