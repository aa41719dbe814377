<?php

namespace App\Entity;

use App\Repository\OrderRepository;
use Doctrine\ORM\Mapping as ORM;

#[ORM\Entity(repositoryClass: OrderRepository::class, readOnly: false)]
#[ORM\Table(name: 'orders', options: ['comment' => 'a ] in text'])]
class OrderAttributes
{
    #[ORM\Id]
    #[ORM\GeneratedValue(strategy: 'IDENTITY')]
    #[ORM\Column(
        type: 'integer',
        options: ['unsigned' => true]
    )]
    private readonly ?int $id;

    #[ORM\Column(name: 'ref', type: 'string', length: 32, nullable: true)]
    private ?string $reference = null;

    #[ORM\ManyToOne(targetEntity: CategoryDefault::class, inversedBy: 'orders'), ORM\JoinColumn(name: 'category_id', nullable: false)]
    private $category;
}
