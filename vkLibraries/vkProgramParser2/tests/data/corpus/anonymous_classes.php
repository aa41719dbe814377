<?php
$logger = new class($prefix) extends Base implements Logger {
    public function log($m) { echo $m; }
};
$list = array_map(static function ($x) { return $x + 1; }, [1, 2, 3]);
return new class {
    public $x = 1;
};
