<?php
// What the oracle (laravelOracle.php) needs, beside Debian's Laravel 8, to run the migrations of an
// application written for a later Laravel on SQLite, and to read its classes without loading those
// that need packages Debian does not ship:
//   - Blueprint::build() runs its commands one at a time, so that several dropColumn() and
//     renameColumn() calls of one Blueprint each see the table the one before left, and foreign() on
//     an existing table and dropForeign() rebuild the table through Doctrine DBAL's table diff, as
//     Laravel 8 does for dropColumn() and change() and later versions for these too (Laravel 8 on
//     SQLite refuses dropForeign() and several drops or renames, and drops foreign() silently), and
//     change() keeps the table's primary key;
//   - Schema::table() on a table that a package's migration would have made, where the copy does not
//     hold it (laravel-mediable's media), first makes it of the columns that change names;
//   - Schema::hasIndex() (Laravel 11), Schema::withoutForeignKeyConstraints() (Laravel 9),
//     Schema::whenTableHasColumn() and whenTableDoesntHaveColumn() (Laravel 10);
//   - the stand-ins of an application's classes the corpus does not hold (akaunting's Database
//     trait), as their migrations call them;
//   - the facade aliases of an application's config/app.php (Schema, DB), a package's migration base
//     class as Laravel's own, and the helpers config(),
//     app(), rescue() and koel's rescue_if() (its app/Helpers.php is not in the corpus), config()
//     reading the project's config/*.php, else giving its default;
//   - data statements of migrations (DB::table(), the cache and the application's own classes,
//     other than its enums) do nothing, as on the empty database the migrations build: only the
//     schema counts.
namespace VantorOracle {

use Doctrine\DBAL\Schema\ForeignKeyConstraint;
use Illuminate\Database\Connection;
use Illuminate\Database\Schema\Grammars\Grammar;

class Blueprint extends \Illuminate\Database\Schema\Blueprint
{
    public function build(Connection $connection, Grammar $grammar)
    {
        $this->addImpliedCommands($grammar);
        foreach ($this->commands as $command) {
            if ($connection instanceof \Illuminate\Database\SQLiteConnection && !$this->creating()
                && in_array($command->name, ['foreign', 'dropForeign'], true)) {
                $this->rebuildForeignKeys($connection, $grammar, $command);
                continue;
            }
            $method = 'compile' . ucfirst($command->name);
            if (method_exists($grammar, $method) || $grammar::hasMacro($method)) {
                $primary = $command->name === 'change' ? $this->primaryKey($connection) : [];
                foreach ((array) $grammar->$method($this, $command, $connection) as $statement) {
                    $connection->statement($statement);
                }
                if ($primary && $primary !== $this->primaryKey($connection)) {
                    $this->restorePrimaryKey($connection, $grammar, $primary);
                }
            }
        }
    }

    private function primaryKey(Connection $connection)
    {
        if (!$connection instanceof \Illuminate\Database\SQLiteConnection) {
            return [];
        }
        $quoted = '"' . str_replace('"', '""', $connection->getTablePrefix() . $this->getTable()) . '"';
        $columns = array_filter($connection->select("PRAGMA table_info($quoted)"), fn ($column) => $column->pk > 0);
        usort($columns, fn ($a, $b) => $a->pk <=> $b->pk);
        return array_map(fn ($column) => $column->name, $columns);
    }

    // change() keeps the table's primary key, as later Laravel versions rebuild the table; Laravel 8
    // through DBAL loses that of an auto-increment column made a string.
    private function restorePrimaryKey(Connection $connection, Grammar $grammar, array $primary)
    {
        $schema = $connection->getDoctrineSchemaManager();
        $diff = $grammar->getDoctrineTableDiff($this, $schema);
        $diff->addedIndexes[] = new \Doctrine\DBAL\Schema\Index('primary', $primary, true, true);
        foreach ($schema->getDatabasePlatform()->getAlterTableSQL($diff) as $statement) {
            $connection->statement($statement);
        }
    }

    private function rebuildForeignKeys(Connection $connection, Grammar $grammar, $command)
    {
        $schema = $connection->getDoctrineSchemaManager();
        $diff = $grammar->getDoctrineTableDiff($this, $schema);
        if ($command->name === 'foreign') {
            $options = array_filter(['onDelete' => $command->onDelete, 'onUpdate' => $command->onUpdate]);
            $diff->addedForeignKeys[] = new ForeignKeyConstraint((array) $command->columns, $grammar->getTablePrefix() . $command->on,
                                                                 (array) $command->references, '', $options);
        } else {
            foreach ($diff->fromTable->getForeignKeys() as $name => $key) {
                $columns = $key->getLocalColumns();
                $laravelName = strtolower(str_replace(['-', '.'], '_', $this->getTable() . '_' . implode('_', $columns) . '_foreign'));
                if ($columns === (array) $command->columns || $laravelName === $command->index) {
                    $diff->removedForeignKeys[] = $name;
                }
            }
        }
        foreach ($schema->getDatabasePlatform()->getAlterTableSQL($diff) as $statement) {
            $connection->statement($statement);
        }
    }
}

class SchemaBuilder extends \Illuminate\Database\Schema\SQLiteBuilder
{
    // The tables a package's migration, which the copy does not hold, would have made (laravel-mediable's
    // media): made of the columns the first change names, so that it runs on them.
    public static $absent = [];

    public function table($table, \Closure $callback)
    {
        if ($this->connection->inertData && !$this->hasTable($table)) {
            $trial = new \Illuminate\Database\Schema\Blueprint($table, $callback);
            $named = [];
            foreach ($trial->getCommands() as $command) {
                $named = array_merge($named, (array) ($command->columns ?? []), (array) ($command->from ?? []));
            }
            $added = array_map(fn ($column) => $column->name, $trial->getColumns());
            $columns = array_values(array_unique(array_diff($named, $added))) ?: ['id'];
            $quote = fn ($name) => '"' . str_replace('"', '""', $name) . '"';
            $this->connection->statement('create table ' . $quote($this->connection->getTablePrefix() . $table)
                                         . ' (' . implode(', ', array_map($quote, $columns)) . ')');
            self::$absent[] = $table;
        }
        parent::table($table, $callback);
    }

    public function hasIndex($table, $index, $type = null)
    {
        $quoted = '"' . str_replace('"', '""', $this->connection->getTablePrefix() . $table) . '"';
        foreach ($this->connection->select("PRAGMA index_list($quoted)") as $row) {
            $name = '"' . str_replace('"', '""', $row->name) . '"';
            $columns = array_map(fn ($column) => $column->name, $this->connection->select("PRAGMA index_info($name)"));
            if ($row->name === $index || $columns === (array) $index) {
                return $type === null || ($type === 'unique') === (bool) $row->unique;
            }
        }
        return false;
    }

    public function whenTableHasColumn(string $table, string $column, \Closure $callback)
    {
        if ($this->hasColumn($table, $column)) {
            $this->table($table, fn ($blueprint) => $callback($blueprint));
        }
    }

    public function whenTableDoesntHaveColumn(string $table, string $column, \Closure $callback)
    {
        if (!$this->hasColumn($table, $column)) {
            $this->table($table, fn ($blueprint) => $callback($blueprint));
        }
    }

    public function withoutForeignKeyConstraints(\Closure $callback)
    {
        $this->disableForeignKeyConstraints();
        try {
            return $callback();
        } finally {
            $this->enableForeignKeyConstraints();
        }
    }
}

// The folder of the project's configuration files that config() reads.
class Config
{
    public static $folder = '';
}

// An object on which every call, property and item is itself: a data statement that does nothing.
class Inert implements \ArrayAccess, \IteratorAggregate, \Countable
{
    public function __call($name, $arguments)
    {
        return $this;
    }

    public static function __callStatic($name, $arguments)
    {
        return new Inert();
    }

    public function __get($name)
    {
        return $this;
    }

    public function __isset($name)
    {
        return false;
    }

    public function __toString(): string
    {
        return '';
    }

    public function offsetExists($offset): bool
    {
        return false;
    }

    public function offsetGet($offset): mixed
    {
        return $this;
    }

    public function offsetSet($offset, $value): void
    {
    }

    public function offsetUnset($offset): void
    {
    }

    public function getIterator(): \Iterator
    {
        return new \ArrayIterator([]);
    }

    public function count(): int
    {
        return 0;
    }
}

class SQLiteConnection extends \Illuminate\Database\SQLiteConnection
{
    public $inertData = false;

    public function getSchemaBuilder()
    {
        if (is_null($this->schemaGrammar)) {
            $this->useDefaultSchemaGrammar();
        }
        return new SchemaBuilder($this);
    }

    public function table($table, $as = null)
    {
        return $this->inertData ? new Inert() : parent::table($table, $as);
    }

    // koel's own database macro: drops the foreign key of the column where there is one.
    public function dropForeignKeyIfExists($table, $column)
    {
        $keys = $this->getDoctrineSchemaManager()->listTableForeignKeys($this->getTablePrefix() . $table);
        foreach ($keys as $key) {
            if ($key->getLocalColumns() === [$column]) {
                $this->getSchemaBuilder()->table($table, function ($blueprint) use ($column) {
                    $blueprint->dropForeign([$column]);
                });
            }
        }
    }
}

// The names a class file needs declared before it can be: its parent, interfaces and traits, as
// its namespace and imports resolve them.
function Needs(string $text): array
{
    $namespace = preg_match('/^\s*namespace\s+([\w\\\\]+)\s*;/m', $text, $found) ? $found[1] : '';
    $imports = [];
    preg_match_all('/^use\s+([\w\\\\]+)(?:\s+as\s+(\w+))?\s*;/m', $text, $uses, PREG_SET_ORDER);
    foreach ($uses as $use) {
        $imports[strtolower($use[2] ?? '' ?: substr(strrchr('\\' . $use[1], '\\'), 1))] = $use[1];
    }
    $resolve = function ($name) use ($namespace, $imports) {
        $name = trim($name);
        if ($name[0] === '\\') {
            return substr($name, 1);
        }
        $first = strtolower(explode('\\', $name)[0]);
        if (isset($imports[$first])) {
            return $imports[$first] . substr($name, strlen($first));
        }
        return ($namespace !== '' ? $namespace . '\\' : '') . $name;
    };
    $needs = [];
    if (preg_match('/^\s*(?:(?:abstract|final|readonly)\s+)*(?:class|enum|interface|trait)\s+\w+(?:\s*:\s*\w+)?\s*(?:extends\s+([\w\\\\,\s]+?))?\s*(?:implements\s+([\w\\\\,\s]+?))?\s*\{/m', $text, $head)) {
        foreach ([$head[1] ?? '', $head[2] ?? ''] as $list) {
            foreach (array_filter(array_map('trim', explode(',', $list))) as $name) {
                $needs[] = $resolve($name);
            }
        }
    }
    if (preg_match_all('/^\s+use\s+([\w\\\\,\s]+?)\s*[;{]/m', substr($text, strpos($text, '{') ?: 0), $traits)) {
        foreach ($traits[1] as $list) {
            foreach (array_filter(array_map('trim', explode(',', $list))) as $name) {
                $needs[] = $resolve($name);
            }
        }
    }
    return $needs;
}

// The application's own classes that its migrations use and the corpus does not hold, as their
// names and calls give them; true where one was declared.
function StandIn(string $class): bool
{
    if ($class === 'App\\Traits\\Database') {
        // Akaunting's: databaseDriverIs('sqlite') asks for the default connection's driver.
        eval('namespace App\\Traits; trait Database { public function databaseDriverIs(string $driver): bool '
             . '{ return \\Illuminate\\Support\\Facades\\DB::connection()->getDriverName() === $driver; } }');
        return true;
    }
    return false;
}

function Declared(string $name): bool
{
    return class_exists($name) || interface_exists($name) || trait_exists($name) || enum_exists($name);
}

}

namespace {

// The facade aliases; a migration base class of a package Debian does not ship (laravel/ai's
// AiMigration) is taken as Laravel's Migration.
spl_autoload_register(function ($class) {
    if (in_array($class, ['Schema', 'DB'], true)) {
        class_alias('Illuminate\\Support\\Facades\\' . $class, $class);
    } elseif (preg_match('/\\\\\w*Migration$/', $class) && strncmp($class, 'Illuminate\\', 11) !== 0) {
        class_alias(Illuminate\Database\Migrations\Migration::class, $class);
    }
});

// config('file.a.b') reads the project's config/file.php (in VantorOracle\Config::$folder), as
// Laravel's repository does; a file or key the project does not hold gives the default.
if (!function_exists('config')) {
    function config($key = null, $default = null)
    {
        static $files = [];
        $parts = explode('.', (string) $key);
        $file = array_shift($parts);
        if (!array_key_exists($file, $files)) {
            $path = VantorOracle\Config::$folder . '/' . $file . '.php';
            $files[$file] = VantorOracle\Config::$folder !== '' && preg_match('/^\w+$/', $file) && is_file($path) ? require $path : null;
        }
        $value = $files[$file];
        if ($value === null) {
            return value($default);
        }
        foreach ($parts as $part) {
            if (!is_array($value) || !array_key_exists($part, $value)) {
                return value($default);
            }
            $value = $value[$part];
        }
        return $value;
    }
}
if (!function_exists('app')) {
    function app($abstract = null, array $parameters = [])
    {
        $container = Illuminate\Container\Container::getInstance();
        return $abstract === null ? $container : $container->make($abstract, $parameters);
    }
}
if (!function_exists('rescue')) {
    function rescue(callable $callback, $rescue = null, $report = true)
    {
        try {
            return $callback();
        } catch (Throwable $error) {
            return value($rescue, $error);
        }
    }
}
if (!function_exists('rescue_if')) {
    function rescue_if($condition, callable $callback, $rescue = null)
    {
        return value($condition) ? rescue($callback, $rescue) : null;
    }
}

}
