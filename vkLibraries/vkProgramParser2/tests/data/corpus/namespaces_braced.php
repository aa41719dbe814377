<?php
namespace First\Space {
    use Other\Thing;

    class Alpha extends Thing {}

    function helper($x) { return $x; }
}

namespace Second\Space {
    interface Beta extends \Countable, \ArrayAccess {}
}

namespace {
    $global = new First\Space\Alpha();
}
