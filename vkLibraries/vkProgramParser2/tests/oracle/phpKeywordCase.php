<?php
// Writes each PHP file named on standard input again with its keywords, its scalar type names and
// its open tag in another letter case, which PHP reads the same: argv[1] is the folder written
// into (the Nth file as N.php, from 0; "--in-place" writes each file over itself), argv[2] the case
// ("upper": CLASS; "title": Class). Only
// tokens PHP's own tokenizer names are changed; names (a reserved word after "->", "::", "function",
// "const" or "case" is one), strings and comments stay as written.
[, $folder, $mode] = $argv;
$keywords = [T_OPEN_TAG, T_CLASS, T_INTERFACE, T_TRAIT, T_ENUM, T_ABSTRACT, T_FINAL, T_READONLY, T_PUBLIC,
    T_PROTECTED, T_PRIVATE, T_STATIC, T_VAR, T_CONST, T_FUNCTION, T_FN, T_EXTENDS, T_IMPLEMENTS, T_NAMESPACE,
    T_USE, T_AS, T_INSTEADOF, T_RETURN, T_NEW, T_ARRAY, T_CASE, T_DEFAULT, T_IF, T_ELSEIF, T_ELSE, T_FOREACH,
    T_FOR, T_WHILE, T_DO, T_SWITCH, T_TRY, T_CATCH, T_FINALLY, T_ECHO, T_REQUIRE, T_REQUIRE_ONCE, T_INCLUDE,
    T_DECLARE, T_INSTANCEOF, T_MATCH];
$scalars = ['int', 'float', 'bool', 'string', 'array', 'iterable', 'mixed', 'object', 'void', 'null', 'never',
    'true', 'false', 'self', 'parent', 'static', 'callable'];
$recase = function (string $word) use ($mode): string {
    return $mode === 'upper' ? strtoupper($word) : ucfirst(strtolower($word));
};
$index = 0;
while (($path = fgets(STDIN)) !== false) {
    $path = rtrim($path, "\n");
    if ($path === '') {
        continue;
    }
    $out = '';
    $tokens = PhpToken::tokenize(file_get_contents($path));
    $previous = null;
    foreach ($tokens as $token) {
        $text = $token->text;
        $after = $previous === null ? null : $previous->id;
        if (!$token->isIgnorable()) {
            $previous = $token;
        }
        if (in_array($after, [T_OBJECT_OPERATOR, T_NULLSAFE_OBJECT_OPERATOR, T_DOUBLE_COLON, T_FUNCTION, T_CONST,
            T_CASE], true)) {
            $out .= $text; // a name, or a switch's case value, left as written
            continue;
        }
        if ($token->id === T_OPEN_TAG) {
            $text = substr($text, 0, 2) . $recase(substr($text, 2, 3)) . substr($text, 5);
        } elseif (in_array($token->id, $keywords, true)) {
            $text = $recase($text);
        } elseif ($token->id === T_STRING && in_array(strtolower($text), $scalars, true)) {
            $text = $recase($text);
        }
        $out .= $text;
    }
    file_put_contents($folder === '--in-place' ? $path : "$folder/$index.php", $out);
    ++$index;
}
