// The import scripts' shared toolkit: value accessors over the reader of PHP statement text, class
// name resolution, file-name order and the XML element writer, as a table of cases; run by
// vantorDataScriptCheck after importCommon.js and scriptCases.js.
function CommonTestValues(text) {
    var value = ImportPhpValue(text);
    return [ImportPhpText(value, "?"), ImportPhpSource(value), ImportPhpList(value).join("|")].join(" / ");
}

// The UTF-8 bytes of a literal's text, in hexadecimal.
function CommonTestPhpBytes(text) {
    return ImportUtf8Bytes(ImportPhpValue(text).value).replace(/[\s\S]/g, function(c) {
        return (c.charCodeAt(0) < 16 ? "0" : "") + c.charCodeAt(0).toString(16);
    });
}

function CommonTestOptions(text) {
    var options = ImportPhpOptions(ImportPhpValue(text)), keys = [];
    for (var key in options)
        keys.push(key + ":" + options[key].kind);
    return keys.join(",");
}

var CommonTestFile = { "namespace": "App\\Models", "uses": [{ "alias": "", "namespace": "Illuminate\\Database\\Eloquent\\Model" },
                                                            { "alias": "Base", "namespace": "Vendor\\Lib\\BaseModel" }] };

function CommonTestResolve(name) {
    var quoted = /^'/.test(name);
    return ImportPhpResolve(CommonTestFile, name.replace(/'/g, ""), quoted);
}

function CommonTestElement(which) {
    switch (which) {
    case "flags":
        return ImportXmlElement("field", { "name": "a<b", "size": null, "default": "", "required": true, "unique": false,
                                           "many-owner": "false", "scale": undefined, "total": 8 });
    case "content":
        return ImportXmlElement("entity", { "name": "\\App\\User" }, ["<x/>", "", "<y/>"]);
    case "empty":
        return ImportXmlElement("index", { "name": "i" }, []) + ImportOrmAttributesXml(ImportMap());
    case "attributes":
        return ImportOrmAttributesXml({ "table": "o'k & \"q\"", "cast": "" });
    case "index":
        return ImportIndexXml("t_a_b_unique", ["a", "b"], true) + ImportIndexXml("t_c_index", ["c"], false);
    }
    return "";
}

function CommonTestStatements(text) {
    return ImportPhpStatements(text).map(function(s) {
        switch (s.kind) {
        case "if":
            return "if[" + s.branches.map(function(b) { return b.condition + ":" + b.body.replace(/^\s+|\s+$/g, ""); }).join("|") +
                   (s.otherwise !== null ? "|else:" + s.otherwise.replace(/^\s+|\s+$/g, "") : "") + "]";
        case "loop":
            return "loop(" + s.head + ")[" + s.body.replace(/^\s+|\s+$/g, "") + "]";
        case "try":
        case "block":
            return s.kind + "[" + s.body.replace(/^\s+|\s+$/g, "") + "]";
        case "switch":
            return "switch(" + s.subject + ")[" + s.cases.map(function(c) {
                return (c.value === null ? "default" : c.value) + ":" + c.body.replace(/^\s+|\s+$/g, "");
            }).join("|") + "]";
        default:
            return s.kind + (s.kind == "other" ? "" : "[" + s.text + "]");
        }
    }).join(" ");
}

// Walks into DEPTH statements nested by OPEN and closed by CLOSE ("}" where none is given), each
// taken by the walk's callbacks BRANCH and SWITCHCASE: whether the innermost statement is reached
// and the text ImportPhpStatements reads, in multiples of the walked text times DEPTH (each level
// read once or twice: about 1; the body of an if, or a switch's labels and cases, read within the
// text around it: 0; each level reading every level below it again made it grow with DEPTH).
function CommonTestNestedReads(depth, open, branch, switchCase, close) {
    var text = "", read = 0, reached = false;
    for (var i = 0; i < depth; ++i)
        text += open(i);
    text += "reached();\n";
    for (var j = 0; j < depth; ++j)
        text += close || "}\n";
    var parse = ImportPhpStatements;
    ImportPhpStatements = function(part, labelsOnly) {
        read += String(part).length;
        return parse(part, labelsOnly);
    };
    try {
        ImportPhpWalk(text, branch, function(statement) { reached = reached || statement == "reached()"; }, undefined, switchCase);
    } finally {
        ImportPhpStatements = parse;
    }
    return (reached ? "reached" : "not reached") + ", read " + Math.round(read / text.length / depth);
}

// Nested switches, each walked from its first case (each level read for its statements and for
// its labels).
function CommonTestNestedSwitchReads(depth) {
    return CommonTestNestedReads(depth, function(i) { return "switch ($x" + i + ") { case 1:\n"; },
                                 function() { return null; }, function() { return 0; });
}

// The same in the alternative syntax, each level up to its endswitch (each level reading the cases
// of every switch below it while looking for its end made it grow with the square of DEPTH).
function CommonTestNestedAlternativeSwitchReads(depth) {
    return CommonTestNestedReads(depth, function(i) { return "switch ($x" + i + "): case 1:\n"; },
                                 function() { return null; }, function() { return 0; }, "endswitch;\n");
}

// Nested ifs whose conditions are not decided, told of nowhere (each branch's jumps read for a
// message that is never given made it grow).
function CommonTestNestedIfReads(depth) {
    return CommonTestNestedReads(depth, function(i) { return "if ($this->c" + i + "()) {\n"; }, function(statement) {
        return ImportPhpBranch(statement, function() { return null; }, function() {});
    });
}

// DEPTH ifs nested in braces, or in the alternative syntax (ALTERNATIVE), around a statement, walked
// into their first branch: whether the statement is reached and the characters scanned, in
// multiples of the text (the same at any depth: reading each body's text again at every level made
// it grow with DEPTH).
function CommonTestNestedIfScans(depth, alternative) {
    var text = "";
    for (var i = 0; i < depth; ++i)
        text += alternative ? "if ($a" + i + "):\n" : "if ($a" + i + ") {\n";
    text += "Schema::create('t', function (Blueprint $table) { $table->id(); });\n";
    for (var j = 0; j < depth; ++j)
        text += alternative ? "endif;\n" : "}\n";
    var skip = ImportPhpSkip, scanned = 0, reached = false;
    ImportPhpSkip = function(part, at) {
        ++scanned;
        return skip(part, at);
    };
    try {
        ImportPhpWalk(text, function(statement) { return statement.branches[0].body; }, function(statement) {
            reached = reached || /^Schema::create\('t'/.test(statement);
        });
    } finally {
        ImportPhpSkip = skip;
    }
    return (reached ? "reached" : "not reached") + ", scanned " + Math.round(scanned / text.length);
}

// DEPTH loops or switches (KIND: foreach, while, switch, told switch, or foreach: ... endforeach)
// nested around a statement, each loop's body walked by the walk's loop callback a pass at a time
// as an importer's is (ImportPhpWalkBody), each switch from its first case (a told switch's not
// decided, its case's jumps read for the message, each body's once): whether the statement is reached and the
// characters scanned, in multiples of the text (the same at any depth: reading each body's text,
// or a switch's labels, again at every level made it grow with DEPTH).
function CommonTestNestedLoopScans(depth, kind) {
    var opens = {
        "foreach": function(i) { return "foreach ($a" + i + " as $x" + i + ") {\n"; },
        "while": function(i) { return "while ($a" + i + " > 0) {\n"; },
        "switch": function(i) { return "switch ($a" + i + ") { case 1:\n"; },
        "told switch": function(i) { return "switch ($a" + i + ") { case 1:\n"; },
        "endforeach": function(i) { return "foreach ($a" + i + " as $x" + i + "):\n"; }
    };
    var text = "";
    for (var i = 0; i < depth; ++i)
        text += opens[kind](i);
    text += "Schema::create('t', function (Blueprint $table) { $table->id(); });\n";
    for (var j = 0; j < depth; ++j)
        text += kind == "endforeach" ? "endforeach;\n" : "}\n";
    var skip = ImportPhpSkip, scanned = 0, reached = false;
    var branch = function(statement) { return statement.branches[0].body; };
    var visit = function(statement) { reached = reached || /^Schema::create\('t'/.test(statement); };
    // "told switch": each switch not decided, its message told with the jumps of its case.
    var choose = kind != "told switch" ? function() { return 0; } : function(statement) {
        return ImportPhpSwitchCase(statement, function() { return null; }, function(value, jumps) { ImportPhpJumpsTaken(jumps); });
    };
    var loop = function(statement) { return ImportPhpLoopPass(ImportPhpWalkBody(statement.body, branch, visit, loop, choose)); };
    ImportPhpSkip = function(part, at) {
        ++scanned;
        return skip(part, at);
    };
    try {
        ImportPhpWalk(text, branch, visit, loop, choose);
    } finally {
        ImportPhpSkip = skip;
    }
    return (reached ? "reached" : "not reached") + ", scanned " + Math.round(scanned / text.length);
}

// A literal list of COUNT rows read by ImportPhpValue: its items, and the text copied out of it
// for the expression engine, in multiples of the list's text (about 1: each item's own strings;
// each step matching the text left after it made it grow with the list).
function CommonTestListReads(count) {
    var text = "[";
    for (var i = 0; i < count; ++i)
        text += "\n    ['code' => 'c" + i + "', 'rank' => " + i + ", 'on' => true],";
    text += "\n]";
    var exec = RegExp.prototype.exec, test = RegExp.prototype.test, copied = 0;
    function counted(original) {
        return function(subject) {
            if (String(subject) !== text)
                copied += String(subject).length;
            return original.apply(this, arguments);
        };
    }
    RegExp.prototype.exec = counted(exec);
    RegExp.prototype.test = counted(test);
    var value;
    try {
        value = ImportPhpValue(text);
    } finally {
        RegExp.prototype.exec = exec;
        RegExp.prototype.test = test;
    }
    var last = value.items[count - 1].value.items;
    return value.kind + " of " + value.items.length + ", last " + ImportPhpText(last[0].value, "?") + " " +
           ImportPhpText(last[1].value, "?") + ", copied " + Math.round(copied / text.length);
}

// Two statements with a run of blanks inside (BLANKS in the first, a tenth in the second, a break
// whose operand is no number), read for their kinds and the jump's levels, and whether that took
// less than a second (a pattern of blanks at the end tried every blank of a run: the square of its
// length for the statement, the cube for the jump's operand; 100,000 blanks took 8 s).
function CommonTestBlankRuns(blanks) {
    var run = Array(blanks + 1).join(" "), started = new Date().getTime();
    var statements = ImportPhpStatements("f(" + run + "x);\nbreak $n" + run.substring(0, blanks / 10) + "x;");
    var jump = ImportPhpJumpStatement(statements[1].text);
    return statements.map(function(s) { return s.kind + " " + s.text.length; }).join(", ") + ", " + jump.word + " " +
           jump.levels + (new Date().getTime() - started < 1000 ? ", in time" : ", slow");
}

// The text a body of COUNT line comments makes the comment stripper and the statement reader search
// with indexOf, in multiples of the text (each comment's search for "?>" ran to the end of the text).
function CommonTestCommentSearches(count) {
    var lines = [];
    for (var i = 0; i < count; ++i)
        lines.push("    // comment " + i + "\n    $table->string('c" + i + "');");
    var text = "Schema::create('t', function (Blueprint $table) {\n" + lines.join("\n") + "\n});";
    var indexOf = String.prototype.indexOf, searched = 0;
    String.prototype.indexOf = function(needle, from) {
        var start = Math.max(0, Math.floor(from) || 0), found = indexOf.apply(this, arguments);
        searched += (found < 0 ? this.length : found + String(needle).length) - start;
        return found;
    };
    var statements;
    try {
        ImportPhpWithoutComments(text);
        statements = ImportPhpStatements(text);
    } finally {
        String.prototype.indexOf = indexOf;
    }
    return statements.length + " statement, searched " + Math.round(searched / text.length);
}

function CommonTestClosure(text) {
    var closure = ImportPhpClosure(text);
    return closure ? (closure.arrow ? "fn" : "function") + "(" + closure.parameters.join(",") + ") use(" + closure.uses.join(",") +
                     ") {" + closure.body.replace(/^\s+|\s+$/g, "") + "}" : "none";
}

function CommonTestClosures(text) {
    return ImportPhpClosures(text).map(function(c) { return c.parameters.join(",") + ":" + c.body.replace(/^\s+|\s+$/g, ""); }).join(" | ");
}

function CommonTestNamed(text) {
    var call = ImportPhpChain(text)[0];
    var ordered = ImportPhpPositional(call.arguments, ["table", "column", "indexName"]), texts = [];
    for (var i = 0; i < ordered.length; ++i)
        texts.push(ordered[i] === undefined ? "-" : ImportPhpText(ordered[i], "?"));
    return texts.join(",");
}

function CommonTestMembers(text) {
    return ImportPhpDeclaredMembers("a", text).map(function(m) { return m.name + "=" + m.text.replace(/\s+$/, " ").replace(/^ $/, ""); }).join(" | ");
}

// Declarations looked up in a file's text, names in any letter case; a name of 1,048,576 characters
// ("long"), longer than a pattern the engine compiles, is found as well as a short one; a comment's
// words declare nothing (a doc block's "Class Desk", "Function desk(", the line comment's Shelf).
var CommonTestLongName = new Array(262145).join("name");
var CommonTestDeclarations = "<?php\nclass PostTag {}\n/** */ final class  Post {\n  Public Function  Name ($a) {}\n" +
                             "  function nameTwo() {}\n}\ntrait " + CommonTestLongName + " { function " + CommonTestLongName + " () {} }\n// a class trait Shelf\n" +
                             "/**\n * Class Desk\n * Function desk(\n */\nclass Desk { function desk() {} }\n";
ImportSourceTexts["declarations.php"] = { "text": CommonTestDeclarations, "starts": [0], "cursor": 0 };
for (var at = CommonTestDeclarations.indexOf("\n"); at >= 0; at = CommonTestDeclarations.indexOf("\n", at + 1))
    ImportSourceTexts["declarations.php"].starts.push(at + 1);

function CommonTestClassLine(name) {
    return ImportPhpClassLine("declarations.php", name == "long" ? CommonTestLongName : name);
}

function CommonTestDeclaration(name) {
    var declared = ImportPhpDeclaration("declarations.php", name == "long" ? CommonTestLongName : name);
    return declared === null ? "none" : declared.replace(CommonTestLongName, "long");
}

var cases = [
    // Statements through their control flow: a statement after a braced block is one of its own.
    [CommonTestStatements, "if (a) { x(); } elseif (b) y(); else if (c) {} else { z(); } w(); return 5;",
     "if[a:x();|b:y();|c:|else:z();] expression[w()] return[5]"],
    [CommonTestStatements, "foreach ($a as $b) { c('}'); } // ;\n try { d(); } catch (E $e) { f(); } finally { g(); } { h(); }",
     "loop($a as $b)[c('}');] try[d();] block[h();]"],
    // declare over a block of each form; declare(...); alone stays an expression.
    [CommonTestStatements, "declare(strict_types=1);\ndeclare(ticks=1): a(); enddeclare; declare (ticks=1) { b(); } declare(ticks=1) c(); d();",
     "expression[declare(strict_types=1)] block[a();] block[b();] block[c();] expression[d()]"],
    // "?>" ends a statement as ";" does, the inline HTML after it up to "<?php" or "<?=" passed
    // over (its brackets and quotes too), also after a line comment, which "?>" ends; "?>" in a
    // string or a block comment is text.
    [CommonTestStatements, "foreach ($a as $b): ?><p>it's (</p><?php c($b) ?><?php endforeach ?><?PHP\nif (d) { ?><b>{</b><?= e() ?><?php }\n" +
     "f('?>'); /* ?> */ g() // h() ?><i><?php\nk()",
     "loop($a as $b)[;" + new Array(21).join(" ") + "c($b) ;] if[d:;" + new Array(14).join(" ") + "e() ;] expression[f('?>')] expression[g()] expression[k()]"],
    // An alternative if ends at its endif, an elseif after it the outer one's.
    [CommonTestStatements, "if (a): if (b): x(); endif; elseif (c): y(); else: z(); endif; w();",
     "if[a:if (b): x(); endif;|c:y();|else:z();] expression[w()]"],
    [CommonTestCommentSearches, 100, "1 statement, searched 2"], [CommonTestCommentSearches, 4000, "1 statement, searched 2"],
    [CommonTestStatements, "switch ($x) { case 1: i(); } do { j(); } while (k()); $f = function () { return 1; }; return;",
     "switch($x)[1:i();] loop(k())[j();] expression[$f = function () { return 1; }] return[]"],
    // A switch's cases: each label's value up to its ":" or ";" (not one of "::", a string or a
    // conditional expression), cases without statements, default, and a switch inside a case.
    [CommonTestStatements, "switch (DB::getDriverName()) {\n case 'a:b': case Kind::A; x(); break;\n case $c ? 'd' : 'e':\n" +
                           " switch ($y) { case 2: z(); }\n default: { w(); }\n case f(':'): v();\n}",
     "switch(DB::getDriverName())['a:b':|Kind::A:x(); break;|$c ? 'd' : 'e':switch ($y) { case 2: z(); }|default:{ w(); }|f(':'):v();]"],
    [CommonTestNestedSwitchReads, 60, "reached, read 0"], [CommonTestNestedSwitchReads, 200, "reached, read 0"],
    [CommonTestNestedAlternativeSwitchReads, 60, "reached, read 0"], [CommonTestNestedAlternativeSwitchReads, 200, "reached, read 0"],
    [CommonTestNestedIfReads, 60, "reached, read 0"], [CommonTestNestedIfReads, 200, "reached, read 0"],
    [function(depth) { return CommonTestNestedIfScans(depth, false); }, 100, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedIfScans(depth, false); }, 800, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedIfScans(depth, true); }, 100, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedIfScans(depth, true); }, 800, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "foreach"); }, 100, "reached, scanned 1"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "foreach"); }, 800, "reached, scanned 1"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "while"); }, 100, "reached, scanned 1"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "while"); }, 800, "reached, scanned 1"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "switch"); }, 100, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "switch"); }, 800, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "told switch"); }, 100, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "told switch"); }, 800, "reached, scanned 2"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "endforeach"); }, 100, "reached, scanned 1"],
    [function(depth) { return CommonTestNestedLoopScans(depth, "endforeach"); }, 800, "reached, scanned 1"],
    [CommonTestBlankRuns, 100000, "expression 100004, expression 10009, break -1, in time"],
    [CommonTestListReads, 50, "array of 50, last c49 49, copied 1"], [CommonTestListReads, 3000, "array of 3000, last c2999 2999, copied 1"],
    // Closures and arrow functions, with use lists, return types and by-reference parameters.
    [CommonTestClosure, " static function (Blueprint $table) use ($a, &$b): void { $table->id(); } ",
     "function(table) use(a,b) {$table->id();}"],
    [CommonTestClosure, "fn (Blueprint $t, int $n = 2): ?Fluent => $t->id()", "fn(t,n) use() {$t->id()}"],
    [CommonTestClosure, "function ($a) {} + 1", "none"],
    [CommonTestClosures, "collect(['a'])->each(function ($t) { Schema::table($t, fn ($b) => $b->id()); }); $x = static fn() => 1; $ifn('function')",
     "t:Schema::table($t, fn ($b) => $b->id()); | :1"],
    // Arithmetic of literals; anything else falls back.
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "(2 ** 12) - 32", "4064"],
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "2 ** 3 ** 2 + 10 / 4 - -(1)", "515.5"],
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "self::LENGTH + 1", "none"],
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "'12'", "none"],
    // Number literals as PHP reads them: digits grouped by "_", hexadecimal, octal and binary.
    [CommonTestValues, "1_000", "1000 / 1000 / 1000"],
    [CommonTestValues, "-1_000.5", "-1000.5 / -1000.5 / -1000.5"],
    [CommonTestValues, "0x1F", "31 / 31 / 31"],
    [CommonTestValues, "0o17", "15 / 15 / 15"],
    [CommonTestValues, "017", "15 / 15 / 15"],
    [CommonTestValues, "0b101", "5 / 5 / 5"],
    [CommonTestValues, "1e3", "1e3 / 1e3 / 1e3"],
    [CommonTestValues, "0xFFFFFFFFFFFFFFFF", "? / 0xFFFFFFFFFFFFFFFF / 0xFFFFFFFFFFFFFFFF"],
    // Past 2^53 up to PHP_INT_MAX from the digits, not through a double; past it none (a float in PHP),
    // nor in arithmetic, which holds 2^53 exactly at most. The exact digits of any size.
    [function(texts) {
        return texts.split(" ").map(function(text) { return ImportPhpText(ImportPhpValue(text), "?"); }).join(" ");
    }, "0x20000000000001 -0b100000000000000000000000000000000000000000000000000001 0o777777777777777777777 0x7FFFFFFFFFFFFFFF 0x8000000000000000 0777777777777777777777",
     "9007199254740993 -9007199254740993 9223372036854775807 9223372036854775807 ? 9223372036854775807"],
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "0x20000000000001 + 0", "none"],
    [function(texts) { return texts.split(" ").map(function(text) { return ImportPhpLiteralDigits(text); }).join(" "); },
     "0xFFFFFFFFFFFFFFFFF -0x8000000000000000 0b1_0 000 1_000.5", "295147905179352825855 -9223372036854775808 2 0 1000.5"],
    [CommonTestValues, "1_", "? / 1_ / 1_"],
    [function(text) { return ImportPhpNumber(ImportPhpValue(text), "none"); }, "1_000 * 0x10", "16000"],
    // The text PHP makes of a number it holds as a float (PHP's own for each): 14 digits, the ends of a
    // double's range, integers past PHP_INT_MAX; an integer PHP holds as one as it stands.
    [function(texts) {
        return texts.split(" ").map(function(text) { return ImportPhpFloatText(ImportPhpValue(text).value); }).join(" ");
    }, "1e3 1_0e3 .5 1. -2.50 1.5E-3 0.00001 1e20 1e14 1e13 0.1234567890123456 1.7976931348623158e308",
     "1000 10000 0.5 1 -2.5 0.0015 1.0E-5 1.0E+20 1.0E+14 10000000000000 0.12345678901235 1.7976931348623E+308"],
    [function(texts) {
        return texts.split(" ").map(function(text) { return ImportPhpFloatText(ImportPhpValue(text).value); }).join(" ");
    }, "2e308 -2e308 1e-400 -1e-400 4.9e-324 2.4e-324 0.1e-320 1e-310 2.2250738585072014e-308",
     "INF -INF 0 -0 4.9406564584125E-324 0 9.9801260459932E-322 1.0E-310 2.2250738585072E-308"],
    // Rounded from the double's exact value, not from the digits written or the shortest ones, a tie
    // to even (PHP's own for each): 15-digit literals, sums written out, subnormals, the ends.
    [function(texts) {
        return texts.split(" ").map(function(text) { return ImportPhpFloatText(ImportPhpValue(text).value); }).join(" ");
    }, "1000000000000000.3 0.30000000000000004 0.123456789012345 1234567890123450.0 1234567890123350.0 99999999999999.5 " +
       "9007199254740993 9007199254740993.0 5e-324 7.87927678586385e-309 6.185167094458e-311 2.2250738585072014e-308 " +
       "1.7976931348623157e308 991850683755945e-60",
     "1.0E+15 0.3 0.12345678901234 1.2345678901234E+15 1.2345678901234E+15 1.0E+14 " +
     "9007199254740993 9.007199254741E+15 4.9406564584125E-324 7.8792767858638E-309 6.1851670944578E-311 2.2250738585072E-308 " +
     "1.7976931348623E+308 9.9185068375594E-46"],
    [function(texts) {
        return texts.split(" ").map(function(text) { return ImportPhpFloatText(ImportPhpValue(text).value); }).join(" ");
    }, "99999999999999999999 -9223372036854775808 9223372036854775807 -9223372036854775807 0x1F 017 12",
     "1.0E+20 -9.2233720368548E+18 9223372036854775807 -9223372036854775807 31 15 12"],
    // Named arguments at their parameters; a ternary is no name.
    [CommonTestNamed, "->constrained(column: 'uid', table: 'users')", "users,uid"],
    [CommonTestNamed, "->constrained('users', indexName: 'i')", "users,-,i"],
    [CommonTestNamed, "->constrained($a ? 'x' : 'y', FOO ? 1 : 2)", "?,?"],
    // Literal scalars; null, arrays and expressions fall back, an expression keeps its text.
    [CommonTestValues, "'users'", "users / users / users"],
    [CommonTestValues, "42", "42 / 42 / 42"],
    [CommonTestValues, "FALSE", "false / false / false"],
    [CommonTestValues, "\\App\\User::class", "\\App\\User / \\App\\User / \\App\\User"],
    [CommonTestValues, "null", "? /  / "],
    [CommonTestValues, "''", " /  / "],
    [CommonTestValues, "self::TABLE", "? / self::TABLE / self::TABLE"],
    [CommonTestValues, "['a', null, [1], $b . 'c', true]", "? /  / a|||$b . 'c'|true"],
    [CommonTestOptions, "['id' => false, 'limit' => 5, 'values' => ['a'], 'constructor' => $y]",
     "id:bool,limit:number,values:array,constructor:other"],
    [CommonTestOptions, "'not an array'", ""],
    // Arrays as deep as the parser lets brackets nest are read; deeper ones stop the reader, which
    // recurses once per level, before the engine's stack ends.
    [function(text) { return ImportPhpList(ImportPhpValue(text)).length; }, new Array(257).join("[") + new Array(257).join("]"), 1],
    [function(text) {
        try {
            new ImportPhpReader(text).value(false);
            return "read";
        } catch (e) {
            return e.message;
        }
    }, new Array(100001).join("[") + new Array(100001).join("]"), "PHP value nests deeper than 256 levels"],
    // A double-quoted literal's escapes as PHP reads them (the UTF-8 bytes of its text, as php -r gives
    // them); a byte of no whole UTF-8 sequence stands for the character of its code.
    [CommonTestPhpBytes, "\"a\\nb\\tc\\rd\\ve\\ef\\fg\"", "610a6209630d640b651b660c67"],
    [CommonTestPhpBytes, "\"\\\\ \\$ \\\" \\' \\q \\u \\x \\8\"", "5c20242022205c27205c71205c75205c78205c38"],
    [CommonTestPhpBytes, "\"\\0\\7\\101\\1012\\400\"", "000741413200"],
    [CommonTestPhpBytes, "\"\\x41\\x4g\\xc3\\xa9 \\303\\251\"", "410467c3a920c3a9"],
    [CommonTestPhpBytes, "\"\\X41\\X4g\\XC3\\xA9\"", "410467c3a9"],
    [CommonTestPhpBytes, "\"\\u{e9}\\u{1F600}\\u{00000041}\"", "c3a9f09f988041"],
    [function(text) { return ImportPhpValue(text).value; }, "\"\u00e9\\xa9\\xe9 \\xc3\\xa9\"", "\u00e9\u00a9\u00e9 \u00e9"],
    // A double-quoted literal that puts in a variable is marked; an escaped "$" and single quotes put in none.
    [function(text) { return ImportPhpValue(text).interpolated === true; }, "\"id = $id\"", true],
    [function(text) { return ImportPhpValue(text).interpolated === true; }, "\"{$a->b} and ${c}\"", true],
    [function(text) { return ImportPhpValue(text).interpolated === true; }, "\"costs \\$5 or $\"", false],
    [function(text) { return ImportPhpValue(text).interpolated === true; }, "'id = $id'", false],
    // The members one declaration declares, each with the modifiers and its own value.
    [CommonTestMembers, "private = 'x', B = ['a', 'b'], C = 2", "a=private = 'x' | B=private = ['a', 'b'] | C=private = 2"],
    [CommonTestMembers, "public , $b = f(1, 2), $c", "a=public  | b=public = f(1, 2) | c=public "],
    [CommonTestMembers, "= 'x', // after x\n  /** @var string */ $b = 'y, z'", "a== 'x' | b== 'y, z'"],
    [CommonTestMembers, "= <<<TXT\n  it's, here\n  TXT, B = 'b'", "a== <<<TXT\n  it's, here\n  TXT | B== 'b'"],
    [CommonTestMembers, "= <<<'TXT'\nTXTS, B\nTXT, B = 'b'", "a== <<<'TXT'\nTXTS, B\nTXT | B== 'b'"],
    // Names as PHP resolves them in the file.
    [CommonTestResolve, "User", "App\\Models\\User"], [CommonTestResolve, "Model", "Illuminate\\Database\\Eloquent\\Model"],
    [CommonTestResolve, "Base\\Sub", "Vendor\\Lib\\BaseModel\\Sub"], [CommonTestResolve, "\\Other\\Thing", "Other\\Thing"],
    [CommonTestResolve, "'Quoted\\Name'", "Quoted\\Name"], [CommonTestResolve, "model", "Illuminate\\Database\\Eloquent\\Model"],
    [CommonTestResolve, "BASE\\Sub", "Vendor\\Lib\\BaseModel\\Sub"],
    [ImportPhpShortName, "App\\Models\\User", "User"], [ImportPhpNamespaceOf, "App\\Models\\User", "App\\Models"],
    [ImportPhpNamespaceOf, "User", ""],
    [CommonTestClassLine, "post", 3], [CommonTestClassLine, "POSTTAG", 2], [CommonTestClassLine, "Pos", 0],
    [CommonTestClassLine, "long", 7], [CommonTestClassLine, "shelf", 0],
    [CommonTestClassLine, "desk", 13], [CommonTestDeclaration, "Desk", "function desk("], [CommonTestDeclaration, "name", "Function  Name ("],
    [CommonTestDeclaration, "NAMETWO", "function nameTwo("], [CommonTestDeclaration, "nam", "none"],
    [CommonTestDeclaration, "long", "function long ("],
    // Migrations run by file name whatever their folder; equal names by path.
    [function(paths) { return paths.split(" ").sort(ImportCompareFileNames).join(" "); },
     "/b/2_x.php /a/3_y.php /c/1_z.php /a/2_x.php", "/c/1_z.php /a/2_x.php /b/2_x.php /a/3_y.php"],
    // Elements: null, undefined and false leave an attribute out, "" and "false" are written, values escaped.
    [CommonTestElement, "flags", "<field name=\"a&lt;b\" default=\"\" required=\"true\" many-owner=\"false\" total=\"8\"/>"],
    [CommonTestElement, "content", "<entity name=\"\\App\\User\"><x/><y/></entity>"],
    [CommonTestElement, "empty", "<index name=\"i\"/>"],
    // A character XML can't hold is written as U+FFFD; tab and line ends as references, which an
    // attribute keeps (written as they are, its reader makes spaces of them).
    [ImportXmlEscape, "a\u0000b\u0001\u001B\t\n\r\uFFFEc\uFFFF\u00e9", "a\uFFFDb\uFFFD\uFFFD&#9;&#10;&#13;\uFFFDc\uFFFD\u00e9"],
    [CommonTestElement, "attributes",
     "<orm-attributes><attribute name=\"table\">o&apos;k &amp; &quot;q&quot;</attribute><attribute name=\"cast\"/></orm-attributes>"],
    [CommonTestElement, "index", "<index name=\"t_a_b_unique\" unique=\"true\"><index-field name=\"a\"/><index-field name=\"b\"/></index>" +
                                 "<index name=\"t_c_index\"><index-field name=\"c\"/></index>"]];

// The characters raw SQL's reading copies (String.prototype.substring) per "$" of a text of N
// parameters ($1 + $2 ...) on PostgreSQL, for the counts before and after "/": a "$" that opens no
// dollar quote copies no text after it, so the cost per "$" stays alike.
function CommonTestSqlCopies(text) {
    var substring = String.prototype.substring, copied = 0;
    String.prototype.substring = function(start, end) {
        var part = substring.call(this, start, end);
        copied += part.length;
        return part;
    };
    try {
        var perDollar = text.split("/").map(function(count) {
            var parts = [];
            for (var i = 1; i <= Number(count); ++i)
                parts.push("$" + i);
            copied = 0;
            var split = ImportSqlStatements("SELECT " + parts.join(" + ") + "; SELECT $$a;b$$", true);
            if (split.length != 2)
                throw new Error("split into " + split.length);
            return copied / Number(count);
        });
        return perDollar[1] <= perDollar[0] * 1.5 ? "linear" : "copied per $ " + perDollar.join(" then ");
    } finally {
        String.prototype.substring = substring;
    }
}
cases.push([CommonTestSqlCopies, "500/2000", "linear"]);

// A heredoc is read as a double-quoted text is (its \" kept) and a nowdoc as written, the closing
// label's indentation taken from each line; one whose label is not closed, or whose quotes differ,
// is an expression. As JSON: the kind and the text.
function CommonTestHeredoc(text) {
    var value = ImportPhpValue(text);
    return JSON.stringify([value.kind, value.value, !!value.interpolated]);
}
cases.push([CommonTestHeredoc, "<<<SQL\n    CREATE \"x\" \\\"y\\\" \\t \\\\ \\$\n      indented\n    SQL",
             JSON.stringify(["string", "CREATE \"x\" \\\"y\\\" \t \\ $\n  indented", false])],
           [CommonTestHeredoc, "<<<'SQL'\n  raw \\t $p\n  SQL", JSON.stringify(["string", "raw \\t $p", false])],
           [CommonTestHeredoc, "<<<\"Q\"\r\n{$p}_v\r\nQ", JSON.stringify(["string", "{$p}_v", true])],
           [CommonTestHeredoc, "<<<'Q\"\nv\nQ", JSON.stringify(["other", "<<<'Q\"\nv\nQ", false])],
           [CommonTestHeredoc, "<<<Q\nv\nQUIT", JSON.stringify(["other", "<<<Q\nv\nQUIT", false])]);

// Raw SQL's statements, "|" between them: a routine's or trigger's compound body (BEGIN ... END,
// CASE ... END nested, END IF and END LOOP closing no counted block) keeps its ";".
function CommonTestSqlSplit(text) {
    return ImportSqlStatements(text, false).join(" | ");
}
cases.push([CommonTestSqlSplit, "CREATE PROCEDURE p() BEGIN SELECT 1; IF x THEN SELECT CASE WHEN a THEN 1 END; END IF; " +
             "l: LOOP LEAVE l; END LOOP; END; CREATE TABLE t (id int); CREATE DEFINER=`u`@`%` TRIGGER tr BEFORE INSERT ON t FOR EACH ROW " +
             "BEGIN SET NEW.id = 1; END; create function f() returns int return 1; select 'begin;'",
             "CREATE PROCEDURE p() BEGIN SELECT 1; IF x THEN SELECT CASE WHEN a THEN 1 END; END IF; l: LOOP LEAVE l; END LOOP; END | " +
             "CREATE TABLE t (id int) | CREATE DEFINER=`u`@`%` TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.id = 1; END | " +
             "create function f() returns int return 1 | select 'begin;'"]);

ScriptCheckCases(cases);
