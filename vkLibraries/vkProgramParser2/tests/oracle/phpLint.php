<?php
// Compiles each file named on standard input without running it, as "php -l" does, in one process
// (opcache's compiler, each file on its own), and prints "ok<TAB>path" or "bad<TAB>path". A fatal
// error that ends the process prints the "bad" line of the file being compiled; the files after it
// get no line.
$current = null;
register_shutdown_function(function () use (&$current) {
    $error = error_get_last();
    if ($current !== null && $error !== null &&
        ($error['type'] & (E_ERROR | E_PARSE | E_CORE_ERROR | E_COMPILE_ERROR | E_USER_ERROR)))
        echo "bad\t", $current, "\n";
});
while (($line = fgets(STDIN)) !== false) {
    $path = rtrim($line, "\n");
    if ($path === '')
        continue;
    $current = $path;
    try {
        $ok = @opcache_compile_file($path);
    } catch (Throwable $e) {
        $ok = false;
    }
    $current = null;
    echo $ok ? "ok" : "bad", "\t", $path, "\n";
}
