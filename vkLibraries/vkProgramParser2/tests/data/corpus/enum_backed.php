<?php

namespace App\Enum;

enum Status: string implements HasLabel
{
    use LabelTrait;

    case Draft = 'draft';
    case Published = 'published';

    const DEFAULT = self::Draft;

    public function label(): string
    {
        return match ($this) {
            self::Draft => 'Draft',
            self::Published => 'Published',
        };
    }
}

enum Plain
{
    case A;
    case B;
}
