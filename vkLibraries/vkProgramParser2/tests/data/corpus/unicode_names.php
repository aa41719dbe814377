<?php
namespace Čeština;

/** @Entity(name="Žluťoučký kůň") */
class Účet
{
    public $částka = 0;
    public function přičti(int $kolik): void { $this->částka += $kolik; }
}
