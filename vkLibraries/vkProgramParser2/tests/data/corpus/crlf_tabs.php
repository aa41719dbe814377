<?php

class CrLf
{
	public $a = 1;

	/**
	 * @Column(type="string")
	 */
	public function f() {}
}
