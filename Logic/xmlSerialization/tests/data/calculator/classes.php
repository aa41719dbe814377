<?php
// Each block prints the object that holds the reference and what PHP resolves Base to there.
namespace App\Model {
    class Base {}
    class User extends Base {}
    echo "\\App\\Model\\User ", Base::class, "\n";
}

namespace App {
    class Base {}
    echo "\\App\\Base ", Base::class, "\n";
}

namespace App\Alpha {
    class Base {}
    class Other extends Base {}
    echo "\\App\\Alpha\\Other ", Base::class, "\n";
}
