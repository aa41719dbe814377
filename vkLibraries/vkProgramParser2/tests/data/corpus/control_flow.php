<?php
function run(array $items, &$out = null)
{
    static $calls = 0;
    $calls++;
    foreach ($items as $key => $item) {
        if ($item === null) continue;
        elseif (is_array($item)) { run($item, $out); }
        else {
            switch ($key) {
                case 'a':
                case "b:c":
                    $out[] = $item;
                    break;
                default:
                    $out[$key] = $item;
            }
        }
    }
    for ($i = 0; $i < 3; $i++) echo $i;
    while (false);
    do {
        $calls--;
    } while ($calls > 10);
    try {
        throw new \RuntimeException("x");
    } catch (\LogicException | \RuntimeException $e) {
        return -1;
    } finally {
        $calls = 0;
    }
    $closure = function ($a) use (&$out) { return $a; };
    $arrow = fn($x) => $x * 2;
    if ($calls): echo 'alt'; endif;
    label:
    goto end;
    end:
    return $out;
}
