<?php
# hash comment with '
// slash comment with "
/* block comment with { and } */
/**/
/***/
/****************
 * banner
 ****************/
$a = "double {$b['}']} \" quote";
$c = 'single \' quote \\';
$d = "no ?> end here";
$e = ['#' => '//', "/*" => "*/"];
/**
 * An empty value (NULL) is returned; mail me at someone@example.com.
 * @return string|null
 * @see http://example.com/path?x=1
 */
function nothing() { return null; /*(NULL)*/ }
