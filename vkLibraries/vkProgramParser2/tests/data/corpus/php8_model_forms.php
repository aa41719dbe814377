<?php

declare(strict_types=1);

namespace App\Entity;

use App\Enum\Status;
use Doctrine\ORM\Mapping as ORM;
use Symfony\Component\Validator\Constraints as Assert;

#[ORM\Entity(repositoryClass: OrderRepository::class), ORM\HasLifecycleCallbacks]
#[ORM\Table(name: 'orders', options: new ORM\Options(comment: 'x'))]
#[ORM\Index(columns: ['status'], name: 'status_idx')]
final class Order extends AbstractEntity implements \Stringable, \Countable
{
    #[ORM\Column(type: 'string', enumType: Status::class)]
    public const DEFAULT_STATUS = Status::Draft;

    #[ORM\Id, ORM\GeneratedValue]
    #[ORM\Column(type: 'integer')]
    private ?int $id = null;

    #[ORM\Column(type: 'decimal', precision: 10, scale: 2)]
    private int|float $total = 0;

    #[ORM\ManyToOne(targetEntity: Customer::class, inversedBy: 'orders')]
    #[ORM\JoinColumn(nullable: false, onDelete: 'CASCADE')]
    private Customer&\Stringable $customer;

    public (Countable&\ArrayAccess)|null $lines = null;

    protected readonly \DateTimeImmutable $createdAt;

    readonly public string | /* legacy */ int $number;

    public static mixed $cache;

    public false|null $flag = null;

    public function __construct(
        #[ORM\Column(type: 'string', length: 20), Assert\NotBlank]
        private readonly string $reference,
        #[ORM\Column(enumType: Status::class)]
        protected Status $status = Status::Draft,
        public Clock $clock = new SystemClock(),
    ) {
        $this->createdAt = $this->clock?->now() ?? new \DateTimeImmutable();
    }

    #[ORM\PrePersist]
    public function touch(#[\SensitiveParameter] string $secret = ''): static
    {
        $label = match ($this->status) {
            Status::Draft, Status::Open => 'open',
            default => 'closed',
        };
        $format = sprintf(...);
        $this->number = $format(format: '%s-%d', values: $label);
        return $this;
    }

    public function customer(): (Customer&\Stringable)|null
    {
        return $this->customer?->isActive() ? $this->customer : null;
    }

    public function fail(): never
    {
        throw new \LogicException(static fn(): string => 'never');
    }

    public function count(): int
    {
        return \count($this->lines ?? []);
    }

    public function __toString(): string
    {
        return $this->reference;
    }
}

enum Priority: int implements HasLabel
{
    use LabelTrait;

    case Low = 1;
    #[Deprecated]
    case High = 2;

    const DEFAULT = self::Low;

    public static function fromLabel(string $label): self
    {
        return self::from(strlen(...)($label));
    }
}

enum Flag
{
    case On;
    case Off;
}

abstract readonly class Money
{
    public function __construct(public int $amount, public ?string $currency = null) {}

    abstract public function add(Money $other): static;
}
