<?php
namespace Shapes;

interface Shape extends \JsonSerializable
{
    const SIDES = 0;
    public function area(): float;
    public static function create(array $options = []): static;
}

abstract class Polygon implements Shape, \Countable
{
    abstract public function sides(): int;

    public function count(): int
    {
        return $this->sides();
    }

    final public function &reference(?array &$data = null): ?array
    {
        return $data;
    }
}

class Square extends Polygon
{
    public function __construct(private float $side = 1.0) {}
    public function area(): float { return $this->side ** 2; }
    public function sides(): int { return 4; }
    public function jsonSerialize(): mixed { return ['side' => $this->side]; }
    public static function create(array $options = []): static { return new static($options['side'] ?? 1.0); }
}
