<?php
// Lists every column of a database with the DBAL type that Doctrine's schema manager gives it,
// one "table<TAB>column<TAB>type" line each. The connection comes from the environment:
// VK_DBAL_DRIVER (pdo_sqlite, pdo_mysql, pdo_pgsql), VK_DBAL_PATH for SQLite, else
// VK_DBAL_HOST, VK_DBAL_PORT, VK_DBAL_DBNAME, VK_DBAL_USER and VK_DBAL_PASSWORD.
require 'Doctrine/DBAL/autoload.php';

use Doctrine\DBAL\DriverManager;

$driver = getenv('VK_DBAL_DRIVER');
$params = ['driver' => $driver];
if ($driver === 'pdo_sqlite') {
    $params['path'] = getenv('VK_DBAL_PATH');
} else {
    $params += ['host' => getenv('VK_DBAL_HOST'), 'port' => (int) getenv('VK_DBAL_PORT'),
                'dbname' => getenv('VK_DBAL_DBNAME'), 'user' => getenv('VK_DBAL_USER'),
                'password' => getenv('VK_DBAL_PASSWORD')];
}
$connection = DriverManager::getConnection($params);
$platform = $connection->getDatabasePlatform();
// As DBAL's documentation registers it.
$platform->registerDoctrineTypeMapping('enum', 'string');
$manager = $connection->createSchemaManager();
foreach ($manager->listTableNames() as $listed) {
    // PostgreSQL lists names that need quotes with them.
    $table = trim($listed, '`"');
    $quoted = $platform->quoteIdentifier($table);
    foreach ($manager->listTableColumns($quoted) as $column) {
        $type = \Doctrine\DBAL\Types\Type::getTypeRegistry()->lookupName($column->getType());
        echo $table, "\t", trim($column->getName(), '`"'), "\t", $type, "\n";
    }
}
