// Shared library of the ORM import scripts; configurations list it before their own script.
//
// Scanning
//   ImportScanProject(directory, masks)      every file under the folder whose name matches one of the
//                                            wildcard masks, sorted; skips vendor, var, cache,
//                                            node_modules and hidden folders and hidden files
//   ImportPath(value)                        the text of a path given as variant, without trailing "/"
// Inflector (English, as the frameworks derive names)
//   InflectorPluralize(word), InflectorSingularize(word)
//   InflectorSnake(text, delimiter)          Laravel's Str::snake ("HTMLText" -> "h_t_m_l_text")
//   InflectorUnderscore(text)                CakePHP's underscore and Doctrine 1's tableize
//   InflectorStudly(text), InflectorCamel(text)
//   InflectorPluralStudly(text)              Laravel's Str::pluralStudly ("UserRole" -> "UserRoles")
//   InflectorTableize(className)             CakePHP's tableize ("UserRole" -> "user_roles")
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

var ImportVersion = "1.1.3.1584";
var ImportSkippedFolders = ["vendor", "var", "cache", "node_modules", ".*"];

function ImportPath(value) {
    var text = String(value).replace(/\\/g, "/");
    while (text.length > 1 && text.charAt(text.length - 1) == "/")
        text = text.substring(0, text.length - 1);
    return text;
}

function ImportScanProject(directory, masks) {
    var root = ImportPath(directory);
    if (!FileTools.ExistsDirectory(root))
        throw new Error("Project directory [" + root + "] doesn't exist");
    var enumerator = new CFileEnumerator();
    for (var i = 0; i < ImportSkippedFolders.length; ++i)
        enumerator.AddDirMask(ImportSkippedFolders[i], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    enumerator.AddFileMask(".*", CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);
    for (var m = 0; m < masks.length; ++m)
        enumerator.AddFileMask(masks[m], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(root, true);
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
    [/(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|vir)us$/i, "$1i"], [/(octop|vir)us$/i, "$1i"], [/(ax|test)is$/i, "$1es"], [/s$/i, "s"],
    [/$/, "s"]];

var InflectorSingularRules = [
    [/(s)tatuses$/i, "$1tatus"], [/^(.*)(menu)s$/i, "$1$2"], [/(quiz)zes$/i, "$1"], [/(matr)ices$/i, "$1ix"],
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

function ImportXmlEscape(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        .replace(/'/g, "&apos;");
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

function ImportLoadDocument(project, path) {
    MessageCenter.ProgressSetMessage("status", "Loading imported project");
    project.LoadProject(path, false);
}

function ImportNoMapping(framework, directory, filesRead) {
    var text = "No " + framework + " mapping found in [" + ImportPath(directory) + "]";
    if (filesRead > 0)
        text += ": " + filesRead + (filesRead == 1 ? " file read maps" : " files read map") + " no entity";
    throw new Error(text);
}
