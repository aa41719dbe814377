// Shared library of the ORM import scripts; configurations list it before their own script.
//
// Scanning
//   ImportScanProject(directory, masks)      every file under the folder whose name matches one of the
//                                            wildcard masks, sorted; skips the folders named vendor,
//                                            var, cache and node_modules (in that case: a source
//                                            folder "Cache" is read), hidden folders and hidden files;
//                                            the folders and entries it leaves out, each named,
//                                            count in the closing summary's warnings
//   ImportPath(value)                        the text of a path given as variant, without trailing "/"
// Inflector (English, as the frameworks derive names)
//   InflectorPluralize(word), InflectorSingularize(word)
//   InflectorSnake(text, delimiter)          Laravel's Str::snake ("HTMLText" -> "h_t_m_l_text")
//   InflectorUnderscore(text)                CakePHP's underscore and Doctrine 1's tableize
//   InflectorStudly(text), InflectorCamel(text)
//   InflectorPluralStudly(text)              Laravel's Str::pluralStudly ("UserRole" -> "UserRoles")
//   InflectorTableize(className)             CakePHP's tableize ("UserRole" -> "user_roles")
//   InflectorLaravelPlural(word), InflectorLaravelSingular(word), InflectorLaravelPluralStudly(text)
//                                            Laravel's Str::plural, Str::singular and Str::pluralStudly
//                                            (Doctrine's inflector over the whole word)
// Document
//   ImportVersion                            the format version every imported document carries
//   ImportFrameworks(project)                { orm, mvc } of the session
//   ImportProjectName(directory)             the project folder's name
//   ImportXmlEscape(text)                    text for an XML attribute or element
//   ImportWriteText(path, text)              writes UTF-8 text to a (temporary) file
//   ImportRootParameters(project, directory) stylesheet parameters orm, mvc, name and version
//   ImportLoadDocument(project, path)        loads the document without update steps
//   ImportNoMapping(framework, directory, filesRead)
//                                            throws "No <framework> mapping found in [dir]"
//   ImportStep(text)                         progress status and message
// Left-out constructs and the closing summary (one construct the import cannot follow is left out
// with one warning and the import goes on; see docs/decisions.md)
//   ImportBegin()                            a new import: no warning told, nothing left out
//   ImportWarn(text, file, line)             tells "Warning: TEXT (FILE:LINE)" on one line and counts it
//   ImportLeaveOutConstruct(kind, text, file, line)
//                                            the same warning, and one construct of the kind
//                                            ("entity", "association", "many-to-many",
//                                            "inheritance", "embedded") counted as left out
//   ImportSourceLine(file, text, after)      the line where the text first stands in the file (at
//                                            or after the first occurrence of `after`); 0 if nowhere
//   ImportSourceLineWithin(file, text, at, after)
//                                            the line of the place AT of a text (a method's body)
//                                            where it stands in the file (after `after`, as
//                                            ImportSourceLine finds); 0 where the file does not hold it
//   ImportPhpDeclaration(file, name)         the text declaring the PHP function or method NAME as
//                                            the file spells it (`Public Function  Name (`), or null
//   ImportPhpClassLine(file, name)           the line declaring the class (trait, interface, enum)
//                                            NAME, in any letter case and spacing; 0 if nowhere
//   ImportSummary(framework, root, document[, loaded])
//                                            the closing line: what the document holds (or
//                                            `loaded` counts), what was left out, the warnings
// Mapped PHP classes: doc-block annotations or PHP 8 attributes of PHP sources and mapping files,
// each source to a "classes" piece by its form's stylesheet, the merged pieces to the document by
// the framework's project stylesheet. The framework's mapping object holds: framework (its name),
// namespace (of its annotations), classAnnotations (those that map a class), annotations (every
// name registered for unqualified use), masks (of the files scanned), xmlFiles and yamlFiles
// (patterns of the mapping files of each form, yamlFiles may be null) and stylesheets
// (annotations, xml, yaml and project).
//   ImportScanMappedClasses(directory, mapping)
//                                            mapping files, then the PHP sources that the detector
//                                            finds mapped, then (with mapping files) the other
//                                            PHP sources, which declare their classes' parents
//   ImportMappedProject(project, files, mapping)
//                                            the import of those files
//   ImportDetectMappedClass(path, mapping)   whether a PHP file declares a class with one of the
//                                            class annotations
//   ImportPhpSourceToPiece(path, work, name, kind, stylesheet, parameters, options)
//                                            one PHP source parsed and its syntax tree transformed

var ImportVersion = "1.1.3.1584";
var ImportSkippedFolders = ["vendor", "var", "cache", "node_modules"];

function ImportPath(value) {
    var text = String(value).replace(/\\/g, "/");
    while (text.length > 1 && text.charAt(text.length - 1) == "/")
        text = text.substring(0, text.length - 1);
    return text;
}

// The warnings of the listings made for the import (folders and entries left out, each named),
// made before it begins or after: the closing summary counts them.
var ImportListingWarnings = 0;

function ImportScanProject(directory, masks) {
    var root = ImportPath(directory);
    if (!FileTools.ExistsDirectory(root))
        throw new Error("Project directory [" + root + "] " + (FileTools.ExistsFile(root) ? "is a file, not a folder" : "doesn't exist"));
    var enumerator = new CFileEnumerator();
    // Wildcard masks match in any case; the skipped names match as written.
    enumerator.AddDirMask("^(" + ImportSkippedFolders.join("|") + ")$", CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddDirMask(".*", CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddFileMask(".*", CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    for (var m = 0; m < masks.length; ++m)
        enumerator.AddFileMask(masks[m], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(root, true);
    ImportListingWarnings += Number(enumerator.GetWarningCount()) || 0;
    var found = enumerator.GetFoundFiles(true);
    var files = [];
    for (var f = 0; f < found.length; ++f)
        files.push(String(found[f]));
    return files;
}

function ImportStep(text) {
    MessageCenter.ProgressSetMessage("status", text);
    MessageCenter.Message(text);
}

// ---------------------------------------------------------------------------------------------
// Inflector

var InflectorUninflected = [
    "advice", "aircraft", "audio", "baggage", "bison", "cattle", "chassis", "clothing", "corps", "data",
    "debris", "deer", "equipment", "evidence", "feedback", "fish", "furniture", "gold", "headquarters",
    "homework", "information", "jeans", "knowledge", "luggage", "management", "metadata", "money",
    "moose", "music", "news", "nutrition", "offspring", "plankton", "police", "progress", "research",
    "rice", "salmon", "series", "sheep", "sms", "species", "staff", "swine", "traffic", "travel",
    "trousers", "trout", "tuna", "weather", "wheat", "wood", "wool"];

var InflectorIrregular = [
    ["atlas", "atlases"], ["axe", "axes"], ["beef", "beefs"], ["brother", "brothers"], ["cafe", "cafes"],
    ["chateau", "chateaux"], ["child", "children"], ["canvas", "canvases"], ["cookie", "cookies"],
    ["corpus", "corpuses"], ["cow", "cows"], ["criterion", "criteria"], ["curriculum", "curricula"],
    ["demo", "demos"], ["domino", "dominoes"], ["echo", "echoes"], ["foot", "feet"], ["fungus", "fungi"],
    ["gas", "gases"], ["genie", "genies"], ["genus", "genera"], ["goose", "geese"], ["hoof", "hoofs"],
    ["human", "humans"], ["iris", "irises"], ["larva", "larvae"], ["leaf", "leaves"], ["lens", "lenses"],
    ["loaf", "loaves"], ["man", "men"], ["medium", "media"], ["memorandum", "memoranda"],
    ["mongoose", "mongooses"], ["motto", "mottoes"], ["move", "moves"], ["niche", "niches"],
    ["nucleus", "nuclei"], ["octopus", "octopuses"], ["opus", "opuses"], ["ox", "oxen"],
    ["passerby", "passersby"], ["person", "people"], ["plateau", "plateaux"], ["safe", "safes"],
    ["sex", "sexes"], ["sieve", "sieves"], ["syllabus", "syllabi"], ["thief", "thieves"],
    ["tooth", "teeth"], ["tornado", "tornadoes"], ["turf", "turfs"], ["valve", "valves"], ["wave", "waves"],
    ["zombie", "zombies"]];

var InflectorPluralRules = [
    [/(s)tatus$/i, "$1tatuses"], [/(quiz)$/i, "$1zes"], [/^(ox)$/i, "$1en"], [/([ml])ouse$/i, "$1ice"],
    [/(matr|vert|ind)(ix|ex)$/i, "$1ices"], [/(x|ch|ss|sh)$/i, "$1es"], [/([^aeiouy]|qu)y$/i, "$1ies"],
    [/(hive|gulf)$/i, "$1s"], [/(?:([^f])fe|([lr])f)$/i, "$1$2ves"], [/sis$/i, "ses"], [/([ti])a$/i, "$1a"],
    [/([ti])um$/i, "$1a"], [/(buffal|tomat|potat|ech|her|vet)o$/i, "$1oes"], [/(bu)s$/i, "$1ses"],
    [/(alias|census)$/i, "$1es"],
    [/(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|vir)us$/i, "$1i"], [/(octop|vir)us$/i, "$1i"], [/us$/i, "uses"], [/(ax|test)is$/i, "$1es"], [/s$/i, "s"],
    [/$/, "s"]];

// Words the singular leaves as they are (a word already singular: "address", "class", "status"),
// as Doctrine's English inflector, Laravel's Str::singular, has them.
var InflectorSingularUninflected = /^(?:.*ss|clothes|data|fascia|fuchsia|galleria|mafia|militia|pants|petunia|sepia|trivia|utopia)$/i;

var InflectorSingularRules = [
    [/(s)tatuses$/i, "$1tatus"], [/(s)tatus$/i, "$1tatus"], [/(c)ampus$/i, "$1ampus"], [/^(.*)(menu)s$/i, "$1$2"], [/(quiz)zes$/i, "$1"], [/(matr)ices$/i, "$1ix"],
    [/(vert|ind)ices$/i, "$1ex"], [/^(ox)en/i, "$1"], [/(alias)(es)*$/i, "$1"],
    [/(buffal|her|potat|tomat|volcan)oes$/i, "$1o"],
    [/(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|viri?)i$/i, "$1us"],
    [/([ftw]ax)es/i, "$1"], [/(analy|ax|cris|test|thes)es$/i, "$1is"], [/(shoe|slave)s$/i, "$1"],
    [/(o)es$/i, "$1"], [/ouses$/i, "ouse"], [/([^a])uses$/i, "$1us"], [/([ml])ice$/i, "$1ouse"],
    [/(x|ch|ss|sh)es$/i, "$1"], [/(m)ovies$/i, "$1ovie"], [/(s)eries$/i, "$1eries"],
    [/([^aeiouy]|qu)ies$/i, "$1y"], [/([lr])ves$/i, "$1f"], [/(tive)s$/i, "$1"], [/(hive)s$/i, "$1"],
    [/(drive)s$/i, "$1"], [/(dive)s$/i, "$1"], [/(olive)s$/i, "$1"], [/([^fo])ves$/i, "$1fe"],
    [/(^analy)ses$/i, "$1sis"], [/(analy|diagno|^ba|(p)arenthe|(p)rogno|(s)ynop|(t)he)ses$/i, "$1sis"],
    [/(tax)a$/i, "$1on"], [/(c)riteria$/i, "$1riterion"], [/([ti])a$/i, "$1um"], [/(p)eople$/i, "$1erson"],
    [/(m)en$/i, "$1an"], [/(c)hildren$/i, "$1hild"], [/(f)eet$/i, "$1oot"], [/(n)ews$/i, "$1ews"],
    [/eaus$/i, "eau"], [/s$/i, ""]];

// Applies the inflection to the last word of a camel-case or underscored name, as the frameworks do
// for names such as "OrderItem" or "order_item".
function InflectorInflect(word, toPlural) {
    var text = String(word);
    var split = /^(.*?)([A-Z]?[a-z0-9]*|[A-Z]+)$/.exec(text);
    var head = split ? split[1] : "";
    var last = split ? split[2] : text;
    if (last.length == 0)
        return text;
    var lower = last.toLowerCase();
    for (var u = 0; u < InflectorUninflected.length; ++u)
        if (InflectorUninflected[u] == lower)
            return text;
    if (!toPlural && InflectorSingularUninflected.test(lower))
        return text;
    for (var i = 0; i < InflectorIrregular.length; ++i) {
        var from = InflectorIrregular[i][toPlural ? 0 : 1];
        var to = InflectorIrregular[i][toPlural ? 1 : 0];
        if (from == lower)
            return head + last.charAt(0) + to.substring(1);
    }
    var rules = toPlural ? InflectorPluralRules : InflectorSingularRules;
    for (var r = 0; r < rules.length; ++r)
        if (rules[r][0].test(last))
            return head + last.replace(rules[r][0], rules[r][1]);
    return text;
}

function InflectorPluralize(word) {
    return InflectorInflect(word, true);
}

function InflectorSingularize(word) {
    return InflectorInflect(word, false);
}

function InflectorUcWords(text) {
    return String(text).replace(/(^|[\s])([a-z])/g, function(all, space, letter) {
        return space + letter.toUpperCase();
    });
}

function InflectorSnake(text, delimiter) {
    var value = String(text);
    var sep = delimiter === undefined ? "_" : String(delimiter);
    if (/^[a-z]+$/.test(value))
        return value;
    value = InflectorUcWords(value).replace(/\s+/g, "");
    return value.replace(/(.)(?=[A-Z])/g, "$1" + sep).toLowerCase();
}

function InflectorUnderscore(text) {
    return String(text).replace(/-/g, "_").replace(/(\w)(?=[A-Z])/g, "$1_").toLowerCase();
}

function InflectorStudly(text) {
    return InflectorUcWords(String(text).replace(/[-_]/g, " ")).replace(/\s+/g, "");
}

function InflectorCamel(text) {
    var studly = InflectorStudly(text);
    return studly.charAt(0).toLowerCase() + studly.substring(1);
}

function InflectorPluralStudly(text) {
    var parts = String(text).split(/(?=[A-Z])/);
    var last = parts.pop();
    return parts.join("") + InflectorPluralize(last);
}

function InflectorTableize(className) {
    return InflectorPluralize(InflectorUnderscore(className));
}

// Laravel's Str::plural, Str::singular and Str::pluralStudly: Doctrine's English inflector over the
// whole word ("PostMeta" -> "PostMetas", "user_person" -> "user_people"), its case matched as
// Laravel's Pluralizer does, the plural leaving Laravel's uncountable words as they are. The lists
// are Doctrine's, in its pattern syntax; a replacement's \N is the pattern's group N, empty where
// the group took no part.
var InflectorLaravelUncountable = [
    "audio", "bison", "cattle", "chassis", "compensation", "coreopsis", "data", "deer", "education", "emoji",
    "equipment", "evidence", "feedback", "firmware", "fish", "furniture", "gold", "hardware", "information",
    "jedi", "kin", "knowledge", "love", "metadata", "money", "moose", "news", "nutrition", "offspring",
    "plankton", "pokemon", "police", "rain", "recommended", "related", "rice", "series", "sheep", "software",
    "species", "swine", "traffic", "wheat"];

var InflectorDoctrineUninflected = [
    "\\w+media", "advice", "aircraft", "amoyese", "art", "audio", "baggage", "bison", "borghese", "bream",
    "breeches", "britches", "buffalo", "butter", "cantus", "carp", "cattle", "chassis", "clippers", "clothing",
    "coal", "cod", "coitus", "compensation", "congoese", "contretemps", "coreopsis", "corps", "cotton", "data",
    "debris", "deer", "diabetes", "djinn", "education", "eland", "elk", "emoji", "equipment", "evidence",
    "faroese", "feedback", "fish", "flounder", "flour", "foochowese", "food", "furniture", "gallows", "genevese",
    "genoese", "gilbertese", "gold", "headquarters", "herpes", "hijinks", "homework", "hottentotese",
    "impatience", "information", "innings", "jackanapes", "jeans", "jedi", "kin", "kiplingese", "knowledge",
    "kongoese", "leather", "love", "lucchese", "luggage", "mackerel", "Maltese", "management", "metadata",
    "mews", "money", "moose", "mumps", "music", "nankingese", "news", "nexus", "niasese", "nutrition",
    "offspring", "oil", "patience", "pekingese", "piedmontese", "pincers", "pistoiese", "plankton", "pliers",
    "pokemon", "police", "polish", "portuguese", "proceedings", "progress", "rabies", "rain", "research",
    "rhinoceros", "rice", "salmon", "sand", "sarawakese", "scissors", "sea[- ]bass", "series", "shavese",
    "shears", "sheep", "siemens", "silk", "sms", "soap", "social media", "spam", "species", "staff", "sugar",
    "swine", "talent", "toothpaste", "traffic", "travel", "trousers", "trout", "tuna", "us", "vermontese",
    "vinegar", "weather", "wenchowese", "wheat", "whiting", "wildebeest", "wood", "wool", "yengeese"];

var InflectorDoctrineIrregular = [
    ["atlas", "atlases"], ["axe", "axes"], ["beef", "beefs"], ["blouse", "blouses"], ["brother", "brothers"],
    ["cafe", "cafes"], ["chateau", "chateaux"], ["niveau", "niveaux"], ["child", "children"],
    ["canvas", "canvases"], ["cookie", "cookies"], ["corpus", "corpuses"], ["cow", "cows"],
    ["criterion", "criteria"], ["curriculum", "curricula"], ["demo", "demos"], ["domino", "dominoes"],
    ["echo", "echoes"], ["foot", "feet"], ["fungus", "fungi"], ["ganglion", "ganglions"], ["gas", "gases"],
    ["genie", "genies"], ["genus", "genera"], ["goose", "geese"], ["graffito", "graffiti"],
    ["hippopotamus", "hippopotami"], ["hoof", "hoofs"], ["human", "humans"], ["iris", "irises"],
    ["larva", "larvae"], ["leaf", "leaves"], ["lens", "lenses"], ["loaf", "loaves"], ["man", "men"],
    ["medium", "media"], ["memorandum", "memoranda"], ["money", "monies"], ["mongoose", "mongooses"],
    ["motto", "mottoes"], ["move", "moves"], ["mythos", "mythoi"], ["niche", "niches"], ["nucleus", "nuclei"],
    ["numen", "numina"], ["occiput", "occiputs"], ["octopus", "octopuses"], ["opus", "opuses"], ["ox", "oxen"],
    ["passerby", "passersby"], ["penis", "penises"], ["person", "people"], ["plateau", "plateaux"],
    ["runner-up", "runners-up"], ["safe", "safes"], ["sex", "sexes"], ["sieve", "sieves"],
    ["soliloquy", "soliloquies"], ["son-in-law", "sons-in-law"], ["syllabus", "syllabi"], ["testis", "testes"],
    ["thief", "thieves"], ["tooth", "teeth"], ["tornado", "tornadoes"], ["trilby", "trilbys"], ["turf", "turfs"],
    ["valve", "valves"], ["volcano", "volcanoes"], ["abuse", "abuses"], ["avalanche", "avalanches"],
    ["cache", "caches"], ["curve", "curves"], ["emphasis", "emphases"], ["foe", "foes"], ["grave", "graves"],
    ["hoax", "hoaxes"], ["neurosis", "neuroses"], ["save", "saves"], ["wave", "waves"], ["oasis", "oases"],
    ["zombie", "zombies"]];

var InflectorDoctrinePlural = {
    "uninflected": InflectorDoctrineUninflected.concat(["people", "trivia", "\\w+ware$", "media"]),
    "rules": [
        ["(s)tatus$", "\\1\\2tatuses"], ["(quiz)$", "\\1zes"], ["^(ox)$", "\\1\\2en"], ["([m|l])ouse$", "\\1ice"],
        ["(matr|vert|ind)(ix|ex)$", "\\1ices"], ["(x|ch|ss|sh)$", "\\1es"], ["([^aeiouy]|qu)y$", "\\1ies"],
        ["(hive|gulf)$", "\\1s"], ["(?:([^f])fe|([lr])f)$", "\\1\\2ves"], ["sis$", "ses"], ["([ti])um$", "\\1a"],
        ["(tax)on$", "\\1a"], ["(c)riterion$", "\\1riteria"], ["(p)erson$", "\\1eople"], ["(m)an$", "\\1en"],
        ["(c)hild$", "\\1hildren"], ["(f)oot$", "\\1eet"], ["(buffal|her|potat|tomat|volcan)o$", "\\1\\2oes"],
        ["(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|vir)us$", "\\1i"], ["us$", "uses"],
        ["(alias)$", "\\1es"], ["(analys|ax|cris|test|thes)is$", "\\1es"], ["s$", "s"], ["^$", ""], ["$", "s"]]
};

var InflectorDoctrineSingular = {
    "uninflected": InflectorDoctrineUninflected.concat([
        ".*ss", "clothes", "data", "fascia", "fuchsia", "galleria", "mafia", "militia", "pants", "petunia", "sepia",
        "trivia", "utopia"]),
    "rules": [
        ["(s)tatuses$", "\\1\\2tatus"], ["(s)tatus$", "\\1\\2tatus"], ["(c)ampus$", "\\1\\2ampus"],
        ["^(.*)(menu)s$", "\\1\\2"], ["(quiz)zes$", "\\1"], ["(matr)ices$", "\\1ix"], ["(vert|ind)ices$", "\\1ex"],
        ["^(ox)en", "\\1"], ["(alias)(es)*$", "\\1"], ["(buffal|her|potat|tomat|volcan)oes$", "\\1o"],
        ["(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|viri?)i$", "\\1us"], ["([ftw]ax)es", "\\1"],
        ["(analys|ax|cris|test|thes)es$", "\\1is"], ["(shoe|slave)s$", "\\1"], ["(o)es$", "\\1"],
        ["ouses$", "ouse"], ["([^a])uses$", "\\1us"], ["([m|l])ice$", "\\1ouse"], ["(x|ch|ss|sh)es$", "\\1"],
        ["(m)ovies$", "\\1\\2ovie"], ["(s)eries$", "\\1\\2eries"], ["([^aeiouy]|qu)ies$", "\\1y"],
        ["([lr])ves$", "\\1f"], ["(tive)s$", "\\1"], ["(hive)s$", "\\1"], ["(drive)s$", "\\1"], ["(dive)s$", "\\1"],
        ["(olive)s$", "\\1"], ["([^fo])ves$", "\\1fe"], ["(^analy)ses$", "\\1sis"],
        ["(analy|diagno|^ba|(p)arenthe|(p)rogno|(s)ynop|(t)he)ses$", "\\1\\2sis"], ["(tax)a$", "\\1on"],
        ["(c)riteria$", "\\1riterion"], ["([ti])a$", "\\1um"], ["(p)eople$", "\\1\\2erson"], ["(m)en$", "\\1an"],
        ["(c)hildren$", "\\1\\2hild"], ["(f)eet$", "\\1oot"], ["(n)ews$", "\\1\\2ews"], ["eaus$", "eau"],
        ["^tights$", "tights"], ["^shorts$", "shorts"], ["s$", ""]]
};

// The ruleset's regular expressions and its irregular words by the word they replace, built once.
function InflectorDoctrineRuleset(ruleset, toPlural) {
    if (ruleset.uninflectedPattern)
        return ruleset;
    ruleset.uninflectedPattern = new RegExp("^(?:" + ruleset.uninflected.join("|") + ")$", "i");
    ruleset.patterns = [];
    for (var r = 0; r < ruleset.rules.length; ++r)
        ruleset.patterns.push(new RegExp(ruleset.rules[r][0], "gi"));
    ruleset.irregular = {};
    for (var i = 0; i < InflectorDoctrineIrregular.length; ++i)
        ruleset.irregular[InflectorDoctrineIrregular[i][toPlural ? 0 : 1]] = InflectorDoctrineIrregular[i][toPlural ? 1 : 0];
    return ruleset;
}

// Doctrine's inflection of the whole word: uninflected, irregular, then the first regular rule that
// matches, replacing every match of it.
function InflectorDoctrineInflect(word, toPlural) {
    var text = String(word);
    if (text.length == 0)
        return text;
    var ruleset = InflectorDoctrineRuleset(toPlural ? InflectorDoctrinePlural : InflectorDoctrineSingular, toPlural);
    if (ruleset.uninflectedPattern.test(text))
        return text;
    var lower = text.toLowerCase();
    if (Object.prototype.hasOwnProperty.call(ruleset.irregular, lower)) {
        var to = ruleset.irregular[lower];
        return lower.charAt(0) != text.charAt(0) ? to.charAt(0).toUpperCase() + to.substring(1) : to;
    }
    for (var r = 0; r < ruleset.patterns.length; ++r) {
        var pattern = ruleset.patterns[r];
        pattern.lastIndex = 0;
        if (!pattern.test(text))
            continue;
        pattern.lastIndex = 0;
        var replacement = ruleset.rules[r][1];
        return text.replace(pattern, function() {
            var groups = arguments, count = arguments.length - 3;
            return replacement.replace(/\\(\d)/g, function(all, n) {
                return Number(n) <= count && groups[n] !== undefined ? groups[n] : "";
            });
        });
    }
    return text;
}

// Laravel's Pluralizer::matchCase: the inflected word in the case the word was written in.
function InflectorLaravelMatchCase(value, comparison) {
    var ucfirst = function(text) {
        return text.replace(/^[a-z]/, function(letter) { return letter.toUpperCase(); });
    };
    var ucwords = function(text) {
        return text.replace(/(^|[ \t\r\n\f\v])([a-z])/g, function(all, space, letter) {
            return space + letter.toUpperCase();
        });
    };
    if (comparison.toLowerCase() == comparison)
        return value.toLowerCase();
    if (comparison.toUpperCase() == comparison)
        return value.toUpperCase();
    if (ucfirst(comparison) == comparison)
        return ucfirst(value);
    if (ucwords(comparison) == comparison)
        return ucwords(value);
    return value;
}

function InflectorLaravelPlural(word) {
    var text = String(word);
    if (InflectorLaravelUncountable.indexOf(text.toLowerCase()) >= 0 || !/^.*[A-Za-z0-9\u0080-\uffff]$/.test(text))
        return text;
    return InflectorLaravelMatchCase(InflectorDoctrineInflect(text, true), text);
}

function InflectorLaravelSingular(word) {
    var text = String(word);
    return InflectorLaravelMatchCase(InflectorDoctrineInflect(text, false), text);
}

function InflectorLaravelPluralStudly(text) {
    var parts = String(text).split(/(?=[A-Z])/);
    var last = parts.pop();
    return parts.join("") + InflectorLaravelPlural(last);
}

// ---------------------------------------------------------------------------------------------
// Document

function ImportFrameworks(project) {
    var read = function(setting, fallback) {
        var value = String(project.GetProjectSettingsValue(setting));
        return value.length == 0 || value == "(NULL)" || value == "undefined" ? fallback : value;
    };
    return { "orm": read("Model/Framework/Orm", "Without ORM"), "mvc": read("Model/Framework/Mvc", "Without MVC") };
}

function ImportProjectName(directory) {
    var path = ImportPath(directory);
    var name = String(FileTools.GetFileNameFromFullFileName(path, true));
    return name.length == 0 || name == "." || name == "(NULL)" ? "Imported" : name;
}

// A character XML can't hold (a control character but tab and line ends, U+FFFE, U+FFFF), which a
// PHP escape or a byte of a source may give, is written as U+FFFD.
function ImportXmlEscape(text) {
    return String(text).replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, "\uFFFD").replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        .replace(/'/g, "&apos;").replace(/\t/g, "&#9;").replace(/\n/g, "&#10;").replace(/\r/g, "&#13;");
}

function ImportWriteText(path, text) {
    FileTools.DeleteFile(path);
    FileTools.AppendString(text, path);
}

function ImportRootParameters(project, directory) {
    var frameworks = ImportFrameworks(project);
    return { "orm": frameworks.orm, "mvc": frameworks.mvc, "name": ImportProjectName(directory),
             "version": ImportVersion };
}

// The warnings the load writes count in the summary.
function ImportLoadDocument(project, path) {
    MessageCenter.ProgressSetMessage("status", "Loading imported project");
    ImportReport.warnings += Number(project.LoadProject(path, false)) || 0;
}

function ImportNoMapping(framework, directory, filesRead) {
    var text = "No " + framework + " mapping found in [" + ImportPath(directory) + "]";
    if (filesRead > 0)
        text += ": " + filesRead + (filesRead == 1 ? " file read maps" : " files read map") + " no entity";
    throw new Error(text);
}

// ---------------------------------------------------------------------------------------------
// Left-out constructs and the closing summary

var ImportKinds = [["entity", "entity", "entities"], ["association", "association", "associations"],
                   ["many-to-many", "many-to-many relation", "many-to-many relations"],
                   ["inheritance", "inheritance", "inheritances"], ["embedded", "embedded object", "embedded objects"]];
var ImportReport = { "warnings": 0, "leftOut": {} };
var ImportSourceTexts = {};

function ImportBegin() {
    ImportReport = { "warnings": 0, "leftOut": {} };
    ImportSourceTexts = {};
    ImportLeftOut = [];
}

// A warning stays one line of a few hundred bytes: a bracketed name of more than 200 characters
// (a computed or hostile one) is cut to its start.
function ImportWarn(text, file, line) {
    var where = file ? " (" + file + (line > 0 ? ":" + line : "") + ")" : "";
    ++ImportReport.warnings;
    var shown = String(text).replace(/\s*[\r\n]+\s*/g, " ").replace(/\[([^\]]{200})[^\]]+\]/g, "[$1...]");
    MessageCenter.Message("Warning: " + shown + where);
}

// The reason a YAML file can't be read, without the file the reader's text names: the warning
// names it with its line.
function ImportYamlReason(failure) {
    return String(failure).replace(/^Error parsing YAML document \[uri: [\s\S]*?\]\. Error: /, "");
}

function ImportLeaveOutConstruct(kind, text, file, line) {
    ImportReport.leftOut[kind] = (ImportReport.leftOut[kind] || 0) + 1;
    ImportWarn(text, file, line);
}

// The first 100 characters of a text that are no white space, any white space allowed between them.
function ImportSourcePattern(text) {
    var characters = String(text).replace(/\s+/g, "").substring(0, 100).split("");
    for (var i = 0; i < characters.length; ++i)
        characters[i] = characters[i].replace(/[\\^$.*+?()[\]{}|\/-]/g, "\\$&");
    return new RegExp(characters.join("\\s*"), "g");
}

// A text's ASCII letters in lower case; every other character, and so every position, kept.
function ImportFoldAscii(text) {
    return text.replace(/[A-Z]+/g, function(s) { return s.toLowerCase(); });
}

// A file's text, read once, with the offsets where its lines start and where the last search of
// ImportSourceLine ended; without the file tools (a bare engine) an empty text.
function ImportSourceText(file) {
    if (!ImportHas(ImportSourceTexts, file)) {
        var content = typeof FileTools == "undefined" ? "" : String(FileTools.TryReadTextFile(file).text);
        var starts = [0], expression = /\r\n|\r|\n/g, m;
        while ((m = expression.exec(content)) !== null)
            starts.push(m.index + m[0].length);
        ImportSourceTexts[file] = { "text": content, "starts": starts, "cursor": 0 };
    }
    return ImportSourceTexts[file];
}

// The first match of a global pattern in a text whose first group is a name, compared exactly (a
// variable's) or in any ASCII letter case (CASELESS: a class's or function's, as PHP compares them);
// null if none. The name is compared, not written into the pattern: a pattern holding a name of a
// million characters is too large for the script engine to compile.
function ImportPhpFindNamed(text, pattern, name, caseless) {
    var wanted = caseless ? ImportFoldAscii(String(name)) : String(name), found;
    pattern.lastIndex = 0;
    while ((found = pattern.exec(text)) !== null)
        if ((caseless ? ImportFoldAscii(found[1]) : found[1]) == wanted)
            return found;
    return null;
}

// The first declaration of each name of a kind ("function" or "class") in a file's text: the name,
// its ASCII letters in lower case, to { index, text }; read once a file, its comments left out (a doc
// block's "Class Post" or "Function boot(" declares nothing), their places kept.
function ImportPhpDeclarations(source, kind) {
    source.declared = source.declared || {};
    if (!source.declared[kind]) {
        if (source.uncommented === undefined)
            source.uncommented = ImportPhpWithoutComments(source.text);
        var pattern = kind == "function" ? /\bfunction\s+&?\s*([\w\u0080-\uffff]+)\s*\(/gi
                                         : /\b(?:class|trait|interface|enum)\s+([\w\u0080-\uffff]+)/gi;
        var declared = ImportMap(), found;
        while ((found = pattern.exec(source.uncommented)) !== null) {
            var name = ImportFoldAscii(found[1]);
            if (!ImportHas(declared, name))
                declared[name] = { "index": found.index, "text": found[0] };
            // A class's name may be a keyword that begins another declaration (`class trait Post`).
            if (kind == "class")
                pattern.lastIndex = found.index + found[0].length - found[1].length;
        }
        source.declared[kind] = declared;
    }
    return source.declared[kind];
}

// The text that declares a function or method in a file as the file spells it: PHP's keywords and
// names in any letter case, any white space. Names are looked up, not written into a pattern: one
// holding a name of a million characters is too large for the script engine to compile.
function ImportPhpDeclaration(file, name) {
    if (!file)
        return null;
    var declared = ImportPhpDeclarations(ImportSourceText(file), "function"), wanted = ImportFoldAscii(String(name));
    return ImportHas(declared, wanted) ? declared[wanted].text : null;
}

// The line that declares a class, trait, interface or enum in a file (`final class  Post`), not one
// whose name begins with it (`class PostTag`).
function ImportPhpClassLine(file, name) {
    if (!file)
        return 0;
    var source = ImportSourceText(file);
    var declared = ImportPhpDeclarations(source, "class"), wanted = ImportFoldAscii(String(name));
    var found = ImportHas(declared, wanted) ? declared[wanted] : null;
    if (!found)
        return 0;
    // The match's own place: its text may begin another declaration too (`class Post` of `class PostTag`).
    source.cursor = found.index;
    return ImportSourceLineAt(source, found.index);
}

// The line of a text in a file: statements are looked up mostly in their order, so a search
// starts where the last one ended first.
function ImportSourceLine(file, text, after) {
    if (!file)
        return 0;
    var source = ImportSourceText(file);
    // The first line of the text.
    var first = String(text).replace(/^\s+/, "").split(/\r?\n|\r/)[0].replace(/\s+$/, "");
    if (first.length == 0)
        return 0;
    var from = after ? source.text.indexOf(after, source.cursor) : source.cursor;
    if (after && from < 0)
        from = source.text.indexOf(after);
    // A text over several lines is found by its beginning, whatever white space the source has
    // in it: its first line alone may begin other statements too.
    var at = -1;
    if (first != String(text).replace(/^\s+|\s+$/g, "")) {
        var pattern = ImportSourcePattern(text);
        pattern.lastIndex = from < 0 ? 0 : from;
        var found = pattern.exec(source.text);
        if (!found) {
            pattern.lastIndex = 0;
            found = pattern.exec(source.text);
        }
        at = found ? found.index : -1;
    }
    if (at < 0)
        at = source.text.indexOf(first, from < 0 ? 0 : from);
    if (at < 0)
        at = source.text.indexOf(first);
    if (at < 0) {
        // PHP's keywords and names in another letter case ("CLASS Post", "Function up"): ASCII
        // letters folded, which keeps every position.
        if (!source.folded)
            source.folded = ImportFoldAscii(source.text);
        var folded = ImportFoldAscii(first);
        at = source.folded.indexOf(folded, from < 0 ? 0 : from);
        if (at < 0)
            at = source.folded.indexOf(folded);
    }
    if (at < 0 && /\s/.test(first)) {
        // A line whose white space the source writes otherwise (a tab read as a space).
        var spaced = ImportSourcePattern(first);
        spaced.lastIndex = from < 0 ? 0 : from;
        var matched = spaced.exec(source.text);
        if (!matched) {
            spaced.lastIndex = 0;
            matched = spaced.exec(source.text);
        }
        at = matched ? matched.index : -1;
    }
    if (at < 0)
        return 0;
    source.cursor = at;
    return ImportSourceLineAt(source, at);
}

function ImportSourceLineWithin(file, text, at, after) {
    if (!file)
        return 0;
    var source = ImportSourceText(file), from = after ? source.text.indexOf(after) : 0;
    var place = function(text) {
        var found = source.text.indexOf(text, from < 0 ? 0 : from);
        return found < 0 ? source.text.indexOf(text) : found;
    };
    text = String(text);
    var found = place(text);
    // A file of CRLF line ends whose text was read with LF ones.
    if (found < 0 && text.indexOf("\r") < 0 && text.indexOf("\n") >= 0 && (found = place(text.replace(/\n/g, "\r\n"))) >= 0)
        at += text.substring(0, at).split("\n").length - 1;
    if (found < 0 && text.indexOf("\r") < 0)
        return ImportSourceLineWithinFlat(source, text, at, after);
    if (found < 0)
        return 0;
    source.cursor = found + at;
    return ImportSourceLineAt(source, found + at);
}

// ImportSourceLineWithin for a text read with the source's tabs as spaces and without its carriage
// returns (a method body of the PHP records: tab-indented files, mixed line ends): searched in the
// source so flattened, whose lines are the source's.
function ImportSourceLineWithinFlat(source, text, at, after) {
    var flat = function(text) { return text.replace(/\t/g, " ").replace(/\r(?=\n)/g, ""); };
    if (!source.flat) {
        var flattened = flat(source.text), starts = [0], expression = /\r|\n/g, m;
        while ((m = expression.exec(flattened)) !== null)
            starts.push(m.index + 1);
        source.flat = { "text": flattened, "starts": starts };
    }
    text = text.replace(/\t/g, " ");
    var from = after ? source.flat.text.indexOf(flat(String(after))) : 0;
    var found = source.flat.text.indexOf(text, from < 0 ? 0 : from);
    if (found < 0)
        found = source.flat.text.indexOf(text);
    if (found < 0)
        return 0;
    var line = ImportSourceLineAt(source.flat, found + at);
    if (source.flat.starts.length == source.starts.length)
        source.cursor = source.starts[line - 1] + found + at - source.flat.starts[line - 1];
    return line;
}

// Where a text the file holds begins (a method's body as read: its comments kept or blanked, its
// tabs as spaces and its line ends as LF), found after `after` where given: a place whose lines
// ImportSourceLineInText gives, or null where the file does not hold the text. A walk finds its
// body once for the many places it asks for in it.
function ImportSourceTextPlace(file, text, after) {
    text = String(text);
    if (!file || text.indexOf("\r") >= 0)
        return null;
    var source = ImportSourceText(file);
    var flat = function(text) { return ImportPhpWithoutComments(text).replace(/\t/g, " "); };
    if (!source.blanked) {
        var blanked = flat(source.text.replace(/\r(?=\n)/g, "")), starts = [0], expression = /\r|\n/g, m;
        while ((m = expression.exec(blanked)) !== null)
            starts.push(m.index + 1);
        source.blanked = { "text": blanked, "starts": starts };
    }
    var sought = flat(text), from = after ? source.blanked.text.indexOf(flat(String(after))) : 0;
    var found = source.blanked.text.indexOf(sought, from < 0 ? 0 : from);
    if (found < 0)
        found = source.blanked.text.indexOf(sought);
    return found < 0 ? null : { "source": source, "at": found };
}

// The line of the place `at` of the text whose place ImportSourceTextPlace found; 0 for none. The
// file's lookups by text go on from there.
function ImportSourceLineInText(place, at) {
    if (!place)
        return 0;
    var source = place.source, line = ImportSourceLineAt(source.blanked, place.at + at);
    if (source.blanked.starts.length == source.starts.length)
        source.cursor = source.starts[line - 1] + place.at + at - source.blanked.starts[line - 1];
    return line;
}

// The line of a place in a source read by ImportSourceText.
function ImportSourceLineAt(source, at) {
    var low = 0, high = source.starts.length - 1;
    while (low < high) {
        var middle = (low + high + 1) >> 1;
        if (source.starts[middle] <= at)
            low = middle;
        else
            high = middle - 1;
    }
    return low + 1;
}

function ImportCount(count, kind) {
    for (var k = 0; k < ImportKinds.length; ++k)
        if (ImportKinds[k][0] == kind)
            return count + " " + ImportKinds[k][count == 1 ? 1 : 2];
    return count + " " + kind;
}

// "<Framework> project [root] imported: N entities, ... ; left out: ...; N warnings", the
// imported counts read from the document written, or taken from `loaded` where it gives a kind's.
function ImportSummary(framework, root, document, loaded) {
    var paths = { "entity": "//entity", "association": "//association", "many-to-many": "//many-to-many",
                  "inheritance": "//inheritance-child", "embedded": "//embedded" };
    var imported = [], leftOut = [];
    for (var k = 0; k < ImportKinds.length; ++k) {
        var kind = ImportKinds[k][0];
        var count = loaded && loaded[kind] !== undefined ? loaded[kind]
                                                         : Number(MLTools.XmlReadValue(document, "count(" + paths[kind] + ")"));
        imported.push(ImportCount(count, kind));
        leftOut.push(ImportCount(ImportReport.leftOut[kind] || 0, kind));
    }
    if (ImportLeftOut.length > 0)
        leftOut.push(ImportLeftOut.length + (ImportLeftOut.length == 1 ? " file" : " files") + " that can't be parsed");
    var warnings = ImportReport.warnings + ImportListingWarnings;
    ImportListingWarnings = 0;
    MessageCenter.Message(framework + " project [" + root + "] imported: " + imported.join(", ") + "; left out: " +
                          leftOut.join(", ") + "; " + warnings + (warnings == 1 ? " warning" : " warnings"));
}

// ---------------------------------------------------------------------------------------------
// Mapped PHP classes

// PHP sources that can't be parsed. A source that holds a mapping ends the import with its parse
// error (file and line); one the import does not need is told as a warning and left out, and the
// closing summary counts it.
//   ImportParseFailure(path, failure, manipulator, work)
//                                            { path, failure, classes: [{ name, fullName, header }] }
//                                            with the classes read before the failure
//   ImportRaiseParseFailure(failure)         ends the import with the file's own parse error
//   ImportLeaveOut(failure)                  the warning; the file counts as left out
//                                            (ImportSummary counts the files left out)
var ImportLeftOut = [];

function ImportParseFailure(path, failure, manipulator, work) {
    var result = { "path": String(path), "failure": String(failure), "classes": [] };
    if (manipulator && work) {
        var ast = FileTools.ConcatPaths(work, "failed-" + ImportLeftOut.length + ".ast.xml");
        manipulator.SaveAstFile(ast);
        var count = Number(MLTools.XmlReadValue(ast, "count(//class)"));
        for (var c = 1; c <= count; ++c) {
            var at = "(//class)[" + c + "]";
            result.classes.push({ "name": String(MLTools.XmlReadValue(ast, "string(" + at + "/@name)")),
                                  "fullName": String(MLTools.XmlReadValue(ast, "string(" + at + "/@full-name)")),
                                  "header": String(MLTools.XmlReadValue(ast, "normalize-space(" + at + "/@content-before)")) });
        }
    }
    return result;
}

function ImportRaiseParseFailure(failure) {
    // The parse of its own raises the error with the file and the line.
    new CPhpManipulator().ParseSourceFile(failure.path);
    throw new Error(failure.failure);
}

// A source read as PHP reads it that the syntax tree can't hold (a control character): one warning
// naming its file and line, and the import goes on without it; the summary counts it.
function ImportLeaveOutUnreadable(path, message) {
    ImportLeftOut.push(String(path));
    ++ImportReport.warnings;
    MessageCenter.Message("Warning: " + message + ": the file can't be read and is left out");
}

// The statements of a parsed source that the parser could not read and passed over (a member, a
// statement of a body): one warning each, naming the file and line; the rest of the file is read.
function ImportWarnSkippedStatements(manipulator) {
    var skipped = manipulator.GetSkippedStatements();
    for (var i = 0; i < skipped.length; ++i) {
        ++ImportReport.warnings;
        MessageCenter.Message("Warning: " + skipped[i] + ": the statement can't be read and is left out");
    }
}

// The comments of a parsed or scanned source (a manipulator or a detector) that open with "/**" and no white space before a declaration
// and hold an "@": PHP reads no doc comment there, so they map nothing; one warning each.
function ImportWarnNotDocComments(manipulator) {
    ImportTellNotDocComments(manipulator.GetNotDocComments());
}

function ImportTellNotDocComments(comments) {
    for (var i = 0; i < comments.length; ++i) {
        ++ImportReport.warnings;
        MessageCenter.Message("Warning: " + comments[i] + ": the comment maps nothing");
    }
}

function ImportLeaveOut(failure) {
    ImportLeftOut.push(failure.path);
    ++ImportReport.warnings;
    MessageCenter.Message("Warning: " + failure.failure + ": the file maps nothing that is imported and is left out");
}


// One detector per file: a detector keeps the aliases of the files it scanned, which would
// resolve names of a later file. A file whose parse fails before a mapping is found goes to
// failures (given), not mapped. The comments that are no doc comments of a file not mapped are
// kept in notDocComments (given) by its path: the scan tells those of the files it reads no further.
function ImportDetectMappedClass(path, mapping, failures, notDocComments) {
    var detector = new CProgramAnnotationsDetector();
    var searched = [];
    for (var i = 0; i < mapping.classAnnotations.length; ++i)
        searched.push(mapping.namespace + "\\" + mapping.classAnnotations[i]);
    detector.InsertSearchedAnnotations(searched.join(","));
    detector.RegisterDefaultNamespaceForAnnotations(mapping.namespace, mapping.annotations);
    // The class annotations stand before the class: the scan may stop there, but never earlier
    // because of the file's length (licence headers).
    detector.InsertStopMarks("class");
    detector.SetMaximumScanLength(2147483647);
    var found = detector.ScanFile(path);
    // A source read on tells them when it is parsed.
    if (!found && notDocComments) {
        var comments = detector.GetNotDocComments(), kept = [];
        for (var c = 0; c < comments.length; ++c)
            kept.push(String(comments[c]));
        if (kept.length > 0)
            notDocComments[path] = kept;
    }
    var failure = String(detector.GetScanFailure());
    if (!found && failure.length > 0 && failures)
        failures.push(ImportParseFailure(path, failure, null, null));
    return found;
}

// The pieces merged and written as the project document by the framework's stylesheet, which
// with "report" "problems" lists the errors that stop the import and the warnings told (a warning
// with a "kind" counts one construct of that kind left out). Gives the document's path.
var ImportTargetsStylesheet = "gfs://Scripts/Common/mappedClassesTargets.xslt";

function ImportWriteMappedProject(project, pieces, stylesheet, work, framework, directory, filesRead) {
    ImportStep("Merging " + pieces.length + " " + framework + " mappings");
    var merged = FileTools.ConcatPaths(work, "classes.xml");
    MLTools.XmlMergeFiles(pieces, merged);
    // Resource models made entities, targets that name an interface or an abstract class settled.
    var settled = FileTools.ConcatPaths(work, "classes-settled.xml");
    MLTools.XslTransformation(merged, ImportTargetsStylesheet, settled, { "label": framework });
    merged = settled;

    var parameters = ImportRootParameters(project, directory);
    var problems = FileTools.ConcatPaths(work, "problems.xml");
    parameters.report = "problems";
    MLTools.XslTransformation(merged, stylesheet, problems, parameters);
    var error = String(MLTools.XmlReadValue(problems, "string(/problems/error[1]/@text)"));
    if (error.length > 0 && error != "(NULL)")
        throw new Error(error);
    // The warnings are read with one load of the report.
    var warnings = Number(MLTools.XmlReadValue(problems, "count(/problems/warning)"));
    var told = {};
    for (var w = 1; w <= warnings; ++w) {
        told["kind" + w] = "string(/problems/warning[" + w + "]/@kind)";
        told["text" + w] = "string(/problems/warning[" + w + "]/@text)";
    }
    if (warnings > 0)
        MLTools.XmlReadValues(problems, told);
    for (w = 1; w <= warnings; ++w) {
        var kind = String(told["kind" + w]);
        if (kind.length > 0 && kind != "(NULL)")
            ImportReport.leftOut[kind] = (ImportReport.leftOut[kind] || 0) + 1;
        ++ImportReport.warnings;
        MessageCenter.Message(String(told["text" + w]));
    }

    var document = FileTools.ConcatPaths(work, "project.maroka");
    parameters.report = "";
    ImportStep("Writing the " + framework + " model");
    MLTools.XslTransformation(merged, stylesheet, document, parameters);
    if (Number(MLTools.XmlReadValue(document, "count(/maroka/module/entity)")) == 0)
        ImportNoMapping(framework, directory, filesRead);
    ImportLoadDocument(project, document);
    return document;
}

// Whether the file holds nothing but blanks; such a source that does not parse maps nothing and
// is left out with a warning.
function ImportIsBlankFile(path) {
    var read = FileTools.TryReadTextFile(path);
    return String(read.failure).length == 0 && /^\s*$/.test(String(read.text));
}

function ImportLeaveOutBlankFile(path) {
    if (!ImportIsBlankFile(path))
        return false;
    ImportWarn("The file is empty: it maps nothing and is left out", path, 0);
    return true;
}

// One PHP source to its piece: parsed by a manipulator of its own (a manipulator's tree grows with
// every parse), its syntax tree saved as NAME.ast.xml in the work folder and transformed by the
// stylesheet with the parameters into NAME.KIND.xml, whose path it gives. Options: namespace and
// annotations, registered for unqualified use; framework, named when a source that does not begin
// with "<?php" ends the import (else its tree is empty); needed(failure), asked when the source
// can't be parsed (ImportParseFailure): true ends the import with the parse error, false leaves
// the file out (the piece is null), and with onFailure(failure) the caller decides later (null).
// Without either a parse error ends the import. With unreadable(path, message), a source whose
// syntax tree can't be written (text that a syntax-tree document can't hold) is left to it, and the
// piece is null; without it the import ends. With promoted, promoted constructor parameters
// that carry attributes are declared as properties too (the stylesheet's parameter
// promoted-declared is then "true"). An empty source that does not parse is left out with a warning (null).
function ImportPhpSourceToPiece(path, work, name, kind, stylesheet, parameters, options) {
    var manipulator = new CPhpManipulator();
    if (options.namespace)
        manipulator.RegisterDefaultNamespaceForAnnotations(options.namespace, options.annotations);
    var parsed;
    if (options.needed || options.onFailure) {
        parsed = manipulator.TryParseSourceFile(path);
        var text = String(manipulator.GetLastFailure());
        if (!parsed && text.length > 0) {
            if (ImportLeaveOutBlankFile(path))
                return null;
            var failure = ImportParseFailure(path, text, manipulator, work);
            if (options.onFailure)
                options.onFailure(failure);
            else if (options.needed(failure))
                ImportRaiseParseFailure(failure);
            else
                ImportLeaveOut(failure);
            return null;
        }
    } else {
        parsed = manipulator.ParseSourceFile(path);
    }
    if (!parsed && options.framework) {
        if (ImportLeaveOutBlankFile(path))
            return null;
        // The reason a parse of its own gives: a file that can't be read, or no PHP code.
        var probe = new CPhpManipulator();
        var reason = probe.TryParseSourceFile(path) ? "" : String(probe.GetLastFailure());
        throw new Error(options.framework + " source [" + path + "] can't be parsed" + (reason.length > 0 ? ": " + reason : ""));
    }
    ImportWarnSkippedStatements(manipulator);
    if (options.annotations)
        ImportWarnNotDocComments(manipulator);
    // Promoted constructor parameters with mapping attributes are read as the properties they declare.
    if (options.promoted && manipulator.DeclarePromotedProperties() > 0)
        parameters["promoted-declared"] = "true";
    manipulator.OptimizeAstTree();
    var ast = FileTools.ConcatPaths(work, name + ".ast.xml");
    if (options.unreadable) {
        if (!manipulator.TrySaveAstFile(ast)) {
            options.unreadable(path, String(manipulator.GetLastFailure()));
            return null;
        }
    } else {
        manipulator.SaveAstFile(ast);
    }
    MessageCenter.ProgressSetMessage("status", "Transforming [" + path + "]");
    var piece = FileTools.ConcatPaths(work, name + "." + kind + ".xml");
    MLTools.XslTransformation(ast, stylesheet, piece, parameters);
    return piece;
}

// The PHP sources whose text holds one of the marks of what the framework maps in code; all of
// them where the text can't be read here.
function ImportFilesWithCode(paths, marks) {
    if (typeof FileTools.TryReadTextFile != "function")
        return paths;
    var found = [];
    for (var i = 0; i < paths.length; ++i) {
        var read = FileTools.TryReadTextFile(paths[i]);
        if (String(read.failure).length > 0 || marks.test(String(read.text)))
            found.push(paths[i]);
    }
    return found;
}

function ImportScanMappedClasses(directory, mapping) {
    var root = ImportPath(directory);
    mapping.scanned = root;
    MessageCenter.ProgressSetMessage("operation", "Scanning " + mapping.framework + " project [" + root + "]");
    // YAML and XML files in a folder named "config" configure the project (mappedClassesCode.js).
    var candidates = ImportScanProject(root, mapping.masks.concat(["*.yml", "*.yaml", "*.xml"]));
    // Mapping files come first: a class they map takes their mapping. Their classes' parents are
    // declared in the PHP sources, which are then all read.
    var mappings = [], sources = [], others = [];
    mapping.configurations = [];
    mapping.failures = [];
    mapping.mapped = ImportMap();
    var notDocComments = ImportMap();
    ImportBegin();
    for (var i = 0; i < candidates.length; ++i) {
        var path = candidates[i];
        if (!/\.php$/i.test(path) && !mapping.xmlFiles.test(path) && !(mapping.yamlFiles && mapping.yamlFiles.test(path))) {
            if (/\/config\//i.test(path.substring(root.length)))
                mapping.configurations.push(path);
        } else if (!/\.php$/i.test(path) || (mapping.phpMappingFiles && mapping.phpMappingFiles.test(path.substring(root.length))))
            mappings.push(path);
        else if (ImportDetectMappedClass(path, mapping, mapping.failures, notDocComments)) {
            sources.push(path);
            mapping.mapped[path] = true;
        } else if (mapping.failures.length == 0 || mapping.failures[mapping.failures.length - 1].path != path)
            others.push(path);
    }
    var files = mappings.concat(sources);
    if (mappings.length > 0)
        files = files.concat(others);
    else if (mapping.codeMarks)
        files = files.concat(ImportFilesWithCode(others, mapping.codeMarks));
    // The parse of a file read on tells its comments that are no doc comments; the others' are told here.
    var read = ImportMap();
    for (i = 0; i < files.length; ++i)
        read[files[i]] = true;
    for (i = 0; i < others.length; ++i)
        if (notDocComments[others[i]] && !read[others[i]])
            ImportTellNotDocComments(notDocComments[others[i]]);
    MessageCenter.Message(mapping.framework + " mapping files found in [" + root + "]: " + files.length);
    return files;
}

function ImportMappedProject(project, files, mapping) {
    var root = mapping.scanned ? mapping.scanned : ImportPath(project.GetProjectRootDirectory());
    MessageCenter.ProgressSetMessage("operation", "Importing " + mapping.framework + " project [" + root + "]");
    if (files.length == 0) {
        // The sources that failed before a mapping was found are told first: they may be the reason.
        for (var f = 0; mapping.failures && f < mapping.failures.length; ++f)
            ImportLeaveOut(mapping.failures[f]);
        ImportNoMapping(mapping.framework, root, 0);
    }

    var work = new CTemporaryDirectory(mapping.framework.toLowerCase());
    var workPath = work.GetDirectoryPath();
    var pieces = [];
    // Sources the detector found mapped end the import when they don't parse; the others (read
    // for their classes' parents) only when a mapping names a class of theirs.
    var failures = mapping.failures ? mapping.failures.slice(0) : [];
    var keep = function(failure) {
        failures.push(failure);
    };
    for (var i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        ImportStep("Reading [" + path + "]");
        var piece = FileTools.ConcatPaths(workPath, "mapping-" + i + ".classes.xml");
        if (/\.php$/i.test(path)) {
            var options = { "namespace": mapping.namespace, "annotations": mapping.annotations, "promoted": true,
                            "unreadable": ImportLeaveOutUnreadable };
            if (!mapping.mapped || !mapping.mapped[path])
                options.onFailure = keep;
            var source = ImportPhpSourceToPiece(path, workPath, "source-" + i, "classes", mapping.stylesheets.annotations,
                                                { "file": path }, options);
            if (source)
                pieces.push(source);
        } else if (ImportLeaveOutBlankFile(path)) {
            continue;
        } else if (mapping.xmlFiles.test(path)) {
            MLTools.XslTransformation(path, mapping.stylesheets.xml, piece, { "file": path });
            pieces.push(piece);
        } else if (mapping.yamlFiles && mapping.yamlFiles.test(path)) {
            var yaml = FileTools.ConcatPaths(workPath, "mapping-" + i + ".yaml.xml");
            MLTools.ConvertYamlToXml(path, yaml);
            MLTools.XslTransformation(yaml, mapping.stylesheets.yaml, piece, { "file": path });
            pieces.push(piece);
        }
    }
    ImportSettleFailures(failures, pieces, workPath);
    pieces = ImportMappedCode(pieces, mapping, workPath, root);
    var document = ImportWriteMappedProject(project, pieces, mapping.stylesheets.project, workPath, mapping.framework, root,
                                            files.length);
    ImportSummary(mapping.framework, root, document);
}

// The sources that failed to parse, once every mapping is read: one that declares a class a mapping
// maps or names as a parent (or as its parent's parent) ends the import; the others are left out.
// A source that failed before its first class is taken for the class its file is named after.
function ImportSettleFailures(failures, pieces, work) {
    if (failures.length == 0)
        return;
    var merged = FileTools.ConcatPaths(work, "named-classes.xml");
    if (pieces.length > 0)
        MLTools.XmlMergeFiles(pieces, merged);
    // XPath tests of an attribute against a full name, or against a short name in any namespace.
    var exact = function(attribute, name) {
        return "@" + attribute + "='" + name + "'";
    };
    var anyNamespace = function(attribute, name) {
        return "@" + attribute + "='" + name + "' or substring(@" + attribute + ", string-length(@" + attribute + ") - "
               + name.length + ")='\\" + name + "'";
    };
    for (var f = 0; f < failures.length; ++f) {
        var failure = failures[f], names = [], test = exact;
        for (var c = 0; c < failure.classes.length; ++c)
            names.push(failure.classes[c].fullName.replace(/^\\/, ""));
        if (names.length == 0) {
            var base = String(FileTools.GetFileNameFromFullFileName(failure.path, false));
            if (/^\w+$/.test(base)) {
                names.push(base);
                test = anyNamespace;
            }
        }
        var mapped = [], parents = [];
        for (var n = 0; n < names.length; ++n) {
            mapped.push(test("name", names[n]), test("extends", names[n]));
            parents.push(test("extends", names[n]));
        }
        var needed = pieces.length > 0 && names.length > 0 &&
            Number(MLTools.XmlReadValue(merged, "count(//class[" + mapped.join(" or ") + "] | "
                + "//class-declaration[@name = //class/@name or @name = //class/@extends][" + parents.join(" or ")
                + "])")) > 0;
        if (needed)
            ImportRaiseParseFailure(failure);
        ImportLeaveOut(failure);
    }
}

// ---------------------------------------------------------------------------------------------
// PHP statement text: method bodies, which the parser keeps as text, read by the importers of
// frameworks whose mappings are calls (Laravel, CakePHP).
//   ImportPhpSkip(text, at)              the position after the string (heredoc, nowdoc) or comment
//                                        that starts at `at`, or after the inline HTML from a "?>"
//                                        to the next "<?php" or "<?=", else `at`
//   ImportPhpScan(text, start, visit)    visits the characters outside strings and comments
//   ImportPhpClosing(text, start)        the position after the bracket that closes the one at
//                                        `start`; -1 when the text ends first or another closes it
//   ImportPhpSplit(text, separator)      the parts between the separators that stand outside
//                                        brackets, strings and comments (a blank last part left out)
//   ImportPhpConcatenation(text)         the parts of a string concatenation at the expression's top
//                                        level ("$prefix . '_id'"); the text alone where it is none (a
//                                        dot between digits belongs to a number)
//   ImportPhpWithoutComments(text)       the text with its comments blanked, lines kept, and each
//                                        "?>" and the inline HTML after it a ";" (ImportPhpInlineHtml)
//   ImportPhpInlineHtml(text)            the text with each "?>" and the inline HTML after it, to
//                                        the next "<?php" or "<?=", a ";" and blanks, lines kept
//   ImportPhpReader(text)                a reader of literals and call chains: skip(), take(regex),
//                                        value(), arguments(), chain() (`broken` when a call of the
//                                        chain is not closed)
//   ImportPhpValue(text)                 the literal the whole text is, else the text as "other"
//   ImportPhpChain(text)                 the calls "->name(arguments)" the text starts with
// A value is { kind, value }: "string" (unescaped; `interpolated` true where a double-quoted text
// puts in a variable, `written` its text between the quotes), "number" (as written), "bool" (true or false), "null", "class" (the name
// before ::class, as written), "array" ({ kind, items: [{ key, value }] }, key null for a list
// item) or "other" (any other expression, its text).

function ImportPhpSkip(text, at) {
    var c = text.charAt(at), next = text.charAt(at + 1);
    // A heredoc or nowdoc ends at the first line that begins (after blanks) with its label.
    var heredoc = c == "<" ? /^<<<[ \t]*(["']?)([A-Za-z_\u0080-\uffff][\w\u0080-\uffff]*)\1[ \t]*\r?\n/.exec(text.substring(at, at + 256)) : null;
    if (heredoc) {
        var end = new RegExp("\\n[ \\t]*" + heredoc[2] + "(?![\\w\\u0080-\\uffff])", "g");
        end.lastIndex = at + heredoc[0].length - 1;
        var label = end.exec(text);
        return label ? label.index + label[0].length : text.length;
    }
    if (c == "'" || c == "\"") {
        for (var i = at + 1; i < text.length; ++i) {
            var d = text.charAt(i);
            if (d == "\\")
                ++i;
            else if (d == c)
                return i + 1;
        }
        return text.length;
    }
    // "#[" opens a PHP 8 attribute, not a comment. A line comment ends at "?>" too.
    if ((c == "/" && next == "/") || (c == "#" && next != "[")) {
        // "?>" is looked for within the line only: a search to the end of the text for each comment
        // made a text of many comments quadratic.
        var line = text.indexOf("\n", at);
        if (line < 0)
            line = text.length;
        var closed = text.substring(at, line).indexOf("?>");
        return closed >= 0 ? at + closed : line;
    }
    // "?>" ends the PHP code: the inline HTML after it is written out up to the next "<?php " or "<?=".
    if (c == "?" && next == ">") {
        var open = /<\?(?:php(?![^\s])|=)/gi;
        open.lastIndex = at + 2;
        var opened = open.exec(text);
        return opened ? opened.index + opened[0].length : text.length;
    }
    if (c == "/" && next == "*") {
        var close = text.indexOf("*/", at + 2);
        return close < 0 ? text.length : close + 2;
    }
    return at;
}

// Calls visit(character, position, depth) for each character from `start` on that stands outside
// strings and comments, depth counting the brackets open around it; ends at the first character for
// which visit answers true and gives its position, else -1.
function ImportPhpScan(text, start, visit) {
    var depth = 0;
    for (var i = start; i < text.length;) {
        var after = ImportPhpSkip(text, i);
        if (after > i) {
            i = after;
            continue;
        }
        var c = text.charAt(i);
        if (c == ")" || c == "]" || c == "}")
            --depth;
        if (visit(c, i, depth))
            return i;
        if (c == "(" || c == "[" || c == "{")
            ++depth;
        ++i;
    }
    return -1;
}

function ImportPhpClosing(text, start) {
    var close = { "(": ")", "[": "]", "{": "}" }[text.charAt(start)];
    var at = ImportPhpScan(text, start + 1, function(c, i, depth) {
        return depth < 0;
    });
    return at >= 0 && text.charAt(at) == close ? at + 1 : -1;
}

function ImportPhpSplit(text, separator) {
    var parts = [], begin = 0;
    ImportPhpScan(text, 0, function(c, i, depth) {
        if (c == separator && depth == 0) {
            parts.push(text.substring(begin, i));
            begin = i + 1;
        }
        return false;
    });
    if (text.substring(begin).replace(/\s+/g, "").length > 0)
        parts.push(text.substring(begin));
    return parts;
}

// The members one declaration declares (`const A = 1, B = 2;`, `public $a = [1, 2], $b;`), from
// the first member's name and the text after it: each name with the declaration's modifiers before
// its own assignment, as one member's text reads.
function ImportPhpDeclaredMembers(name, text) {
    var start = ImportPhpScan(text, 0, function(c, i, depth) {
        return depth == 0 && (c == "=" || c == ",");
    });
    if (start < 0)
        return [{ "name": name, "text": text }];
    var head = text.substring(0, start), parts = ImportPhpSplit(text.substring(start), ",");
    var members = [{ "name": name, "text": head + (parts[0] || "") }];
    for (var i = 1; i < parts.length; ++i) {
        var member = /^\s*\$?(\w+)\s*(=[\s\S]*)?$/.exec(ImportPhpWithoutComments(parts[i]));
        if (member)
            members.push({ "name": member[1], "text": head + (member[2] || "") });
    }
    return members;
}

function ImportPhpConcatenation(text) {
    var parts = [], begin = 0;
    ImportPhpScan(text, 0, function(c, i, depth) {
        if (c == "." && depth == 0 && text.charAt(i + 1) != "=" && text.charAt(i + 1) != "." && text.charAt(i - 1) != "." &&
            !(/\d/.test(text.charAt(i - 1)) && /\d/.test(text.charAt(i + 1)))) {
            parts.push(text.substring(begin, i));
            begin = i + 1;
        }
        return false;
    });
    parts.push(text.substring(begin));
    return parts;
}

function ImportPhpWithoutComments(text) {
    var source = String(text), result = "", begin = 0;
    for (var i = 0; i < source.length;) {
        var after = ImportPhpSkip(source, i);
        if (after == i) {
            ++i;
            continue;
        }
        var c = source.charAt(i);
        if (c != "'" && c != "\"" && c != "<") {
            // A "?>" ends the statement before it, as a ";" does.
            result += source.substring(begin, i) + (c == "?" ? ";" : " ") + source.substring(i + 1, after).replace(/[^\n]/g, " ");
            begin = after;
        }
        i = after;
    }
    return result + source.substring(begin);
}

function ImportPhpInlineHtml(text) {
    var source = String(text);
    if (source.indexOf("?>") < 0)
        return source;
    var result = "", begin = 0;
    for (var i = 0; i < source.length;) {
        var after = ImportPhpSkip(source, i);
        if (after == i) {
            ++i;
            continue;
        }
        // A line comment that "?>" ends is blanked: read again, it would run on over the ";".
        var c = source.charAt(i);
        if (c == "?" || ((c == "/" || c == "#") && source.substring(after, after + 2) == "?>")) {
            result += source.substring(begin, i) + (c == "?" ? ";" : " ") + source.substring(i + 1, after).replace(/[^\n]/g, " ");
            begin = after;
        }
        i = after;
    }
    return result + source.substring(begin);
}

function ImportPhpReader(text) {
    this.text = String(text);
    this.position = 0;
    this.broken = false;
    this.depth = 0;
}

// As deep as the PHP parser lets brackets nest: the reader recurses once per level.
var ImportPhpMaximumDepth = 256;

ImportPhpReader.prototype.rest = function() {
    return this.text.substring(this.position);
};

// Past blanks and comments.
ImportPhpReader.prototype.skip = function() {
    for (;;) {
        while (this.position < this.text.length && /\s/.test(this.text.charAt(this.position)))
            ++this.position;
        var c = this.text.charAt(this.position);
        if (c == "'" || c == "\"" || c == "<")
            return;
        var after = ImportPhpSkip(this.text, this.position);
        if (after == this.position)
            return;
        this.position = after;
    }
};

// An expression anchored by a leading "^", matched at a position of the whole text: the engine
// matches a substring only after copying it, which made each step of a reader cost the length of
// the text left. The expression, its "^" left out, is tried at lastIndex as a global one; the
// alternative of any one character stops it from searching further on.
var ImportPhpAnchored = {};

function ImportPhpMatchAt(expression, text, position) {
    var key = (expression.ignoreCase ? "i" : "") + expression.source;
    var at = ImportPhpAnchored[key];
    if (!at) {
        if (expression.source.charAt(0) != "^" || expression.multiline)
            throw new Error("not an expression anchored at its start: " + expression.source);
        at = ImportPhpAnchored[key] = new RegExp("(" + expression.source.substring(1) + ")|[\\s\\S]",
                                                 expression.ignoreCase ? "gi" : "g");
    }
    at.lastIndex = position;
    var match = at.exec(text);
    return match && match[1] !== undefined && match.index == position ? match.slice(1) : null;
}

// The match of the expression at the position (after blanks and comments), consumed; or null.
ImportPhpReader.prototype.take = function(expression) {
    this.skip();
    var match = ImportPhpMatchAt(expression, this.text, this.position);
    if (!match)
        return null;
    this.position += match[0].length;
    return match;
};

// Whether a value ends at the position: a separator, a closing bracket or the end follows.
ImportPhpReader.prototype.ended = function() {
    this.skip();
    return this.position >= this.text.length || ImportPhpMatchAt(/^(?:[,;)\]}]|=>)/, this.text, this.position) !== null;
};

// The bytes of a text (a string of codes below 256): its characters in UTF-8.
function ImportUtf8Bytes(text) {
    try {
        return unescape(encodeURIComponent(text));
    } catch (e) {
        // A lone surrogate has no UTF-8 form: it stands for U+FFFD.
        return unescape(encodeURIComponent(String(text).replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "$1\uFFFD")));
    }
}

// The text of bytes (a string of codes below 256) read as UTF-8; a byte of no whole sequence stands
// for the character of its code.
function ImportUtf8Text(bytes) {
    try {
        return decodeURIComponent(escape(bytes));
    } catch (e) {
    }
    var text = "";
    for (var i = 0; i < bytes.length;) {
        var b = bytes.charCodeAt(i), length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
        var sequence = bytes.substring(i, i + length), decoded = null;
        if (length > 1 && sequence.length == length) {
            try {
                decoded = decodeURIComponent(escape(sequence));
            } catch (e) {
            }
        }
        text += decoded !== null ? decoded : bytes.charAt(i);
        i += decoded !== null ? length : 1;
    }
    return text;
}

// The text of a double-quoted PHP string's body: \n \t \r \v \e \f, \\ \$ \", octal \ooo and
// hexadecimal \xhh (or \Xhh) bytes (the text then read as UTF-8) and \u{...} code points as PHP reads them,
// any other backslash kept.
function ImportPhpDoubleQuotedText(body, heredoc) {
    var named = { "n": "\n", "t": "\t", "r": "\r", "v": "\u000B", "e": "\u001B", "f": "\f", "\\": "\\", "$": "$", "\"": "\"" };
    // A heredoc keeps \" as written.
    if (heredoc)
        delete named["\""];
    var escapes = /\\(?:[0-7]{1,3}|[xX][0-9A-Fa-f]{1,2}|u\{[0-9A-Fa-f]+\}|[\s\S])/g;
    body = String(body);
    // The text as it is read, and its codes once an escape gives a code of no character alone.
    var text = "", codes = null, at = 0, m;
    var add = function(piece, code) {
        if (code !== undefined && code >= 0x80 && codes === null)
            codes = ImportUtf8Bytes(text);
        if (codes !== null)
            codes += code !== undefined ? String.fromCharCode(code) : ImportUtf8Bytes(piece);
        else
            text += code !== undefined ? String.fromCharCode(code) : piece;
    };
    while ((m = escapes.exec(body)) !== null) {
        add(body.substring(at, m.index));
        at = m.index + m[0].length;
        var escaped = m[0], c = escaped.charAt(1);
        var hex = c == "x" || c == "X";
        if (/[0-7]/.test(c) || (hex && escaped.length > 2)) {
            add(null, parseInt(escaped.substring(hex ? 2 : 1), hex ? 16 : 8) & 0xFF);
        } else if (c == "u" && escaped.length > 2) {
            var point = parseInt(escaped.substring(3, escaped.length - 1), 16);
            add(point > 0x10FFFF ? escaped : point > 0xFFFF ? String.fromCharCode(0xD800 + ((point - 0x10000) >> 10), 0xDC00 + ((point - 0x10000) & 0x3FF))
                                                            : String.fromCharCode(point));
        } else
            add(ImportHas(named, c) ? named[c] : escaped);
    }
    add(body.substring(at));
    return codes !== null ? ImportUtf8Text(codes) : text;
}

// A heredoc (<<<LABEL, read as a double-quoted text is) or a nowdoc (<<<'LABEL', as written): its
// lines up to the one of its label, the closing label's indentation taken from each, as PHP does.
ImportPhpReader.prototype.heredoc = function() {
    var open = this.take(/^<<<[ \t]*(["']?)([A-Za-z_\u0080-\uffff][\w\u0080-\uffff]*)(["']?)[ \t]*\r?\n/);
    if (!open)
        return null;
    if (open[1] != open[3]) {
        this.position -= open[0].length;
        return null;
    }
    var rest = this.text.substring(this.position);
    var close = new RegExp("(^|\\r?\\n)([ \\t]*)" + open[2] + "(?![\\w\\u0080-\\uffff])").exec(rest);
    if (!close) {
        this.position -= open[0].length;
        return null;
    }
    this.position += close.index + close[0].length;
    var indent = close[2], body = rest.substring(0, close.index).split("\n").map(function(line) {
        return line.substring(0, indent.length) == indent ? line.substring(indent.length) : line.replace(/^[ \t]+/, "");
    }).join("\n");
    if (open[1] == "'")
        return { "kind": "string", "value": body };
    var text = { "kind": "string", "value": ImportPhpDoubleQuotedText(body, true) };
    if (/\$[A-Za-z_{]/.test(body.replace(/\\[\s\S]/g, ""))) {
        text.interpolated = true;
        text.written = body;
    }
    return text;
};

ImportPhpReader.prototype.literal = function() {
    var match = this.take(/^'((?:[^'\\]|\\[\s\S])*)'/);
    if (match)
        return { "kind": "string", "value": match[1].replace(/\\(['\\])/g, "$1") };
    match = this.take(/^"((?:[^"\\]|\\[\s\S])*)"/);
    if (match) {
        var text = { "kind": "string", "value": ImportPhpDoubleQuotedText(match[1]) };
        // A variable put into the text ("$a", "{$a->b}", "${a}") is read at run time.
        if (/\$[A-Za-z_{]/.test(match[1].replace(/\\[\s\S]/g, ""))) {
            text.interpolated = true;
            text.written = match[1];
        }
        return text;
    }
    var doc = this.heredoc();
    if (doc)
        return doc;
    match = this.take(ImportPhpNumberLiteral);
    var number = match ? ImportPhpNumberValue(match[0]) : null;
    if (number !== null)
        return { "kind": "number", "value": number };
    if (match)
        this.position -= match[0].length;
    match = this.take(/^(true|false|null)(?![\w\\:])/i);
    if (match) {
        var word = match[1].toLowerCase();
        return word == "null" ? { "kind": "null" } : { "kind": "bool", "value": word == "true" };
    }
    match = this.take(/^([\\\w]+)\s*::\s*class(?!\w)/i);
    if (match)
        return { "kind": "class", "value": match[1] };
    if (this.take(/^(\[|array\s*\()/i))
        return this.array();
    return null;
};

// The value at the position; in an array, "=>" ends it too.
ImportPhpReader.prototype.value = function(inArray) {
    this.skip();
    var start = this.position;
    var literal = this.literal();
    if (literal && this.ended())
        return literal;
    // Anything else (a constant, a variable, an expression) is kept as its text.
    var text = this.text;
    var end = ImportPhpScan(text, start, function(c, i, depth) {
        return depth < 0 || (depth == 0 && (c == "," || (inArray && c == "=" && text.charAt(i + 1) == ">")));
    });
    this.position = end < 0 ? text.length : end;
    return { "kind": "other", "value": this.text.substring(start, this.position).replace(/^\s+|\s+$/g, "") };
};

// After "[" or "array(": the items up to the closing bracket.
ImportPhpReader.prototype.array = function() {
    if (this.depth >= ImportPhpMaximumDepth)
        throw new Error("PHP value nests deeper than " + ImportPhpMaximumDepth + " levels");
    ++this.depth;
    try {
        return this.items();
    } finally {
        --this.depth;
    }
};

ImportPhpReader.prototype.items = function() {
    var items = [];
    for (;;) {
        if (this.take(/^[\])]/))
            return { "kind": "array", "items": items };
        var first = this.value(true);
        var item = { "key": null, "value": first };
        if (this.take(/^=>/))
            item = { "key": first, "value": this.value(true) };
        items.push(item);
        if (!this.take(/^,/)) {
            if (!this.take(/^[\])]/))
                throw new Error("unbalanced array");
            return { "kind": "array", "items": items };
        }
    }
};

// After "(": the arguments up to the closing bracket; a named argument ("table: 'users'") is its
// value with the parameter's name in `parameter`.
ImportPhpReader.prototype.arguments = function() {
    var values = [];
    if (this.take(/^\)/))
        return values;
    for (;;) {
        var named = this.take(/^([A-Za-z_]\w*)\s*:(?!:)/);
        var argument = this.value(false);
        if (named)
            argument.parameter = named[1];
        values.push(argument);
        if (this.take(/^\)/))
            return values;
        if (!this.take(/^,/))
            throw new Error("unbalanced call");
    }
};

ImportPhpReader.prototype.chain = function() {
    var calls = [];
    for (;;) {
        var start = this.position;
        var call = this.take(/^->\s*(\w+)\s*\(/);
        if (!call)
            return calls;
        try {
            calls.push({ "name": call[1], "arguments": this.arguments() });
        } catch (e) {
            this.position = start;
            this.broken = true;
            return calls;
        }
    }
};

// A PHP number literal: decimal, with an exponent, hexadecimal, octal (0o17, 017) or binary, its
// digits maybe grouped by "_" (1_000).
var ImportPhpNumberLiteral = (function() {
    var digits = "\\d+(?:_\\d+)*";
    return new RegExp("^-?(?:0[xX][0-9a-fA-F]+(?:_[0-9a-fA-F]+)*|0[bB][01]+(?:_[01]+)*|0[oO][0-7]+(?:_[0-7]+)*|" +
                      "(?:" + digits + "\\.(?:" + digits + ")?|\\." + digits + "|" + digits + ")(?:[eE][+-]?" + digits +
                      ")?)(?![\\w.])");
})();

// The value of a number literal as PHP reads it, in decimal: 1_000 is 1000, 0x1F 31, 0o17 and 017
// 15, 0b101 5, worked out from its digits (0x20000000000001 is 9007199254740993); a decimal or float
// literal keeps its text without the "_". Null for a hexadecimal, octal or binary one past
// PHP_INT_MAX, which PHP holds as a float (ImportPhpLiteralDigits gives its digits).
function ImportPhpNumberValue(literal) {
    return ImportPhpLiteralDigits(literal, true);
}

// A number literal's text in decimal, exactly, whatever its size: a hexadecimal, octal or binary
// literal's digits turned into decimal ones (0xFFFFFFFFFFFFFFFFF is 295147905179352825855), any other
// as written without the "_"; with INTEGER, null for such a literal past PHP_INT_MAX.
function ImportPhpLiteralDigits(literal, integer) {
    var sign = literal.charAt(0) == "-" ? "-" : "";
    var digits = literal.substring(sign.length).replace(/_/g, "");
    var prefixed = /^0[xXbBoO]/.test(digits);
    var octal = !prefixed && /^0\d+$/.test(digits);
    if (!prefixed && !octal)
        return sign + digits;
    var radix = octal ? 8 : { "x": 16, "b": 2, "o": 8 }[digits.charAt(1).toLowerCase()];
    // Base 10^7 parts, the lowest first.
    var parts = [0];
    for (var i = octal ? 1 : 2; i < digits.length; ++i)
        ImportDecimalPartsMultiplyAdd(parts, radix, parseInt(digits.charAt(i), radix));
    var text = ImportDecimalPartsText(parts);
    var past = text.length > 19 || (text.length == 19 && text > "9223372036854775807");
    if (integer && past)
        return null;
    // PHP reads a binary one past PHP_INT_MAX a digit at a time as value * 2 + c - '0' in doubles, the
    // character's code added and taken away: past 2^59 the sum rounds so that later digits drop, and
    // a value that reaches a power of two there falls a step below it, so 0b1 and 1,024 zeros is the
    // largest double, not INF. Its exact digits, or those written where the double overflows.
    if (past && radix == 2) {
        var value = 0;
        for (var b = 2; b < digits.length; ++b)
            value = value * 2 + digits.charCodeAt(b) - 48;
        if (value != Infinity) {
            var exact = ImportExactDecimal(value);
            text = exact.digits + new Array(exact.power - exact.digits.length + 2).join("0");
        }
    }
    return sign + text;
}

// A number held as base 10^7 parts, the lowest first: multiplied by `factor`, `add` added, in place.
function ImportDecimalPartsMultiplyAdd(parts, factor, add) {
    var carry = add;
    for (var i = 0; i < parts.length; ++i) {
        var part = parts[i] * factor + carry;
        parts[i] = part % 10000000;
        carry = Math.floor(part / 10000000);
    }
    if (carry > 0)
        parts.push(carry);
}

// The decimal digits of a number held as base 10^7 parts.
function ImportDecimalPartsText(parts) {
    var text = String(parts[parts.length - 1]);
    for (var k = parts.length - 2; k >= 0; --k)
        text += String(10000000 + parts[k]).substring(1);
    return text;
}

// The exact decimal value of a finite positive double: { digits (no leading or trailing zero),
// power (of ten, of the first digit) }. The double is m * 2^e with m an integer below 2^53 (found by
// exact halvings and doublings), worked out in base 10^7 parts: m * 2^e, or m * 5^-e / 10^-e.
function ImportExactDecimal(value) {
    var m = value, e = 0;
    while (m < 4503599627370496) { // 2^52
        m *= 2;
        --e;
    }
    while (m >= 9007199254740992) { // 2^53
        m /= 2;
        ++e;
    }
    var parts = [];
    for (; m > 0; m = Math.floor(m / 10000000))
        parts.push(m % 10000000);
    var factor = e < 0 ? 5 : 2;
    for (var n = Math.abs(e); n > 0; --n)
        ImportDecimalPartsMultiplyAdd(parts, factor, 0);
    var text = ImportDecimalPartsText(parts);
    var power = text.length - 1 + (e < 0 ? e : 0);
    return { "digits": text.replace(/0+$/, ""), "power": power };
}

// The text PHP makes of a number (ImportPhpNumberValue's text) it holds as a float: a literal with a
// point or an exponent, or an integer past PHP_INT_MAX (its sign aside: -9223372036854775808 too),
// in PHP's precision of 14 digits: 1e3 is 1000, 99999999999999999999 1.0E+20, 2e308 INF, 1e-400 0,
// 4.9e-324 4.9406564584125E-324. Any other text as it stands.
function ImportPhpFloatText(text) {
    var match = /^(-?)(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.exec(String(text));
    if (!match)
        return text;
    var sign = match[1], body = match[2] + (match[3] || "");
    var integer = body.replace(/^0+(?=\d)/, "");
    if (/^\d+$/.test(body) && (integer.length < 19 || (integer.length == 19 && integer <= "9223372036854775807")))
        return text;
    var value = Number(body);
    if (value == Infinity)
        return sign + "INF";
    if (value == 0)
        return sign + "0";
    // The double's exact decimal digits, rounded to 14 as PHP rounds them (to nearest, a tie to
    // even): the engine's shortest digits would round a second time, and its toPrecision is
    // wrong for subnormals.
    var exact = ImportExactDecimal(value);
    var digits = exact.digits, power = exact.power;
    if (digits.length > 14) {
        var rest = digits.substring(14);
        digits = digits.substring(0, 14);
        var up = rest.charAt(0) > "5" || (rest.charAt(0) == "5" && (/[1-9]/.test(rest.substring(1)) ||
                                                                    Number(digits.charAt(13)) % 2 == 1));
        if (up) {
            var bumped = "";
            var carry = 1;
            for (var d = 13; d >= 0; --d) {
                var digit = Number(digits.charAt(d)) + carry;
                carry = digit > 9 ? 1 : 0;
                bumped = String(digit % 10) + bumped;
            }
            if (carry) {
                bumped = "1" + bumped.substring(0, 13);
                ++power;
            }
            digits = bumped;
        }
    }
    digits = digits.substring(0, 14).replace(/0+$/, "");
    if (power < -4 || power >= 14)
        return sign + digits.charAt(0) + "." + (digits.substring(1) || "0") + "E" + (power < 0 ? "-" : "+") +
               Math.abs(power);
    if (power < 0)
        return sign + "0." + new Array(-power).join("0") + digits;
    if (digits.length <= power + 1)
        return sign + digits + new Array(power + 2 - digits.length).join("0");
    return sign + digits.substring(0, power + 1) + "." + digits.substring(power + 1);
}

function ImportPhpValue(text) {
    var reader = new ImportPhpReader(text);
    try {
        var value = reader.value(false);
        reader.skip();
        if (reader.position >= reader.text.length)
            return value;
    } catch (e) {
    }
    return { "kind": "other", "value": String(text).replace(/^\s+|\s+$/g, "") };
}

function ImportPhpChain(text) {
    return new ImportPhpReader(text).chain();
}

// ---------------------------------------------------------------------------------------------
// Values of PHP statement text, names and lists, as the importers of Laravel and CakePHP read them.
//   ImportPhpText(value, fallback)     the text of a literal scalar (a string, a number as written,
//                                      a bool as "true" or "false", a class name); `fallback` ("" if
//                                      not given) for no value, null, an array or an expression
//   ImportPhpSource(value)             the same, an expression as its text; "" for no value, null or
//                                      an array
//   ImportPhpList(value)               the texts (ImportPhpSource) of an array's items; a value that is
//                                      no array and whose text is not empty as the list of it
//   ImportPhpNumber(value, fallback)   the text of a number literal, or of the number an arithmetic
//                                      expression of number literals (+ - * / % **, brackets) gives;
//                                      `fallback` for any other value
//   ImportPhpOptions(value)            the items of an array by key text (a map, see ImportMap)
//   ImportPhpPositional(arguments, parameters)
//                                      the arguments of a call in the order of the parameters' names:
//                                      the positional ones, then each named one at its parameter
//   ImportPhpGroupUses(prefix, list)   the imports of a group use statement, as { alias, namespace }
//   ImportPhpResolve(file, name, quoted)
//                                      a class name as PHP resolves it in a file { namespace, uses:
//                                      [{ alias, namespace }] }: a leading "\" or a quoted name is
//                                      a full name
//   ImportPhpShortName(className), ImportPhpNamespaceOf(className)
//   ImportMap()                        an object without inherited keys ("constructor" is a plain key)
//   ImportHas(object, key)             whether the key is the object's own
//   ImportFindNamed(list, name)        the first item whose name is the name, else null
//   ImportSameList(left, right)        whether the two lists of names are equal
//   ImportRenameIn(list, from, to)     each item that is `from` becomes `to`
//   ImportCompareFileNames(left, right)
//                                      orders paths by file name, then by path (migrations)
// XML of the documents the scripts write
//   ImportXmlAttribute(name, value)    ' name="value"', the value escaped
//   ImportXmlElement(name, attributes, content)
//                                      the element with the attributes of the object (in the order
//                                      of its keys; null, undefined and false left out, true written
//                                      "true") and the content (XML text, or a list of XML texts);
//                                      without content it closes itself
//   ImportXmlAttributes(attributes)    one <attribute name="key">value</attribute> per key

function ImportPhpText(value, fallback) {
    if (!value || value.kind == "null" || value.kind == "other" || value.kind == "array")
        return fallback === undefined ? "" : fallback;
    return String(value.value);
}

function ImportPhpSource(value) {
    if (!value || value.kind == "null" || value.kind == "array")
        return "";
    return String(value.value);
}

function ImportPhpList(value) {
    var list = [];
    if (value && value.kind == "array") {
        for (var i = 0; i < value.items.length; ++i)
            list.push(ImportPhpSource(value.items[i].value));
    } else if (ImportPhpSource(value) != "") {
        list.push(ImportPhpSource(value));
    }
    return list;
}

function ImportPhpNumber(value, fallback) {
    if (value && value.kind == "number")
        return value.value;
    if (!value || value.kind != "other")
        return fallback;
    var text = value.value, at = 0;
    var blank = function() {
        while (/\s/.test(text.charAt(at)))
            ++at;
    };
    // sum: product (("+" | "-") product)*; product: power (("*" | "/" | "%") power)*;
    // power: unary ("**" power)?; unary: ("-" | "+") unary | number | "(" sum ")"
    var sum, unary;
    var power = function() {
        var base = unary();
        blank();
        if (text.substring(at, at + 2) == "**") {
            at += 2;
            return Math.pow(base, power());
        }
        return base;
    };
    var product = function() {
        var result = power();
        for (;;) {
            blank();
            var c = text.charAt(at);
            if ((c != "*" && c != "/" && c != "%") || text.substring(at, at + 2) == "**")
                return result;
            ++at;
            var right = power();
            result = c == "*" ? result * right : c == "/" ? result / right : result % right;
        }
    };
    sum = function() {
        var result = product();
        for (;;) {
            blank();
            var c = text.charAt(at);
            if (c != "+" && c != "-")
                return result;
            ++at;
            result = c == "+" ? result + product() : result - product();
        }
    };
    unary = function() {
        blank();
        var c = text.charAt(at);
        if (c == "-" || c == "+") {
            ++at;
            return c == "-" ? -unary() : unary();
        }
        if (c == "(") {
            ++at;
            var inner = sum();
            blank();
            if (text.charAt(at) != ")")
                throw new Error("unbalanced");
            ++at;
            return inner;
        }
        var number = ImportPhpNumberLiteral.exec(text.substring(at));
        var value = number ? ImportPhpNumberValue(number[0]) : null;
        // A script number holds a hexadecimal, octal or binary integer exactly up to 2^53 only.
        if (value === null || (Math.abs(Number(value)) > 9007199254740991 && /^-?0[\dxXbBoO]/.test(number[0])))
            throw new Error("no number");
        at += number[0].length;
        return Number(value);
    };
    try {
        var result = sum();
        blank();
        return at == text.length && isFinite(result) ? String(result) : fallback;
    } catch (e) {
        return fallback;
    }
}

function ImportPhpOptions(value) {
    var options = ImportMap();
    if (value && value.kind == "array")
        for (var i = 0; i < value.items.length; ++i)
            if (value.items[i].key)
                options[ImportPhpSource(value.items[i].key)] = value.items[i].value;
    return options;
}

function ImportPhpPositional(values, parameters) {
    var ordered = [];
    for (var i = 0; i < values.length; ++i) {
        var at = values[i].parameter === undefined ? i : parameters.indexOf(values[i].parameter);
        if (at >= 0 && ordered[at] === undefined)
            ordered[at] = values[i];
    }
    return ordered;
}

function ImportPhpResolve(file, name, quoted) {
    var text = String(name);
    if (text.charAt(0) == "\\")
        return text.substring(1);
    if (quoted)
        return text;
    // An imported name matches in any letter case, as PHP's class names do.
    var first = text.split("\\")[0];
    for (var i = 0; i < file.uses.length; ++i) {
        var use = file.uses[i];
        var alias = use.alias.length > 0 ? use.alias : use.namespace.split("\\").pop();
        if (alias.toLowerCase() == first.toLowerCase())
            return use.namespace + text.substring(first.length);
    }
    return file.namespace.length > 0 ? file.namespace + "\\" + text : text;
}

// The imports of a group use statement (`use A\B\{C, D\E as F}`: prefix "A\B\", list "{C, D\E as F}"),
// as PHP reads them: [{ alias ("" for none), namespace }]; the function and const imports of a mixed
// group are left out.
function ImportPhpGroupUses(prefix, list) {
    var uses = [];
    var base = String(prefix).replace(/^\\/, "");
    if (base.length > 0 && base.charAt(base.length - 1) != "\\")
        base += "\\";
    var items = String(list).replace(/^\s*\{|\}\s*;?\s*$/g, "").split(",");
    for (var i = 0; i < items.length; ++i) {
        var m = /^\s*([\\\w]+)(?:\s+as\s+(\w+))?\s*$/i.exec(items[i]);
        if (m && !/^(?:function|const)$/i.test(m[1]))
            uses.push({ "alias": m[2] || "", "namespace": base + m[1].replace(/^\\/, "") });
    }
    return uses;
}

// A PHP method or class name as the framework spells it: the one of NAMES it matches in any letter
// case (PHP's names ignore it), the name as written where none does.
function ImportPhpNameAmong(name, names) {
    var lower = String(name).toLowerCase();
    for (var i = 0; i < names.length; ++i)
        if (String(names[i]).toLowerCase() == lower)
            return names[i];
    return name;
}

function ImportPhpShortName(className) {
    return String(className).split("\\").pop();
}

function ImportPhpNamespaceOf(className) {
    var text = String(className);
    return text.substring(0, Math.max(0, text.lastIndexOf("\\")));
}

function ImportMap() {
    return Object.create(null);
}

function ImportHas(object, key) {
    return Object.prototype.hasOwnProperty.call(object, key);
}

function ImportFindNamed(list, name) {
    for (var i = 0; i < list.length; ++i)
        if (list[i].name == name)
            return list[i];
    return null;
}

function ImportSameList(left, right) {
    return left.join(",") == right.join(",");
}

function ImportRenameIn(list, from, to) {
    for (var i = 0; i < list.length; ++i)
        if (list[i] == from)
            list[i] = to;
}

function ImportCompareFileNames(left, right) {
    var a = String(left), b = String(right);
    var x = a.substring(a.lastIndexOf("/") + 1), y = b.substring(b.lastIndexOf("/") + 1);
    return x < y ? -1 : x > y ? 1 : a < b ? -1 : a > b ? 1 : 0;
}

function ImportXmlAttribute(name, value) {
    return " " + name + "=\"" + ImportXmlEscape(value) + "\"";
}

function ImportXmlElement(name, attributes, content) {
    var xml = "<" + name;
    for (var key in attributes) {
        var value = attributes[key];
        if (value !== null && value !== undefined && value !== false)
            xml += ImportXmlAttribute(key, value === true ? "true" : value);
    }
    var inner = content instanceof Array ? content.join("") : content === undefined || content === null ? "" : String(content);
    return inner.length == 0 ? xml + "/>" : xml + ">" + inner + "</" + name + ">";
}

function ImportXmlAttributes(attributes) {
    var xml = "";
    for (var key in attributes)
        xml += ImportXmlElement("attribute", { "name": key }, ImportXmlEscape(attributes[key]));
    return xml;
}

// The orm-attributes element of the attributes, "" for none.
function ImportOrmAttributesXml(attributes) {
    var xml = ImportXmlAttributes(attributes);
    return xml.length == 0 ? "" : ImportXmlElement("orm-attributes", {}, xml);
}

function ImportIndexXml(name, fields, unique) {
    var content = [];
    for (var i = 0; i < fields.length; ++i)
        content.push(ImportXmlElement("index-field", { "name": fields[i] }));
    return ImportXmlElement("index", { "name": name, "unique": !!unique }, content);
}

function ImportPhpIsFalse(value) {
    return !!value && value.kind == "bool" && !value.value;
}

// ---------------------------------------------------------------------------------------------
// PHP statements of a method body, for importers that follow a method's control flow (Laravel's
// migrations).
//   ImportPhpStatements(text)          the statements of the text, in order: { kind: "if", branches:
//                                      [{ condition, body }], otherwise: body or null }; { kind:
//                                      "loop", head, body } (for, foreach, while, do); { kind: "try",
//                                      body } (the catch and finally blocks left out); { kind:
//                                      "block", body }; { kind: "switch", head, subject, body,
//                                      cases: [{ value (null for default), body }] }; { kind:
//                                      "label", value, start, end } (a case's); { kind: "return",
//                                      text }; { kind: "other", text } (a declaration); { kind:
//                                      "expression", text }. Bodies are text: a braced block's
//                                      inside, the statements of the alternative syntax's (if (...):
//                                      ... elseif (...): ... else: ... endif;, foreach, for, while
//                                      and switch up to their end word), or one statement. With
//                                      labelsOnly a switch's cases
//                                      are left empty (the scan for its own labels).
//   ImportPhpClosure(text)             the closure or arrow function that the whole text is:
//                                      { parameters: [names without "$"], uses: [names], references:
//                                      [the names of uses taken by reference], body, arrow },
//                                      else null; an arrow function's body is its expression
//   ImportPhpClosures(text)            the closures and arrow functions inside the text, outermost
//                                      only, in order
//   ImportPhpWalk(text, branch, visit, loop, choose, guessed)
//                                      walks the statements through their control flow: the body
//                                      of an if that branch(statement) gives (null for none), the
//                                      bodies of loops, try and blocks once, each expression
//                                      statement's text to visit (and a return's value,
//                                      visit(text, true), where visit.readsReturns is set); false
//                                      when a return ends it.
//                                      loop(statement), where given, may run a loop itself: it
//                                      gives true or false (a return ended it), a jump out of the
//                                      structures around it (ImportPhpLoopPass), or undefined to
//                                      leave the loop to the walk. A break or continue (of N levels)
//                                      in a loop's body or a switch's case leaves that many loops
//                                      and switches: a continue of the innermost loop ends its
//                                      pass, a switch is left by either. One, or a return, in the
//                                      branch of an if, or the case of a switch, that ImportPhpBranch
//                                      or ImportPhpSwitchCase took undecided is taken as not jumping:
//                                      the statements after the if, or the switch, are read,
//                                      and guessed(statement, jump), where given, is called with
//                                      the if or switch and the jump so taken (ImportPhpJumpOf). A jump
//                                      of more levels than stand around it leaves them all.
//                                      choose(statement), where given,
//                                      gives the index of the case a switch runs from (-1 for
//                                      none), through the cases after it up to a break; without
//                                      it a switch is not walked
//   ImportPhpWalkBody(text, branch, visit, loop, choose, guessed)
//                                      the walk of one pass of a loop's body: "return" where a
//                                      return ends it, "break:N" or "continue:N" where a jump of N
//                                      levels left it, else "on"
//   ImportPhpJumpOf(ended)             the jump that ended a walk: { kind, text, written (the
//                                      statement as the source writes it), target }, target
//                                      the loop or switch it leaves or continues among those the
//                                      walks stand in (null for a return or too many levels)
//   ImportPhpWithinTarget(jump)        whether the walk still stands in that jump's loop or switch
//                                      (a break's) or in its pass (a continue's); true for no target
//   ImportPhpLoopPass(ended)           what a pass's end means to its loop: false for a return,
//                                      "stop" where a break leaves the loop, a jump of the levels
//                                      left around the loop ("break:1"), else true (the next pass)
//   ImportPhpSwitchCase(statement, decide, undecided)
//                                      the case a switch runs from: the first whose "subject ==
//                                      value" decide(text) does not give false (true, or null for
//                                      not decided, when undecided(value, the case's jumps for
//                                      ImportPhpJumpsTaken) is called), else the default's, else -1
//   ImportPhpBranch(statement, decide, undecided)
//                                      the body an if runs: the first branch whose condition
//                                      decide(text) does not give false (true, or null for not
//                                      decided, when undecided(condition, text of the other
//                                      bodies, the body's jumps for ImportPhpJumpsTaken) is called), else
//                                      the else body or null
//   ImportPhpJumps(text, levels, parsed, from)
//                                      the jumps out of the statements (read within the parsed
//                                      text they begin at FROM in, where given): { jump: whether a break or
//                                      continue leaves more loops and switches than LEVELS (0 by
//                                      default) and those among them, return: whether a return
//                                      stands anywhere among them }
//   ImportPhpJumpFaults(text)          the break and continue statements PHP refuses to compile,
//                                      in any branch: [{ text, word, levels, around, at }] (at:
//                                      where it begins in the text), where
//                                      levels is 0 (a literal that is no positive integer: 0, 2.0,
//                                      '2'), -1 (no literal: break $n, break -1) or more than the
//                                      loops and switches around it; and the "else if (...):" of
//                                      the alternative syntax, which PHP refuses to parse, read as
//                                      elseif: { text, word: "else if", refused: true, at }
//                                      (around) in its function or closure
//   ImportPhpJumpsTaken(jumps)         the words that add to a message of a condition not decided
//                                      how ImportPhpJumps(body) were taken: ", its return taken as
//                                      not returning", or "" for none
//   ImportPhpCondition(text, operand)  a condition decided: true, false, or null; reads !, &&, ||,
//                                      and, or, ===, ==, !==, !=, <> and brackets over literals;
//                                      operand(reader) reads an operand of the framework's own
//                                      ({ kind: "string", value }, { kind: "bool", value } or
//                                      { kind: "other" }), or gives null to leave it to the literals
//   ImportPhpTernary(text, computed)   the parts of a conditional expression "c ? a : b" whose two
//                                      branches are literals or arrays (or any values, with
//                                      computed): { condition (its text), then, otherwise
//                                      (values) }; null for any other text
//   ImportPhpTernaryValue(text, decide, undecided)
//                                      the value of such an expression: the branch decide(condition)
//                                      gives (true, false or null), the first where it is not
//                                      decided, when undecided(condition) is called (as an if reads
//                                      its first branch); null for any other text
//   ImportPhpConditionCall(reader, head, decide)
//                                      such an operand that is a call: null when the expression
//                                      head (up to "(") does not match at the reader; else its
//                                      arguments read and decide(match, arguments) (true, false or
//                                      null) made an operand

// The position after the blanks and comments at `at`.
function ImportPhpBlank(text, at) {
    for (;;) {
        while (at < text.length && /\s/.test(text.charAt(at)))
            ++at;
        var c = text.charAt(at);
        if (c == "'" || c == "\"" || c == "<")
            return at;
        var after = ImportPhpSkip(text, at);
        if (after == at)
            return at;
        at = after;
    }
}

// The end of the expression statement at `at`: after its ";" at depth 0, else the text's end.
function ImportPhpStatementEnd(text, at) {
    var end = ImportPhpScan(text, at, function(c, i, depth) {
        return depth < 0 || (c == ";" && depth == 0);
    });
    if (end < 0)
        return text.length;
    return text.charAt(end) == ";" ? end + 1 : end;
}

function ImportPhpStatements(text, labelsOnly) {
    var parsed = { "source": ImportPhpInlineHtml(text), "closings": null, "read": {} };
    return ImportPhpStatementsIn(parsed, 0, parsed.source.length, labelsOnly);
}

// The end of the bracket group that opens at `at` in the parsed text (as ImportPhpClosing gives
// it), from the ends of all its groups found in one scan; -1 for none before `to`.
function ImportPhpParsedClosing(parsed, at, to) {
    var source = parsed.source;
    if (!parsed.closings) {
        var closings = {}, open = [];
        ImportPhpScan(source, 0, function(c, i) {
            if (c == "(" || c == "[" || c == "{")
                open.push(i);
            else if ((c == ")" || c == "]" || c == "}") && open.length > 0) {
                var opened = open.pop();
                closings[opened] = { "(": ")", "[": "]", "{": "}" }[source.charAt(opened)] == c ? i + 1 : -1;
            }
            return false;
        });
        for (var o = 0; o < open.length; ++o)
            closings[open[o]] = -1;
        parsed.closings = closings;
    }
    var end = parsed.closings[at];
    if (end === undefined)
        end = ImportPhpClosing(source, at); // a bracket the scan from the start did not see as one
    return end > to ? -1 : end;
}

// The statements of [from, to) of the parsed text, their positions in the whole text. A statement
// read once is not read again (a walk reads each nested body's statements, which reading the body
// around them read), nor is the end of a bracket group looked for again.
function ImportPhpStatementsIn(parsed, from, to, labelsOnly) {
    var source = parsed.source, statements = [], at = from;
    labelsOnly = !!labelsOnly;
    statements.parsed = parsed;
    // Where the last group's inside, and the last body, begin in the text.
    var groupAt = 0, bodyAt = 0;
    // The bracket group that opens at the position (after blanks): its inside, or null.
    var group = function() {
        at = ImportPhpBlank(source, at);
        if (at >= to || (source.charAt(at) != "(" && source.charAt(at) != "{"))
            return null;
        var end = ImportPhpParsedClosing(parsed, at, to);
        if (end < 0)
            end = to;
        var inside = source.substring(at + 1, Math.max(at + 1, end - 1));
        groupAt = at + 1;
        at = end;
        return inside;
    };
    // A body: a braced block's inside, or the one statement that follows.
    var body = function() {
        at = ImportPhpBlank(source, at);
        if (at < to && source.charAt(at) == "{") {
            var inside = group();
            bodyAt = groupAt;
            return inside;
        }
        var start = at;
        statement();
        bodyAt = start;
        return source.substring(start, at);
    };
    // The end of the expression statement at the position, within the text read.
    var statementEnd = function() {
        return at >= to ? at : Math.max(at, Math.min(ImportPhpStatementEnd(source, at), to));
    };
    var keyword = function(expression) {
        at = ImportPhpBlank(source, at);
        var match = at < to ? expression.exec(source.substring(at, Math.min(at + 40, to))) : null;
        if (match)
            at += match[0].length;
        return match;
    };
    // Whether a body of the alternative syntax ("if (...):", "foreach (...):") opens here.
    var alternativeOpens = function() {
        at = ImportPhpBlank(source, at);
        return at < to && source.charAt(at) == ":" && (at + 1 >= to || source.charAt(at + 1) != ":");
    };
    // A body of the alternative syntax after its ":": the statements up to the word `ends` matches
    // (an elseif, else or endif of its own level: inner blocks are read whole), the end word and its
    // ";" taken where `closing` matches it (alternativeClosed then true).
    var alternativeClosed = false;
    var alternative = function(ends, closing) {
        var start = ++at;
        // The statements are read for their end alone: a switch among them without its cases,
        // which are read again when it is walked.
        var reading = labelsOnly;
        labelsOnly = true;
        for (;;) {
            at = ImportPhpBlank(source, at);
            if (at >= to || ends.test(source.substring(at, Math.min(at + 20, to))))
                break;
            var before = at;
            statement();
            if (at <= before)
                ++at;
        }
        labelsOnly = reading;
        var inside = source.substring(start, at);
        alternativeClosed = !!(closing && keyword(closing));
        if (alternativeClosed)
            keyword(/^;/);
        bodyAt = start;
        return inside;
    };
    // A statement read before (as the body of one around it) is taken as read: only a switch's
    // cases depend on labelsOnly. It is given as a copy of its own, which a walk may mark (each
    // pass of a loop walks statements of its own, as each read gave).
    var statement = function() {
        at = ImportPhpBlank(source, at);
        var known = parsed.read[at];
        if (known && known.end <= to && (known.statement.kind != "switch" || known.labelsOnly == labelsOnly)) {
            at = known.end;
            var copy = {};
            for (var key in known.statement)
                copy[key] = known.statement[key];
            return copy;
        }
        var start = at, found = read();
        // The text it was read in, where its bodies' jumps are read (ImportPhpLazyJumps).
        found.parsed = parsed;
        parsed.read[start] = { "statement": found, "end": at, "labelsOnly": labelsOnly };
        return found;
    };
    var read = function() {
        var start = at;
        if (keyword(/^if\b/i)) {
            var condition = group() || "";
            if (alternativeOpens()) {
                var ends = /^(?:elseif|else|endif)\b/i, endIf = /^endif\b/i;
                var alternate = { "kind": "if", "branches": [{ "condition": condition, "body": alternative(ends, endIf), "at": bodyAt }], "otherwise": null };
                // Past its endif, an elseif or else is the block's around this one.
                while (!alternativeClosed) {
                    if (keyword(/^elseif\b/i)) {
                        var branchCondition = group() || "";
                        if (!alternativeOpens())
                            break;
                        alternate.branches.push({ "condition": branchCondition, "body": alternative(ends, endIf), "at": bodyAt });
                    } else if (keyword(/^else\b/i)) {
                        var afterElse = at;
                        if (!alternativeOpens()) {
                            // "else if (...):", which PHP refuses to parse: read as elseif, kept to be told.
                            var refusedAt = afterElse - 4;
                            if (keyword(/^if\b/i)) {
                                var refusedCondition = group() || "";
                                if (alternativeOpens()) {
                                    alternate.refused = (alternate.refused || []).concat([{ "text": source.substring(refusedAt, at + 1), "at": refusedAt }]);
                                    alternate.branches.push({ "condition": refusedCondition, "body": alternative(ends, endIf), "at": bodyAt });
                                    continue;
                                }
                            }
                            at = afterElse;
                            break;
                        }
                        alternate.otherwise = alternative(endIf, endIf);
                        alternate.otherwiseAt = bodyAt;
                        break;
                    } else {
                        break;
                    }
                }
                return alternate;
            }
            var found = { "kind": "if", "branches": [{ "condition": condition, "body": body(), "at": bodyAt }], "otherwise": null };
            for (;;) {
                // An else or elseif of the alternative syntax is the block's around this one.
                var back = at;
                if (keyword(/^(?:elseif|else\s+if)\b/i)) {
                    var elseCondition = group() || "";
                    if (alternativeOpens()) {
                        at = back;
                        break;
                    }
                    found.branches.push({ "condition": elseCondition, "body": body(), "at": bodyAt });
                } else if (keyword(/^else\b/i)) {
                    if (alternativeOpens()) {
                        at = back;
                        break;
                    }
                    found.otherwise = body();
                    found.otherwiseAt = bodyAt;
                    break;
                } else {
                    break;
                }
            }
            return found;
        }
        var label = keyword(/^(?:case\b|default\s*[:;])/i);
        if (label) {
            var value = null;
            if (/^case/i.test(label[0])) {
                // The value ends at the ":" (or ";") that is no "::" and closes no "c ? a : b".
                var questions = 0;
                var colon = ImportPhpScan(source, at, function(c, i, depth) {
                    if (depth != 0)
                        return depth < 0;
                    var before = source.charAt(i - 1), after = source.charAt(i + 1);
                    if (c == "?" && after != "?" && after != "-" && before != "?")
                        ++questions;
                    if (c != ":" || after == ":" || before == ":")
                        return c == ";";
                    return questions-- == 0;
                });
                if (colon < 0 || colon > to)
                    colon = to;
                value = source.substring(at, colon).replace(/^\s+|\s+$/g, "");
                at = Math.min(to, colon + 1);
            }
            return { "kind": "label", "value": value, "start": start, "end": at };
        }
        var loop = keyword(/^(foreach|for|while|switch)\b/i);
        if (loop) {
            var head = group() || "";
            var headEnd = at;
            var end = new RegExp("^end" + loop[1].toLowerCase() + "\\b", "i");
            var inside = alternativeOpens() ? alternative(end, end) : body(), insideAt = bodyAt;
            if (loop[1].toLowerCase() != "switch")
                return { "kind": "loop", "head": head, "body": inside, "at": insideAt };
            // Only the labels matter to the switch around: its own cases, each read again when
            // walked, would make nested switches cost the cube of their depth.
            if (labelsOnly)
                return { "kind": "switch", "head": source.substring(start, headEnd), "subject": head, "body": inside, "cases": [] };
            // The cases: each label's value (null for default) and the text from it to the next label.
            // They are read within the text around them, as a walk of a case's body reads it.
            var labels = ImportPhpStatementsIn(parsed, insideAt, insideAt + inside.length, true).filter(function(s) {
                return s.kind == "label";
            }), cases = [];
            for (var l = 0; l < labels.length; ++l)
                cases.push({ "value": labels[l].value, "at": labels[l].end,
                             "body": source.substring(labels[l].end, l + 1 < labels.length ? labels[l + 1].start : insideAt + inside.length) });
            return { "kind": "switch", "head": source.substring(start, headEnd), "subject": head, "body": inside, "cases": cases };
        }
        if (keyword(/^do\b/i)) {
            var done = body(), doneAt = bodyAt;
            keyword(/^while\b/i);
            var condition = group() || "";
            at = statementEnd();
            return { "kind": "loop", "head": condition, "body": done, "at": doneAt };
        }
        if (keyword(/^try\b/i)) {
            var tried = body(), triedAt = bodyAt;
            while (keyword(/^catch\b/i)) {
                group();
                group();
            }
            if (keyword(/^finally\b/i))
                group();
            return { "kind": "try", "body": tried, "at": triedAt };
        }
        if (keyword(/^(?:(?:abstract|final|readonly)\s+)*(?:function\s+&?\s*\w+|class\s+\w+|interface\s+\w+|trait\s+\w+|enum\s+\w+)/i)) {
            // A declaration: its head up to the body, then the body.
            var open = ImportPhpScan(source, at, function(c, i, depth) {
                return depth == 0 && (c == "{" || c == ";");
            });
            at = open < 0 || open >= to ? to : source.charAt(open) == ";" ? open + 1 : ImportPhpParsedClosing(parsed, open, to);
            if (at < 0)
                at = to;
            return { "kind": "other", "text": source.substring(start, at) };
        }
        if (at < to && source.charAt(at) == "{") {
            var block = group();
            return { "kind": "block", "body": block, "at": groupAt };
        }
        // declare(...) over a block (braced, of the alternative syntax up to enddeclare, or the one
        // statement that follows); declare(...); alone is an expression statement.
        if (keyword(/^declare\s*(?=\()/i)) {
            group();
            var afterHead = ImportPhpBlank(source, at);
            if (afterHead >= to || source.charAt(afterHead) != ";") {
                var declaredBody = alternativeOpens() ? alternative(/^enddeclare\b/i, /^enddeclare\b/i) : body();
                return { "kind": "block", "body": declaredBody, "at": bodyAt };
            }
            at = start;
        }
        var returned = keyword(/^return\b/i);
        at = statementEnd();
        var textStart = returned ? start + returned[0].length : start, written = source.substring(textStart, at);
        // trim(), not a pattern of blanks at the end, which tries every blank of a run inside.
        var text = written.replace(/;\s*$/, "").trim();
        // Where the statement, and its text, begin in the text read, and the statement as written.
        return { "kind": returned ? "return" : "expression", "text": text, "start": start,
                 "textAt": textStart + written.length - written.replace(/^\s+/, "").length,
                 "written": ImportPhpTrimmedEnd(source.substring(start, at)) };
    };
    for (;;) {
        at = ImportPhpBlank(source, at);
        if (at >= to)
            return statements;
        var before = at;
        var next = statement();
        if (next.kind != "expression" || next.text.length > 0)
            statements.push(next);
        if (at <= before)
            ++at;
    }
}

// The closure that starts at `at` ("function" or "fn", after an optional "static"): the closure
// and its end, or null.
function ImportPhpClosureAt(text, at) {
    var head = /^(?:static\s+)?(function|fn)\s*&?\s*\(/i.exec(text.substring(at, at + 40));
    if (!head)
        return null;
    var open = at + head[0].length - 1;
    var close = ImportPhpClosing(text, open);
    if (close < 0)
        return null;
    // The names of a list of parameters or uses; a parameter's default (`$name = 'x'`) into `defaults`.
    var names = function(list, references, defaults) {
        var found = [];
        var parts = ImportPhpSplit(list, ",");
        for (var p = 0; p < parts.length; ++p) {
            var name = /(&?)\s*\$(\w+)/.exec(parts[p].replace(/=[\s\S]*$/, ""));
            if (name)
                found.push(name[2]);
            if (name && name[1] && references)
                references.push(name[2]);
            var fallback = name && defaults ? /^[^=]*=([\s\S]*)$/.exec(parts[p]) : null;
            if (fallback)
                defaults[name[2]] = ImportPhpValue(fallback[1]);
        }
        return found;
    };
    var defaults = ImportMap();
    var closure = { "parameters": names(text.substring(open + 1, close - 1), null, defaults), "defaults": defaults, "uses": [],
                    "references": [], "body": "", "arrow": head[1].toLowerCase() == "fn" };
    var position = ImportPhpBlank(text, close);
    var use = /^use\s*\(/i.exec(text.substring(position, position + 10));
    if (use && !closure.arrow) {
        var useOpen = position + use[0].length - 1, useClose = ImportPhpClosing(text, useOpen);
        if (useClose < 0)
            return null;
        closure.uses = names(text.substring(useOpen + 1, useClose - 1), closure.references);
        position = ImportPhpBlank(text, useClose);
    }
    // The return type: up to the body.
    if (text.charAt(position) == ":") {
        var typeEnd = ImportPhpScan(text, position + 1, function(c, i, depth) {
            return depth == 0 && (c == "{" || (c == "=" && text.charAt(i + 1) == ">"));
        });
        if (typeEnd < 0)
            return null;
        position = typeEnd;
    }
    if (closure.arrow) {
        if (text.substring(position, position + 2) != "=>")
            return null;
        var bodyStart = position + 2;
        var bodyEnd = ImportPhpScan(text, bodyStart, function(c, i, depth) {
            return depth < 0 || (depth == 0 && (c == "," || c == ";"));
        });
        if (bodyEnd < 0)
            bodyEnd = text.length;
        var arrowBody = text.substring(bodyStart, bodyEnd);
        closure.body = arrowBody.replace(/^\s+|\s+$/g, "");
        closure.at = bodyStart + arrowBody.length - arrowBody.replace(/^\s+/, "").length;
        return { "closure": closure, "end": bodyEnd };
    }
    if (text.charAt(position) != "{")
        return null;
    var end = ImportPhpClosing(text, position);
    if (end < 0)
        return null;
    closure.body = text.substring(position + 1, end - 1);
    closure.at = position + 1;
    return { "closure": closure, "end": end };
}

function ImportPhpClosure(text) {
    var source = String(text);
    var at = ImportPhpBlank(source, 0);
    var found = ImportPhpClosureAt(source, at);
    if (!found || ImportPhpBlank(source, found.end) < source.length)
        return null;
    return found.closure;
}

function ImportPhpClosures(text) {
    var source = String(text), closures = [], from = 0;
    for (;;) {
        var found = null;
        ImportPhpScan(source, from, function(c, i) {
            if (!/[fs]/i.test(c) || (i > 0 && /[\w$\\>:]/.test(source.charAt(i - 1))))
                return false;
            found = ImportPhpClosureAt(source, i);
            return found !== null;
        });
        if (!found)
            return closures;
        closures.push(found.closure);
        from = found.end;
    }
}

function ImportPhpWalk(text, branch, visit, loop, choose, guessed) {
    return ImportPhpWalkIn(text, branch, visit, loop, choose, false, guessed) != "return";
}

function ImportPhpWalkBody(text, branch, visit, loop, choose, guessed) {
    var frame = ImportPhpWalkFrames.length > 0 ? ImportPhpWalkFrames[ImportPhpWalkFrames.length - 1] : null;
    if (frame)
        frame.pass = ++ImportPhpWalkSerial;
    // The body of the loop the walk stands in is read within the text around it, its positions
    // still the body's.
    if (frame && frame.parsed && frame.body === text && frame.at >= 0)
        return ImportPhpWalkIn(text, branch, visit, loop, choose, true, guessed, 0, frame.parsed, frame.at);
    return ImportPhpWalkIn(text, branch, visit, loop, choose, true, guessed);
}

function ImportPhpLoopPass(ended) {
    var jump = /^(break|continue):(\d+)$/.exec(ended);
    if (ended == "return")
        return false;
    if (!jump)
        return true;
    if (Number(jump[2]) > 1)
        return jump[1] + ":" + (Number(jump[2]) - 1);
    return jump[1] == "break" ? "stop" : true;
}

// The return, break or continue statement that last ended a walk: { kind, text, written, at }, `at`
// where it begins in the text walked.
var ImportPhpEndedBy = null;

// The loops and switches the walks in progress stand in, outermost first, over the functions
// walked within them: { pass }, a new object for each loop or switch walked, a new pass number for
// each walk of a loop's body.
var ImportPhpWalkFrames = [];
var ImportPhpWalkSerial = 0;

// The jump that ended a walk (ImportPhpEndedBy) as `ended` of the structures around the walk gives
// it: { kind, text, written, at, target } where target ({ depth, frame, pass }) is the loop or switch it leaves
// (a break) or whose pass it ends (a continue); null for a return, or a jump of more levels than
// stand around it.
function ImportPhpJumpOf(ended) {
    if (!ImportPhpEndedBy)
        return null;
    var jump = /^(?:break|continue):(\d+)$/.exec(ended), depth = jump ? ImportPhpWalkFrames.length - Number(jump[1]) : -1;
    var frame = depth >= 0 ? ImportPhpWalkFrames[depth] : null;
    return { "kind": ImportPhpEndedBy.kind, "text": ImportPhpEndedBy.text, "written": ImportPhpEndedBy.written, "at": ImportPhpEndedBy.at,
             "target": frame ? { "depth": depth, "frame": frame, "pass": frame.pass } : null };
}

// Whether the walk still stands in the target of ImportPhpJumpOf: in its loop or switch, and for
// a continue in the same pass.
function ImportPhpWithinTarget(jump) {
    var target = jump.target;
    if (!target)
        return true;
    return ImportPhpWalkFrames[target.depth] === target.frame && (jump.kind != "continue" || target.frame.pass === target.pass);
}

// The walk of a body: "return" where a return ends it, "break:N" or "continue:N" where a jump of N
// levels leaves it, else "on". Outside a loop's body or a switch's cases (`jumps` false) a break is
// an expression like any other, and a jump of more levels than stand around it (which PHP refuses)
// leaves them all.
function ImportPhpWalkIn(text, branch, visit, loop, choose, jumps, guessed, base, parsed, from) {
    // A body of statements read before is read in the text around it, from where it begins
    // there: its positions are that text's.
    var statements = parsed ? ImportPhpStatementsIn(parsed, from, from + text.length) : ImportPhpStatements(text), ended;
    base = (base || 0) - (parsed ? from : 0);
    parsed = statements.parsed;
    for (var i = 0; i < statements.length; ++i) {
        var statement = statements[i];
        switch (statement.kind) {
        case "if":
            ImportPhpUndecided = false;
            var body = branch(statement), undecided = ImportPhpUndecided, bodyAt = ImportPhpBranchAt(statement, body, true);
            if (body !== null && (ended = ImportPhpWalkIn(body, branch, visit, loop, choose, jumps, guessed, base + Math.max(0, bodyAt),
                                                          bodyAt >= 0 ? parsed : null, bodyAt)) != "on") {
                if (!undecided)
                    return ended;
                if (guessed)
                    guessed(statement, ImportPhpJumpOf(ended));
            }
            break;
        case "switch":
            // PHP's fall-through: from the chosen case on to the first break; a jump of more levels
            // leaves the switch for the structures around it.
            ImportPhpUndecided = false;
            var c = choose ? choose(statement) : -1;
            ImportPhpWalkFrames.push({ "pass": ++ImportPhpWalkSerial });
            try {
                for (undecided = ImportPhpUndecided; c >= 0 && c < statement.cases.length; ++c) {
                    ended = ImportPhpWalkIn(statement.cases[c].body, branch, visit, loop, choose, true, guessed, base + statement.cases[c].at,
                                            parsed, statement.cases[c].at);
                    var jump = /^(break|continue):(\d+)$/.exec(ended);
                    if (jump && jump[2] == "1")
                        break;
                    if (undecided && (jump || ended == "return")) {
                        if (guessed)
                            guessed(statement, ImportPhpJumpOf(ended));
                        break;
                    }
                    if (jump && !jumps)
                        break;
                    if (jump)
                        return jump[1] + ":" + (Number(jump[2]) - 1);
                    if (ended == "return")
                        return ended;
                }
            } finally {
                ImportPhpWalkFrames.pop();
            }
            break;
        case "loop":
            // A pass of the body (ImportPhpWalkBody) reads it within the text around it.
            ImportPhpWalkFrames.push({ "pass": ++ImportPhpWalkSerial, "body": statement.body, "parsed": parsed, "at": statement.at });
            try {
                var ran = loop ? loop(statement) : undefined;
                if (ran === undefined)
                    ran = ImportPhpLoopPass(ImportPhpWalkBody(statement.body, branch, visit, loop, choose, guessed));
            } finally {
                ImportPhpWalkFrames.pop();
            }
            // A jump or return that leaves the loop stands in the body, which its passes walked
            // as a text of its own.
            if (ImportPhpEndedBy && (ran === false || (typeof ran == "string" && ran != "stop")))
                ImportPhpEndedBy.at += base + statement.at;
            if (ran === false)
                return "return";
            if (typeof ran == "string" && ran != "stop" && jumps)
                return ran;
            break;
        case "try":
        case "block":
            if ((ended = ImportPhpWalkIn(statement.body, branch, visit, loop, choose, jumps, guessed, base + statement.at, parsed,
                                         statement.at)) != "on")
                return ended;
            break;
        case "return":
            if (visit.readsReturns && statement.text.length > 0)
                visit(statement.text, true);
            ImportPhpEndedBy = { "kind": "return", "text": statement.text, "written": statement.written, "at": base + statement.start };
            return "return";
        case "expression":
            var levels = jumps ? ImportPhpJumpStatement(statement.text) : null;
            if (levels) {
                ImportPhpEndedBy = { "kind": levels.word, "text": statement.text, "written": statement.written, "at": base + statement.start };
                return levels.word + ":" + Math.max(1, levels.levels);
            }
            visit(statement.text);
            break;
        }
    }
    return "on";
}

// Where the body of an if's branch that ImportPhpBranch gave begins in the text of the if's
// statements; 0 (-1 with `none`) where it is none of its branches'.
function ImportPhpBranchAt(statement, body, none) {
    for (var b = 0; b < statement.branches.length; ++b)
        if (statement.branches[b].body === body)
            return statement.branches[b].at;
    return statement.otherwise === body ? statement.otherwiseAt : none ? -1 : 0;
}

// Whether the last ImportPhpBranch or ImportPhpSwitchCase took its branch or case undecided: the
// walk reads it right after the call.
var ImportPhpUndecided = false;

function ImportPhpSwitchCase(statement, decide, undecided) {
    var otherwise = -1;
    for (var i = 0; i < statement.cases.length; ++i) {
        var value = statement.cases[i].value;
        if (value === null) {
            if (otherwise < 0)
                otherwise = i;
            continue;
        }
        var decided = decide(statement.subject + " == " + value);
        if (decided === false)
            continue;
        if (decided === null)
            undecided(value, ImportPhpLazyJumps(statement.cases[i].body, 1, statement.parsed, statement.cases[i].at));
        ImportPhpUndecided = decided === null;
        return i;
    }
    return otherwise;
}

function ImportPhpBranch(statement, decide, undecided) {
    var bodies = [];
    for (var b = 0; b < statement.branches.length; ++b)
        bodies.push(statement.branches[b].body);
    if (statement.otherwise !== null)
        bodies.push(statement.otherwise);
    for (var i = 0; i < statement.branches.length; ++i) {
        var decided = decide(statement.branches[i].condition);
        if (decided === false)
            continue;
        if (decided === null)
            undecided(statement.branches[i].condition, bodies.slice(0, i).concat(bodies.slice(i + 1)).join("\n"),
                      ImportPhpLazyJumps(statement.branches[i].body, 0, statement.parsed, statement.branches[i].at));
        ImportPhpUndecided = decided === null;
        return statement.branches[i].body;
    }
    return statement.otherwise;
}

// A break or continue statement: { word, levels }, the levels 1 where none is written, else the
// integer literal written, as PHP reads it (0x2 and 0b10 are 2, 010 8, 1_0 10), also in brackets
// (break (2)); 0 for another literal (0, a float, a string: "accepts only positive integers") and
// -1 for an operand that is no literal (break $n, break -1, break 1 + 1: "non-integer operand"),
// both of which PHP refuses; null for any other statement.
function ImportPhpJumpStatement(text) {
    var jump = /^(break|continue)\b/i.exec(text);
    if (!jump)
        return null;
    // The operand without the ";" and blanks around it, taken apart without a pattern that tries
    // every blank of a run inside the operand.
    var written = String(text).substring(jump[0].length).trim();
    if (written.charAt(written.length - 1) == ";")
        written = written.substring(0, written.length - 1).trim();
    var operand = written;
    while (operand.charAt(0) == "(" && ImportPhpClosing(operand, 0) == operand.length)
        operand = operand.substring(1, operand.length - 1).trim();
    var levels = -1;
    if (written.length == 0) {
        levels = 1;
    } else if (operand.charAt(0) != "-" && ImportPhpNumberLiteral.test(operand) && ImportPhpNumberLiteral.exec(operand)[0] == operand) {
        // An integer literal up to PHP_INT_MAX; a float's, or one past it, which PHP holds as a float, is refused.
        var integer = /^0[xXbBoO]|^\d+(?:_\d+)*$/.test(operand) ? ImportPhpNumberValue(operand) : null;
        levels = integer !== null && (integer.length < 19 || (integer.length == 19 && integer <= "9223372036854775807")) ? Number(integer) : 0;
    } else if ((operand.charAt(0) == "'" || operand.charAt(0) == "\"") && ImportPhpSkip(operand, 0) == operand.length) {
        levels = 0;
    }
    return { "word": jump[1].toLowerCase(), "levels": levels };
}

// The text without the blanks at its end.
function ImportPhpTrimmedEnd(text) {
    var end = text.length;
    while (end > 0 && /\s/.test(text.charAt(end - 1)))
        --end;
    return text.substring(0, end);
}

function ImportPhpJumps(text, levels, parsed, from) {
    if (!parsed || !(from >= 0)) {
        parsed = { "source": ImportPhpInlineHtml(text), "closings": null, "read": {} };
        from = 0;
    }
    var found = ImportPhpJumpsIn(parsed, from, from + String(text).length);
    return { "jump": found.excess > (levels || 0), "return": found["return"] };
}

// The jumps out of [from, to) of the parsed text, found once for each body: whether a return
// stands among them, and the most levels a break or continue leaves beyond the loops and
// switches around it there (0 for none).
function ImportPhpJumpsIn(parsed, from, to) {
    parsed.jumps = parsed.jumps || {};
    var key = from + ":" + to;
    if (parsed.jumps[key])
        return parsed.jumps[key];
    var found = { "return": false, "excess": 0 };
    var inner = function(at, body, deeper) {
        if (body === null || !(at >= 0))
            return;
        var jumps = ImportPhpJumpsIn(parsed, at, at + body.length);
        found["return"] = found["return"] || jumps["return"];
        found.excess = Math.max(found.excess, jumps.excess - deeper);
    };
    var statements = ImportPhpStatementsIn(parsed, from, to);
    for (var i = 0; i < statements.length; ++i) {
        var statement = statements[i];
        var jump = statement.kind == "expression" ? ImportPhpJumpStatement(statement.text) : null;
        if (statement.kind == "return")
            found["return"] = true;
        else if (jump)
            found.excess = Math.max(found.excess, Math.max(1, jump.levels));
        else if (statement.kind == "try" || statement.kind == "block")
            inner(statement.at, statement.body, 0);
        else if (statement.kind == "loop")
            inner(statement.at, statement.body, 1);
        else if (statement.kind == "switch")
            for (var c = 0; c < statement.cases.length; ++c)
                inner(statement.cases[c].at, statement.cases[c].body, 1);
        else if (statement.kind == "if") {
            for (var b = 0; b < statement.branches.length; ++b)
                inner(statement.branches[b].at, statement.branches[b].body, 0);
            inner(statement.otherwiseAt, statement.otherwise, 0);
        }
    }
    parsed.jumps[key] = found;
    return found;
}

function ImportPhpJumpFaults(text) {
    var faults = [];
    if (!/\b(?:break|continue)\b|\belse\s+if\b/i.test(text))
        return faults;
    (function statementsOf(text, around, base) {
        var statements = ImportPhpStatements(text);
        for (var i = 0; i < statements.length; ++i) {
            var statement = statements[i];
            var jump = statement.kind == "expression" ? ImportPhpJumpStatement(statement.text) : null;
            if (jump) {
                if (jump.levels <= 0 || jump.levels > around)
                    faults.push({ "text": statement.text, "word": jump.word, "levels": jump.levels, "around": around,
                                  "at": base + statement.start });
            } else if (statement.kind == "expression" || statement.kind == "return") {
                var closures = ImportPhpClosures(statement.text);
                for (var f = 0; f < closures.length; ++f)
                    statementsOf(closures[f].arrow ? closures[f].body + ";" : closures[f].body, 0, base + statement.textAt + closures[f].at);
            } else if (statement.kind == "try" || statement.kind == "block")
                statementsOf(statement.body, around, base + statement.at);
            else if (statement.kind == "loop")
                statementsOf(statement.body, around + 1, base + statement.at);
            else if (statement.kind == "switch")
                for (var c = 0; c < statement.cases.length; ++c)
                    statementsOf(statement.cases[c].body, around + 1, base + statement.cases[c].at);
            else if (statement.kind == "if") {
                for (var r = 0; statement.refused && r < statement.refused.length; ++r)
                    faults.push({ "text": statement.refused[r].text, "word": "else if", "refused": true, "at": base + statement.refused[r].at });
                for (var b = 0; b < statement.branches.length; ++b)
                    statementsOf(statement.branches[b].body, around, base + statement.branches[b].at);
                if (statement.otherwise !== null)
                    statementsOf(statement.otherwise, around, base + statement.otherwiseAt);
            }
        }
    })(text, 0, 0);
    return faults;
}

// ImportPhpJumps(text, levels) when first asked for, as ImportPhpJumpsTaken asks: an undecided
// condition told of nowhere costs no reading of its body (nested ones would read theirs again).
function ImportPhpLazyJumps(text, levels, parsed, from) {
    var jumps = null;
    return function() {
        if (jumps === null)
            jumps = ImportPhpJumps(text, levels, parsed, from);
        return jumps;
    };
}

function ImportPhpJumpsTaken(jumps) {
    if (typeof jumps == "function")
        jumps = jumps();
    var taken = [];
    if (jumps["return"])
        taken.push("its return taken as not returning");
    if (jumps.jump)
        taken.push("its break or continue taken as not jumping");
    return taken.length ? ", " + taken.join(", ") : "";
}

function ImportPhpTernary(text, computed) {
    var source = String(text), question = -1, colon = -1, nested = 0;
    ImportPhpScan(source, 0, function(c, i, depth) {
        if (depth != 0)
            return false;
        var before = source.charAt(i - 1), after = source.charAt(i + 1);
        if (c == "?" && after != "?" && after != ":" && after != "-" && after != ">" && before != "?" && before != "<") {
            if (question < 0)
                question = i;
            else
                ++nested;
        } else if (c == ":" && question >= 0 && after != ":" && before != ":") {
            if (nested == 0) {
                colon = i;
                return true;
            }
            --nested;
        }
        return false;
    });
    if (question < 0 || colon < 0)
        return null;
    var then = ImportPhpValue(source.substring(question + 1, colon));
    var otherwise = ImportPhpValue(source.substring(colon + 1));
    if (!computed && (then.kind == "other" || otherwise.kind == "other"))
        return null;
    return { "condition": source.substring(0, question).replace(/^\s+|\s+$/g, ""), "then": then, "otherwise": otherwise };
}

function ImportPhpTernaryValue(text, decide, undecided) {
    var ternary = ImportPhpTernary(text);
    if (!ternary)
        return null;
    var decided = decide(ternary.condition);
    if (decided === null && undecided)
        undecided(ternary.condition);
    return decided === false ? ternary.otherwise : ternary.then;
}

function ImportPhpCondition(text, operand) {
    var reader = new ImportPhpReader(text);
    var or = function() {
        var value = and();
        while (reader.take(/^(?:\|\||or\b)/i)) {
            var right = and();
            value = value === true || right === true ? true : value === false && right === false ? false : null;
        }
        return value;
    };
    var and = function() {
        var value = not();
        while (reader.take(/^(?:&&|and\b)/i)) {
            var right = not();
            value = value === false || right === false ? false : value === true && right === true ? true : null;
        }
        return value;
    };
    var not = function() {
        if (reader.take(/^!(?!=)/)) {
            var value = not();
            return value === null ? null : !value;
        }
        var left = single();
        var comparison = reader.take(/^(===|==|!==|!=|<>)/);
        if (!comparison)
            return left.kind == "bool" ? left.value : null;
        var right = single();
        if (left.kind == "other" || right.kind == "other" || left.kind == "bool" || right.kind == "bool")
            return null;
        var same = left.value == right.value;
        return /^=/.test(comparison[1]) ? same : !same;
    };
    // { kind: "string", value } for a name the framework knows or a literal, "bool" for a decided
    // test, "other" for anything else.
    var single = function() {
        if (reader.take(/^\(/)) {
            var inner = or();
            reader.take(/^\)/);
            return inner === null ? { "kind": "other" } : { "kind": "bool", "value": inner };
        }
        reader.skip();
        var own = operand(reader);
        if (own)
            return own;
        var start = reader.position;
        var literal = reader.literal();
        if (literal && (literal.kind == "string" || literal.kind == "bool" || literal.kind == "number" || literal.kind == "null"))
            return literal.kind == "bool" ? literal : { "kind": "string", "value": literal.kind == "null" ? null : String(literal.value) };
        // Any other operand: up to the next operator at its depth.
        reader.position = start;
        var source = reader.text;
        var end = ImportPhpScan(source, start, function(c, i, depth) {
            var two = source.substring(i, i + 2);
            return depth < 0 || (depth == 0 && (two == "&&" || two == "||" || two == "==" || two == "!=" || two == "<>"));
        });
        reader.position = end < 0 ? source.length : end;
        if (reader.position == start && reader.position < source.length)
            ++reader.position;
        return { "kind": "other" };
    };
    var value = or();
    reader.skip();
    return reader.position >= reader.text.length ? value : null;
}

function ImportPhpConditionCall(reader, head, decide) {
    var match = reader.take(head);
    if (!match)
        return null;
    var decided = null;
    try {
        decided = decide(match, reader.arguments());
    } catch (e) {
    }
    return decided === null ? { "kind": "other" } : { "kind": "bool", "value": decided };
}

// ---------------------------------------------------------------------------------------------
// SQL text of the raw statements migrations run (Laravel's and CakePHP's importers); MySQL's,
// PostgreSQL's and SQLite's quoting is read. With `postgres` the text is read as PostgreSQL reads
// it: dollar quotes ($$...$$, $tag$...$tag$) are strings, a backslash escapes only in E'...', and
// "#" is an operator, no comment; with `postgres` "sqlite" as SQLite reads it: no dollar quotes, no
// backslash escapes, "#" no comment.
//   ImportSqlQuoteEnd(text, at, pg)    where the string or quoted name that starts at `at` ends (its
//                                      last character), -1 where none starts there
//   ImportSqlWithoutComments(text, pg) the text without its comments (--, # and /* */, MySQL's /*! */
//                                      included), strings kept
//   ImportSqlStatements(text, pg)      its statements, split at ";" outside strings and brackets,
//                                      trimmed, empty ones left out
//   ImportSqlSplit(text, sep, stmts, pg) the parts at a separator outside strings and brackets

function ImportSqlQuoteEnd(text, at, postgres) {
    var c = text.charAt(at), n = text.length;
    if (c == "$") {
        // A dollar quote's tag is a name that starts with no digit; a "$" within a name is none.
        // Read in place: a "$" that opens none ($1) costs no copy of the text after it.
        if (postgres !== true || /[\w$\u0080-\uffff]/.test(text.charAt(at - 1)))
            return -1;
        var after = at + 1;
        if (/[A-Za-z_\u0080-\uffff]/.test(text.charAt(after)))
            while (++after < n && /[\w\u0080-\uffff]/.test(text.charAt(after)))
                ;
        if (text.charAt(after) != "$")
            return -1;
        var tag = text.substring(at, after + 1);
        var close = text.indexOf(tag, after + 1);
        return close < 0 ? n - 1 : close + tag.length - 1;
    }
    if (c != "'" && c != "\"" && c != "`")
        return -1;
    var escapes = postgres !== "sqlite" && (!postgres || c == "'" && /[eE]/.test(text.charAt(at - 1)) && !/[\w$\u0080-\uffff]/.test(text.charAt(at - 2)));
    var end = at + 1;
    while (end < n && text.charAt(end) != c)
        end += escapes && text.charAt(end) == "\\" ? 2 : 1;
    return Math.min(end, n - 1);
}

function ImportSqlWithoutComments(text, postgres) {
    var out = "", i = 0, n = text.length;
    while (i < n) {
        var c = text.charAt(i), two = text.substring(i, i + 2), end = ImportSqlQuoteEnd(text, i, postgres);
        if (end >= 0) {
            out += text.substring(i, end + 1);
            i = end + 1;
        } else if (two == "--" || c == "#" && !postgres) {
            var line = text.indexOf("\n", i);
            i = line < 0 ? n : line;
        } else if (two == "/*") {
            var close = text.indexOf("*/", i + 2);
            i = close < 0 ? n : close + 2;
            out += " ";
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The parts of a text at a separator outside strings and brackets, trimmed, empty ones left out.
// A statement split ("statements") also splits where a stray ")" left the depth below 0 and starts
// each part at depth 0 again; a list split splits only at depth 0.
// A routine or trigger whose body is a compound statement (BEGIN ... END, as MySQL, SQLite and
// PostgreSQL's BEGIN ATOMIC write it) keeps the ";" of its body.
var ImportSqlCompoundHead = /^\s*create\s+(?:or\s+replace\s+)?(?:definer\s*=\s*\S+\s+)?(?:(?:temp|temporary)\s+)?(?:aggregate\s+)?(?:procedure|function|trigger|event)\b/i;
function ImportSqlSplit(text, separator, statements, postgres) {
    var parts = [], depth = 0, start = 0;
    var compound = statements && ImportSqlCompoundHead.test(text.substring(0, 256)), blocks = 0;
    for (var i = 0; i < text.length; ++i) {
        var c = text.charAt(i), end = ImportSqlQuoteEnd(text, i, postgres);
        if (compound && /[A-Za-z]/.test(c) && !/[\w$]/.test(text.charAt(i - 1))) {
            // BEGIN and CASE open a block, END closes one (END IF, END LOOP, END WHILE and END
            // REPEAT close what no counted word opened).
            var word = /^[A-Za-z]+/.exec(text.substring(i, i + 16))[0].toUpperCase();
            if (word == "BEGIN" || word == "CASE")
                ++blocks;
            else if (word == "END" && !/^\s+(?:if|loop|while|repeat)\b/i.test(text.substring(i + 3, i + 24)) && blocks > 0)
                --blocks;
            i += word.length - 1;
            continue;
        }
        if (end >= 0) {
            i = end;
        } else if (c == "(") {
            ++depth;
        } else if (c == ")") {
            --depth;
        } else if (c == separator && (statements ? depth <= 0 && blocks == 0 : depth == 0)) {
            parts.push(text.substring(start, i));
            start = i + 1;
            if (statements) {
                depth = 0;
                compound = ImportSqlCompoundHead.test(text.substring(start, start + 256));
            }
        }
    }
    parts.push(text.substring(start));
    return parts.map(function(p) { return p.replace(/^\s+|\s+$/g, ""); }).filter(function(p) { return p.length > 0; });
}

function ImportSqlStatements(text, postgres) {
    return ImportSqlSplit(ImportSqlWithoutComments(String(text), postgres), ";", true, postgres);
}
