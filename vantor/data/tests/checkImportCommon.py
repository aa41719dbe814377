#!/usr/bin/env python3
"""The shared import library's inflector under the script engine, against the frameworks' own code:
Doctrine's Inflector (which Laravel's Str::plural uses) and Laravel's Str::snake and Str::pluralStudly,
run by php-cli over Debian's packages.

Names as they stand (singular ones among them) against Str::singular.

Laravel's inflector (InflectorLaravelPlural, InflectorLaravelSingular, InflectorLaravelPluralStudly)
against Str::plural, Str::singular and Str::pluralStudly over every name and word of
inflectorWords.txt (the corpus's class and table names), Doctrine's irregular and uninflected words
and Laravel's uncountable ones, each as written, in lower case and capitalised.

Usage: checkImportCommon.py SCRIPT_CHECK COMMON_JS [LARAVEL_JS]
"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

WORDS = ["user", "category", "address", "person", "child", "status", "box", "quiz", "leaf", "wife",
         "analysis", "matrix", "index", "vertex", "mouse", "ox", "tooth", "foot", "man", "news", "sheep",
         "series", "money", "company", "day", "key", "photo", "tomato", "hero", "bus", "alias", "octopus",
         "crisis", "criterion", "datum", "medium", "cactus", "knife", "half", "shelf", "dish", "church",
         "tag", "post", "comment", "role", "image", "profile", "order", "item", "invoice", "product",
         "country", "city", "tax", "fax", "phase", "movie", "shoe", "hive", "menu", "equipment", "campus", "bonus", "plus",
         "class", "process", "business", "virus", "census"]
# Names singularized as they stand, singular ones among them (a table "address", a pivot class
# "UserStatus"), as Laravel's Str::singular takes a table's or a pivot class's name.
SINGULARS = ["status", "address", "class", "process", "campus", "business", "access", "glass", "UserStatus",
             "course_class", "data", "trivia", "statuses", "addresses", "classes", "campuses", "buses"]
# Words where the shared inflector and Laravel's differ, and names as Laravel inflects them whole
# (a foreignId's "post_meta", a pivot class "UserStatus").
LARAVEL_WORDS = ["Food", "Art", "Talent", "Oil", "Sugar", "People", "Buffalo", "Nexus", "Quota", "PostMeta", "post_meta",
                 "Delta", "Via", "Fascia", "Woman", "woman", "user_woman", "curves", "saves", "caches", "UserStatus",
                 "user_status", "user_person", "SalesPerson", "Person", "PERSON", "postMeta", "HTMLText", "user_",
                 "Status", "Campus", "bus", "Axis", "parentheses", "taxes_faxes", "Pokemon", "BlogMedia", "software"]
NAMES = ["User", "OrderItem", "HTMLText", "userRole", "SalesPerson", "ProductCategory", "Hello World",
         "already_snake", "lower", "TaxStatus", "PostTag", "ABCCompany"]

PHP = r'''<?php
require 'Doctrine/Inflector/autoload.php';
require 'Illuminate/Support/autoload.php';
use Illuminate\Support\Str;
$inflector = Doctrine\Inflector\InflectorFactory::create()->build();
$words = json_decode($argv[1]);
$names = json_decode($argv[2]);
$out = ['plural' => [], 'singular' => [], 'snake' => [], 'pluralStudly' => [], 'singularOf' => []];
foreach (json_decode($argv[4]) as $w)
    $out['singularOf'][$w] = Str::singular($w);
foreach ($words as $w) {
    $out['plural'][$w] = $inflector->pluralize($w);
    $p = $inflector->pluralize($w);
    $out['singular'][$p] = $inflector->singularize($p);
}
foreach ($names as $n) {
    $out['snake'][$n] = Str::snake($n);
    if (strpos($n, ' ') === false && strpos($n, '_') === false)
        $out['pluralStudly'][$n] = Str::pluralStudly($n);
}
$laravel = json_decode(file_get_contents($argv[5]));
foreach (Doctrine\Inflector\Rules\English\Inflectible::getIrregular() as $s)
    array_push($laravel, $s->getFrom()->getWord(), $s->getTo()->getWord());
$listed = new ReflectionMethod(Doctrine\Inflector\Rules\English\Uninflected::class, 'getDefault');
$listed->setAccessible(true);
foreach (array_merge(iterator_to_array($listed->invoke(null), false),
                     iterator_to_array(Doctrine\Inflector\Rules\English\Uninflected::getPlural(), false),
                     iterator_to_array(Doctrine\Inflector\Rules\English\Uninflected::getSingular(), false)) as $p)
    if (preg_match('/^[A-Za-z -]+$/', $p->getPattern()))
        $laravel[] = $p->getPattern();
$laravel = array_merge($laravel, Illuminate\Support\Pluralizer::$uncountable);
$out['laravelPlural'] = $out['laravelSingular'] = $out['laravelPluralStudly'] = [];
foreach ($laravel as $w)
    foreach ([$w, strtolower($w), ucfirst(strtolower($w)), 'Blog' . ucfirst($w)] as $form) {
        $out['laravelPlural'][$form] = Str::plural($form);
        $out['laravelSingular'][$form] = Str::singular($form);
        $out['laravelPluralStudly'][$form] = Str::pluralStudly($form);
    }
echo json_encode($out);
'''


def main():
    scriptCheck, common = sys.argv[1], sys.argv[2]
    laravel = sys.argv[3:4]
    # The inflector's own uninflected words, as the shared library lists them.
    listed = Path(common).read_text().split("var InflectorUninflected = [", 1)[1].split("]", 1)[0]
    uninflected = re.findall(r'"(\w+)"', listed)
    wordsFile = Path(__file__).with_name("inflectorWords.txt")
    with tempfile.TemporaryDirectory() as work:
        php = Path(work) / "oracle.php"
        php.write_text(PHP)
        laravelWords = Path(work) / "laravelWords.json"
        laravelWords.write_text(json.dumps(LARAVEL_WORDS + [line.strip() for line in wordsFile.read_text().splitlines()
                                                            if line.strip() and not line.startswith("#")]))
        oracle = json.loads(subprocess.run(["php", str(php), json.dumps(WORDS), json.dumps(NAMES), json.dumps(uninflected),
                                            json.dumps(SINGULARS), str(laravelWords)],
                                           check=True, capture_output=True, text=True).stdout)
        cases = [["InflectorPluralize", word, expected] for word, expected in oracle["plural"].items()]
        cases += [["InflectorSingularize", word, expected] for word, expected in oracle["singular"].items()]
        cases += [["InflectorSingularize", word, expected] for word, expected in oracle["singularOf"].items()]
        cases += [["InflectorSnake", name, expected] for name, expected in oracle["snake"].items()]
        cases += [["InflectorPluralStudly", name, expected] for name, expected in oracle["pluralStudly"].items()]
        # Conventions of CakePHP and Doctrine 1, from their documentation.
        cases += [["InflectorTableize", "OrderItem", "order_items"], ["InflectorTableize", "Person", "people"],
                  ["InflectorUnderscore", "OrderItem", "order_item"], ["InflectorStudly", "order_item", "OrderItem"],
                  ["InflectorCamel", "order_item", "orderItem"], ["InflectorPluralize", "OrderCategory", "OrderCategories"],
                  ["InflectorSingularize", "order_items", "order_item"]]
        for function, results in [["InflectorLaravelPlural", "laravelPlural"], ["InflectorLaravelSingular", "laravelSingular"],
                                  ["InflectorLaravelPluralStudly", "laravelPluralStudly"]]:
            cases += [[function, word, expected] for word, expected in oracle[results].items()]
        test = Path(work) / "inflectorCases.js"
        test.write_text("var failures = [];\nvar cases = " + json.dumps(cases) + ";\n" + r'''
for (var i = 0; i < cases.length; ++i) {
    var got = this[cases[i][0]](cases[i][1]);
    if (got !== cases[i][2])
        failures.push(cases[i][0] + "(" + cases[i][1] + "): got [" + got + "], expected [" + cases[i][2] + "]");
}
if (failures.length > 0)
    throw new Error(failures.length + " of " + cases.length + " inflections differ:\n" + failures.join("\n"));
''')
        run = subprocess.run([scriptCheck, common] + laravel + [str(test), "--", "ImportScanProject", "InflectorPluralize"],
                             capture_output=True, text=True)
        print(run.stdout, run.stderr)
        print(f"{len(cases)} inflections checked")
        return run.returncode


if __name__ == "__main__":
    sys.exit(main())
