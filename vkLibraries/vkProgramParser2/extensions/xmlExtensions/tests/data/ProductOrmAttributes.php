<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

#[ORM\Entity(repositoryClass: "App\Repository\ProductRepository", readOnly: true)]
#[ORM\Table(name: "products", schema: "shop", options: ['comment' => 'Say "hi" to products', "charset" => "utf8"])]
class ProductOrm
{
    #[ORM\Id]
    #[ORM\GeneratedValue(strategy: "SEQUENCE")]
    #[ORM\Column(type: "integer", options: ["unsigned" => true])]
    private $id;

    #[ORM\Column(name: "product_name", type: "string", length: 255, nullable: false, unique: true)]
    private $name;

    #[ORM\ManyToOne(targetEntity: "Category", inversedBy: "products", fetch: "EAGER")]
    #[ORM\JoinColumn(name: "category_id", referencedColumnName: "id", onDelete: "CASCADE")]
    private $category;

    #[ORM\OneToMany(targetEntity: "Tag", mappedBy: "product")]
    private $tags;
}
