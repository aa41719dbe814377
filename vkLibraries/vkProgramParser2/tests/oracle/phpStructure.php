<?php
// Lists, per PHP file named on standard input, what PHP's own tokenizer sees: namespaces, use
// imports with their aliases, classes/interfaces/traits/enums with their extends and implements
// lists, and named functions and methods, in source order.

function significant(array $tokens, int $i, int $step = 1): int
{
    for ($i += $step; $i >= 0 && $i < count($tokens); $i += $step) {
        $t = $tokens[$i];
        if (is_array($t) && in_array($t[0], [T_WHITESPACE, T_COMMENT, T_DOC_COMMENT], true)) {
            continue;
        }
        return $i;
    }
    return -1;
}

function text($t): string
{
    return is_array($t) ? $t[1] : $t;
}

function isName($t): bool
{
    return is_array($t) && in_array($t[0], [T_STRING, T_NAME_QUALIFIED, T_NAME_FULLY_QUALIFIED, T_NAME_RELATIVE], true);
}

function structure(string $code): array
{
    $tokens = token_get_all($code);
    $lines = [];
    $depth = 0;
    $classBodies = [];
    $pendingClass = false;
    // Bodies of anonymous classes are part of an expression: nothing in them is listed.
    $opaqueFrom = 0;
    $pendingOpaque = false;
    $n = count($tokens);
    for ($i = 0; $i < $n; $i++) {
        $t = $tokens[$i];
        if ($t === '{' || (is_array($t) && in_array($t[0], [T_CURLY_OPEN, T_DOLLAR_OPEN_CURLY_BRACES], true))) {
            $depth++;
            if ($pendingClass && $t === '{') {
                $classBodies[] = $depth;
                $pendingClass = false;
            }
            if ($pendingOpaque && $t === '{') {
                $opaqueFrom = $depth;
                $pendingOpaque = false;
            }
            continue;
        }
        if ($t === '}') {
            if ($classBodies && end($classBodies) === $depth) {
                array_pop($classBodies);
            }
            if ($opaqueFrom === $depth) {
                $opaqueFrom = 0;
            }
            $depth--;
            continue;
        }
        if (!is_array($t) || $opaqueFrom) {
            continue;
        }
        if ($t[0] === T_CLASS && ($p = significant($tokens, $i, -1)) >= 0 && is_array($tokens[$p]) && $tokens[$p][0] === T_NEW) {
            $pendingOpaque = true;
            continue;
        }
        $prev = significant($tokens, $i, -1);
        $prevToken = $prev >= 0 ? $tokens[$prev] : null;
        switch ($t[0]) {
            case T_NAMESPACE:
                $j = significant($tokens, $i);
                if ($j >= 0 && isName($tokens[$j])) {
                    $lines[] = 'namespace ' . text($tokens[$j]);
                } elseif ($j >= 0 && $tokens[$j] === '{') {
                    $lines[] = 'namespace ';
                }
                break;
            case T_USE:
                if ($prevToken === ')' || ($classBodies && end($classBodies) === $depth)) {
                    break;
                }
                $j = significant($tokens, $i);
                if ($j >= 0 && is_array($tokens[$j]) && in_array($tokens[$j][0], [T_FUNCTION, T_CONST], true)) {
                    $j = significant($tokens, $j);
                }
                $prefix = '';
                while ($j >= 0 && $tokens[$j] !== ';') {
                    $name = text($tokens[$j]);
                    $k = significant($tokens, $j);
                    if ($k >= 0 && is_array($tokens[$k]) && $tokens[$k][0] === T_NS_SEPARATOR) {
                        // A group import: prefix\{...}
                        $prefix = $name . '\\';
                        $j = significant($tokens, significant($tokens, $k));
                        continue;
                    }
                    if ($name === '{' || $name === '}' || $name === ',') {
                        $j = significant($tokens, $j);
                        continue;
                    }
                    $alias = '';
                    if ($k >= 0 && is_array($tokens[$k]) && $tokens[$k][0] === T_AS) {
                        $a = significant($tokens, $k);
                        $alias = text($tokens[$a]);
                        $k = significant($tokens, $a);
                    }
                    $lines[] = 'use ' . ltrim($prefix . $name, '\\') . ' as ' . $alias;
                    $j = $k;
                }
                break;
            case T_CLASS:
            case T_INTERFACE:
            case T_TRAIT:
            case (defined('T_ENUM') ? T_ENUM : -1):
                if ($prevToken !== null && is_array($prevToken) && in_array($prevToken[0], [T_NEW, T_DOUBLE_COLON], true)) {
                    break;
                }
                $j = significant($tokens, $i);
                if ($j < 0 || !is_array($tokens[$j]) || $tokens[$j][0] !== T_STRING) {
                    break;
                }
                $kind = strtolower($t[1]);
                $name = $tokens[$j][1];
                $lists = ['extends' => [], 'implements' => []];
                $current = null;
                for ($k = significant($tokens, $j); $k >= 0 && $tokens[$k] !== '{' && $tokens[$k] !== ';'; $k = significant($tokens, $k)) {
                    $tk = $tokens[$k];
                    if (is_array($tk) && $tk[0] === T_EXTENDS) {
                        $current = 'extends';
                    } elseif (is_array($tk) && $tk[0] === T_IMPLEMENTS) {
                        $current = 'implements';
                    } elseif ($current !== null && isName($tk)) {
                        $lists[$current][] = text($tk);
                    }
                }
                $lines[] = "class $kind $name extends " . implode(',', $lists['extends']) . ' implements ' . implode(',', $lists['implements']);
                $pendingClass = true;
                break;
            case T_FUNCTION:
                if ($prevToken !== null && is_array($prevToken) && $prevToken[0] === T_USE) {
                    break;
                }
                $j = significant($tokens, $i);
                if ($j >= 0 && text($tokens[$j]) === '&') {
                    $j = significant($tokens, $j);
                }
                // Method names may be reserved words ("new", "list"), which have tokens of their own.
                if ($j >= 0 && is_array($tokens[$j]) && preg_match('/^[A-Za-z_\x80-\xff][A-Za-z0-9_\x80-\xff]*$/', $tokens[$j][1])) {
                    $lines[] = 'function ' . $tokens[$j][1];
                }
                break;
        }
    }
    return $lines;
}

while (($path = fgets(STDIN)) !== false) {
    $path = rtrim($path, "\r\n");
    if ($path === '') {
        continue;
    }
    echo "FILE $path\n";
    foreach (structure(file_get_contents($path)) as $line) {
        echo $line, "\n";
    }
}
