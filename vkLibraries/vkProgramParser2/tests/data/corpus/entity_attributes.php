<?php
declare(strict_types=1);

namespace App\Entity;

use App\Repository\OrderRepository;
use Doctrine\ORM\Mapping as ORM;

#[ORM\Entity(repositoryClass: OrderRepository::class)]
#[ORM\Table(name: 'orders')]
class Order
{
    #[ORM\Id]
    #[ORM\GeneratedValue]
    #[ORM\Column(
        type: 'integer',
        options: ['unsigned' => true]
    )]
    private readonly ?int $id;

    #[ORM\Column(type: 'string', length: 32, nullable: true, options: ['comment' => 'a ] in text'])]
    private ?string $reference = null;

    #[ORM\ManyToOne(targetEntity: Customer::class, inversedBy: 'orders'), ORM\JoinColumn(name: 'customer_id', nullable: false)]
    private Customer $customer;

    public function __construct(#[\SensitiveParameter] private string $secret = '')
    {
    }
}
