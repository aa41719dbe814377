<?php
namespace App;

use Lib\{First, Second as Two};
use function Lib\helper;
use const Lib\LIMIT;

trait Greets
{
    public static $greeting = 'hi', $count;

    abstract protected function name(): string;

    public function greet(): string { return static::$greeting . $this->name(); }
}

final class Person
{
    use Greets, Other\Logs {
        Greets::greet insteadof Logs;
        Logs::greet as protected logGreet;
    }

    private const SECRET = 'x';
    public readonly string $first;
    protected static ?self $instance = null;

    protected function name(): string { return 'p'; }
}
