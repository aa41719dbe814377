<?php

namespace App\Entity;

/**
 * @Entity
 * @Table(name="categories")
 */
class CategoryDefault
{
    /** @Id @Column(type="integer") @GeneratedValue */
    private $id;

    /** @Column(type="string", length=64, options={"default"="none"}) */
    private $title;
}
