// What the importers of mapped PHP classes (Doctrine2, MongoDbOdm) read besides the mappings: the
// project's configuration of resources and resolved targets, and Doctrine's mappings written as PHP
// code. Needs Scripts/Common/importCommon.js.
//
//   ImportMappedCode(pieces, mapping, work, root)
//                        the read pieces with those this adds, in the order they are merged: the
//                        pieces of the classes that PHP code maps (mapping.codePieces, when the
//                        framework reads it) and the configuration piece (resource-model and
//                        resolve-target elements, read by mappedClassesTargets.xslt)
//   ImportConfigurationTree(statements, resolve)
//                        the values a Symfony configuration class's tree builder defaults to,
//                        [{ path, value }], from the statements [{ method, parameters, text }]
//   ImportPersistenceCalls(text, resolve)
//                        the interfaces a bundle resolves through buildPersistence(), [{ target, value }]
//   ImportResolveTargetCalls(text, method, resolve, variable)
//                        the targets the resolved target listener is given by calls in PHP,
//                        [{ target, value }]
//   ImportConfigurationValues(root, value, resolve, found)
//                        the values of an array given as a configuration (prepended, or an
//                        extension's), [{ path, value }]
// A path is the configuration's keys from the extension's name on, joined by "/"; "*" stands for a
// prototype's entries.

var ImportCodeStylesheet = "gfs://Scripts/Common/mappedClassesCode.xslt";
var ImportImplementersStylesheet = "gfs://Scripts/Common/mappedClassesImplementers.xslt";

// The PHP code of the read pieces: [{ namespace, file, uses: [{ alias, namespace }], statements:
// [{ className, method, parameters, kind, line, text }], builders: [{ name, extends }], properties:
// { class: { property: declared type } } }].
function ImportReadCode(pieces, work) {
    var merged = FileTools.ConcatPaths(work, "code-pieces.xml");
    MLTools.XmlMergeFiles(pieces, merged);
    var code = FileTools.ConcatPaths(work, "code.xml");
    MLTools.XslTransformation(merged, ImportCodeStylesheet, code, {});
    // One read of the whole code, in the stylesheet's words, where reads by position walked every
    // file before the one read.
    var words = String(MLTools.XmlReadValue(code, "string(/code)"));
    var at = 0;
    var word = function() {
        var end = words.indexOf(" ", at);
        var text = words.substring(at, end);
        at = end + 1;
        return text;
    };
    var next = function() {
        return decodeURIComponent(word());
    };
    var files = [];
    while (at < words.length) {
        var file = { "namespace": next(), "file": next(), "uses": [], "statements": [], "builders": [],
                     "properties": ImportMap() };
        var uses = Number(word()), statements = Number(word()), properties = Number(word()), builders = Number(word()), k;
        for (k = 0; k < uses; ++k)
            file.uses.push({ "alias": next(), "namespace": next() });
        for (k = 0; k < statements; ++k)
            file.statements.push({ "className": next(), "method": next(), "parameters": next(), "kind": next(),
                                   "line": Number(next()), "text": next() });
        for (k = 0; k < properties; ++k) {
            var owner = next(), name = next(), type = next();
            if (!ImportHas(file.properties, owner))
                file.properties[owner] = ImportMap();
            file.properties[owner][name] = type;
        }
        for (k = 0; k < builders; ++k)
            file.builders.push({ "name": next(), "extends": next() });
        files.push(file);
    }
    return files;
}

// ---------------------------------------------------------------------------------------------
// Configuration: resources and resolved targets

// The statement's receiver variable and its call chain, or null: "$node->children()->...".
function ImportCodeChain(text) {
    var reader = new ImportPhpReader(ImportPhpWithoutComments(text));
    var receiver = reader.take(/^\$(\w+)/);
    if (!receiver)
        return null;
    var calls = reader.chain();
    return calls.length == 0 ? null : { "receiver": receiver[1], "calls": calls, "broken": reader.broken };
}

function ImportConfigurationTree(statements, resolve) {
    var found = [];
    var root = "";
    for (var i = 0; i < statements.length; ++i) {
        var text = statements[i].text;
        var named = /new\s+(?:\\?[\w\\]*\\)?TreeBuilder\s*\(\s*(['"])([^'"]+)\1/i.exec(text);
        if (named)
            root = named[2];
    }
    for (var s = 0; s < statements.length; ++s) {
        var chain = ImportCodeChain(statements[s].text);
        if (!chain)
            continue;
        // A frame per node definition ("def", with its name) and per children builder; end()
        // closes the innermost.
        var stack = [{ "kind": "def", "name": root }];
        for (var c = 0; c < chain.calls.length; ++c) {
            var call = chain.calls[c];
            var name = call.name;
            if (name == "children") {
                stack.push({ "kind": "builder" });
            } else if (name == "end") {
                if (stack.length > 1)
                    stack.pop();
            } else if (/^(arrayNode|scalarNode|booleanNode|integerNode|floatNode|enumNode|variableNode|node)$/.test(name)) {
                stack.push({ "kind": "def", "name": ImportPhpText(call.arguments[0], "?") });
            } else if (name == "arrayPrototype" || name == "prototype") {
                stack.push({ "kind": "def", "name": "*" });
            } else if (name == "defaultValue" && call.arguments.length > 0) {
                var path = [];
                for (var f = 0; f < stack.length; ++f)
                    if (stack[f].kind == "def")
                        path.push(stack[f].name);
                var value = call.arguments[0];
                var text = value.kind == "class" ? resolve(value.value) : ImportPhpText(value, null);
                if (text !== null)
                    found.push({ "path": path.join("/"), "value": text });
            }
        }
    }
    return found;
}

function ImportConfigurationValues(root, value, resolve, found) {
    if (!found)
        found = [];
    if (!value || value.kind != "array")
        return found;
    for (var i = 0; i < value.items.length; ++i) {
        var item = value.items[i];
        var key = ImportPhpText(item.key, null);
        if (key === null)
            continue;
        var path = root + "/" + key;
        if (item.value.kind == "array")
            ImportConfigurationValues(path, item.value, resolve, found);
        else if (item.value.kind == "class")
            found.push({ "path": path, "value": resolve(item.value.value) });
        else if (item.value.kind == "string")
            found.push({ "path": path, "value": item.value.value });
    }
    return found;
}

// The configuration a PHP statement gives: prependExtensionConfig('name', [...]),
// loadFromExtension('name', [...]) and extension('name', [...]) with literal arrays.
function ImportConfigurationCalls(text, resolve) {
    var found = [];
    var source = ImportPhpWithoutComments(text);
    var pattern = /->\s*(prependExtensionConfig|loadFromExtension|extension)\s*\(/g, match;
    while ((match = pattern.exec(source)) !== null) {
        var reader = new ImportPhpReader(source.substring(match.index + match[0].length));
        try {
            var values = reader.arguments();
            var name = ImportPhpText(values[0], null);
            if (name !== null && values.length > 1)
                ImportConfigurationValues(name, values[1], resolve, found);
        } catch (e) {
        }
    }
    return found;
}

// A configuration file (YAML, or XML of the Symfony container) read into [{ path, value }] for
// the keys that name resources and resolved targets, and the parameters it defines.
function ImportConfigurationFile(path, work, index, parameters, resolveKey) {
    var found = [];
    var xml = path;
    if (/\.ya?ml$/i.test(path)) {
        xml = FileTools.ConcatPaths(work, "configuration-" + index + ".xml");
        var tried = MLTools.TryConvertYamlToXml(path, xml);
        var failure = String(tried.failure);
        if (failure.length > 0) {
            ImportWarn("The configuration file can't be read as YAML: " + ImportYamlReason(failure) + ": left out", path, Number(tried.line));
            return found;
        }
    }
    var element = "*[local-name() = 'element']";
    var entries = "//" + element + "[@name = '" + resolveKey + "']/" + element;
    var models = "//" + element + "[@name = 'model' or @name = 'interface'][ancestor::" + element + "[@name = 'resources' or @name = 'objects']]";
    var defined = "//" + element + "[@name = 'parameters'][not(parent::" + element + ")]/" + element;
    var targets = "//*[local-name() = 'resolve-target-entity' or local-name() = 'resolve-target-document'][@interface]";
    var counts = { "entries": "count(" + entries + ")", "models": "count(" + models + ")", "parameters": "count(" + defined + ")",
                   "targets": "count(" + targets + ")" };
    var unread = String(MLTools.TryXmlReadValues(xml, counts));
    if (unread.length > 0) {
        ImportWarn("The configuration file can't be read: " + unread + ": left out", path, 0);
        return found;
    }
    var values = {}, k;
    for (k = 1; k <= Number(counts.entries); ++k) {
        values["ek" + k] = "string((" + entries + ")[" + k + "]/@name)";
        values["ev" + k] = "string((" + entries + ")[" + k + "])";
    }
    for (k = 1; k <= Number(counts.models); ++k) {
        var at = "(" + models + ")[" + k + "]";
        values["mv" + k] = "string(" + at + ")";
        // The keys from the document's root down to the entry.
        values["mp" + k] = "string(" + at + "/@name)";
        values["ma" + k] = "count(" + at + "/ancestor::" + element + ")";
    }
    for (k = 1; k <= Number(counts.parameters); ++k) {
        values["pk" + k] = "string((" + defined + ")[" + k + "]/@name)";
        values["pv" + k] = "string((" + defined + ")[" + k + "])";
    }
    for (k = 1; k <= Number(counts.targets); ++k) {
        values["tk" + k] = "string((" + targets + ")[" + k + "]/@interface)";
        values["tv" + k] = "normalize-space((" + targets + ")[" + k + "])";
    }
    MLTools.XmlReadValues(xml, values);
    var names = {};
    for (k = 1; k <= Number(counts.models); ++k)
        for (var a = 1; a <= Number(values["ma" + k]); ++a)
            names["m" + k + "n" + a] = "string((" + models + ")[" + k + "]/ancestor::" + element + "[" + a + "]/@name)";
    MLTools.XmlReadValues(xml, names);
    for (k = 1; k <= Number(counts.entries); ++k)
        found.push({ "target": String(values["ek" + k]), "value": String(values["ev" + k]) });
    for (k = 1; k <= Number(counts.targets); ++k)
        found.push({ "target": String(values["tk" + k]), "value": String(values["tv" + k]) });
    for (k = 1; k <= Number(counts.models); ++k) {
        var keys = [];
        for (a = Number(values["ma" + k]); a >= 1; --a)
            keys.push(String(names["m" + k + "n" + a]));
        keys.push(String(values["mp" + k]));
        found.push({ "path": keys.join("/"), "value": String(values["mv" + k]) });
    }
    for (k = 1; k <= Number(counts.parameters); ++k)
        parameters[String(values["pk" + k])] = String(values["pv" + k]);
    return found;
}

// Configuration files: YAML and XML files in a folder named "config" (config/packages,
// app/config, a bundle's Resources/config), other than mapping files; the scan lists them.
function ImportConfigurationFiles(root, mapping) {
    if (mapping.configurations)
        return mapping.configurations;
    var files = [];
    var candidates = ImportScanProject(root, ["*.yml", "*.yaml", "*.xml"]);
    for (var i = 0; i < candidates.length; ++i) {
        var path = String(candidates[i]);
        if (/\/config\//i.test(path.substring(root.length)) && !mapping.xmlFiles.test(path)
            && !(mapping.yamlFiles && mapping.yamlFiles.test(path)))
            files.push(path);
    }
    return files;
}

// For one path a configuration file's entry replaces a prepended one, which replaces a default; a
// test application's file (in a Tests, test or tests folder) gives only what nothing else does.
function ImportConfigurationRank(path, kind) {
    var ranks = { "test": 0, "default": 1, "prepend": 2, "file": 3 };
    if (kind == "file" && /\/(tests?|Tests)\//.test(path))
        return ranks.test;
    return ranks[kind];
}

// The interfaces a bundle resolves in its build() through buildPersistence([X::class => 'a parameter
// or a class']), [{ target, value }]: the resolved target listener gets the parameter's class.
function ImportPersistenceCalls(text, resolve) {
    var found = [];
    var source = ImportPhpWithoutComments(text);
    var pattern = /(?:->|::)\s*buildPersistence\s*\(/g, match;
    while ((match = pattern.exec(source)) !== null) {
        try {
            var values = new ImportPhpReader(source.substring(match.index + match[0].length)).arguments();
            if (!values[0] || values[0].kind != "array")
                continue;
            for (var i = 0; i < values[0].items.length; ++i) {
                var item = values[0].items[i];
                var target = !item.key ? null : item.key.kind == "class" ? resolve(item.key.value) : ImportPhpText(item.key, null);
                var value = item.value.kind == "class" ? resolve(item.value.value) : ImportPhpText(item.value, null);
                if (target && value)
                    found.push({ "target": String(target).replace(/^\\/, ""), "value": value });
            }
        } catch (e) {
        }
    }
    return found;
}

// The targets Doctrine's resolved target listener is given in PHP, [{ target, value }]: its own
// addResolveTargetEntity(X::class, Y::class, ...) (addResolveTargetDocument for the MongoDB ODM,
// METHOD), or a container definition's addMethodCall('addResolveTargetEntity', [X::class, Y, ...]).
// A name is a class literal or a quoted class name; the class may also be a parameter: '%name%',
// $container->getParameter('name'), or a variable `variable(name)` gives (one assigned from
// getParameter() in the method). Calls with any other value (a loop's variables) give nothing.
function ImportResolveTargetCalls(text, method, resolve, variable) {
    var found = [];
    var source = ImportPhpWithoutComments(text);
    var pattern = new RegExp("->\\s*(?:" + method + "\\s*\\(|addMethodCall\\s*\\(\\s*(['\"])" + method + "\\1\\s*,)", "g"), match;
    var name = function(value) {
        if (!value)
            return null;
        if (value.kind == "class")
            return String(resolve(value.value, false)).replace(/^\\/, "");
        if (value.kind == "string")
            return /^%[^%]+%$/.test(value.value) ? value.value : String(resolve(value.value, true)).replace(/^\\/, "");
        var text = String(value.value).replace(/^\s+|\s+$/g, "");
        var parameter = /^\$\w+\s*->\s*getParameter\s*\(\s*(['"])([^'"]+)\1\s*\)$/.exec(text);
        if (parameter)
            return "%" + parameter[2] + "%";
        return /^\$\w+$/.test(text) ? variable(text) : null;
    };
    while ((match = pattern.exec(source)) !== null) {
        var reader = new ImportPhpReader(source.substring(match.index + match[0].length)), values = null;
        try {
            if (match[1]) {
                var list = reader.value(false);
                values = list.kind == "array" ? list.items.map(function(item) { return item.value; }) : null;
            } else {
                values = reader.arguments();
            }
        } catch (e) {
        }
        var target = values ? name(values[0]) : null, resolved = values ? name(values[1]) : null;
        if (target && resolved && !/%/.test(target))
            found.push({ "target": target, "value": resolved });
    }
    return found;
}

// The resources the configuration gives ({ alias: { model, interface } } per resource path), the
// resolved targets [{ target, value }], from the code and the configuration files, and the
// targets bundles resolve through buildPersistence() [{ target, value }], the value the class its
// parameter holds ("" where the project defines no such parameter).
function ImportConfiguration(code, mapping, work, root) {
    var entries = [], targets = [], persisted = [], parameters = ImportMap();
    var add = function(found, rank, path) {
        for (var i = 0; i < found.length; ++i) {
            if (found[i].target !== undefined)
                targets.push(found[i]);
            else
                entries.push({ "path": found[i].path, "value": found[i].value, "rank": rank, "file": path });
        }
    };
    var method = mapping.resolveKey == "resolve_target_documents" ? "addResolveTargetDocument" : "addResolveTargetEntity";
    for (var f = 0; f < code.length; ++f) {
        var file = code[f];
        var resolve = function(name, quoted) {
            return ImportPhpResolve(file, name, !!quoted);
        };
        // The variables of each method assigned a parameter of the container.
        var fromParameter = ImportMap();
        for (var v = 0; v < file.statements.length; ++v) {
            var assigned = /^\s*(\$\w+)\s*=\s*\$\w+\s*->\s*getParameter\s*\(\s*(['"])([^'"]+)\2\s*\)\s*;?\s*$/.exec(file.statements[v].text);
            if (assigned)
                fromParameter[file.statements[v].className + "::" + file.statements[v].method + "::" + assigned[1]] = "%" + assigned[3] + "%";
        }
        // The statements of each configuration class together: its tree builder's root names them.
        var byClass = ImportMap(), order = [];
        for (var s = 0; s < file.statements.length; ++s) {
            var statement = file.statements[s];
            if (/->\s*(prependExtensionConfig|loadFromExtension|extension)\s*\(/.test(statement.text))
                add(ImportConfigurationCalls(statement.text, resolve), ImportConfigurationRank("", "prepend"), file.file);
            if (/buildPersistence\s*\(/.test(statement.text))
                persisted = persisted.concat(ImportPersistenceCalls(statement.text, resolve));
            if (statement.text.indexOf(method) >= 0)
                add(ImportResolveTargetCalls(statement.text, method, resolve, function(name) {
                    var key = statement.className + "::" + statement.method + "::" + name;
                    return ImportHas(fromParameter, key) ? fromParameter[key] : null;
                }), 0, file.file);
            if (!/scalarNode\s*\(|TreeBuilder\s*\(/.test(statement.text))
                continue;
            if (!ImportHas(byClass, statement.className)) {
                byClass[statement.className] = [];
                order.push(statement.className);
            }
            byClass[statement.className].push(statement);
        }
        for (var c = 0; c < order.length; ++c)
            add(ImportConfigurationTree(byClass[order[c]], resolve), ImportConfigurationRank("", "default"), file.file);
    }
    var files = ImportConfigurationFiles(root, mapping);
    for (var i = 0; i < files.length; ++i)
        add(ImportConfigurationFile(files[i], work, i, parameters, mapping.resolveKey),
            ImportConfigurationRank(files[i].substring(root.length), "file"), files[i]);

    // Per path the value of the highest rank (the last read among equals); a prototype's default
    // stands for no entry.
    var chosen = ImportMap(), paths = [];
    for (var e = 0; e < entries.length; ++e) {
        var entry = entries[e];
        if (/(^|\/)\*(\/|$)/.test(entry.path) || !/(^|\/)(resources|objects)\//.test(entry.path))
            continue;
        if (!/\/(model|interface)$/.test(entry.path))
            continue;
        if (!ImportHas(chosen, entry.path)) {
            paths.push(entry.path);
            chosen[entry.path] = entry;
        } else if (entry.rank >= chosen[entry.path].rank) {
            chosen[entry.path] = entry;
        }
    }
    var resources = ImportMap(), aliases = [];
    for (var p = 0; p < paths.length; ++p) {
        var at = paths[p];
        var resource = at.substring(0, at.lastIndexOf("/"));
        var key = at.substring(at.lastIndexOf("/") + 1);
        var owner = resource.replace(/\/classes$/, "");
        if (!ImportHas(resources, owner)) {
            resources[owner] = {};
            aliases.push(owner);
        }
        resources[owner][key] = String(chosen[at].value).replace(/^\s+|\s+$/g, "");
    }
    // The resource bundle names each model's class in a parameter of its own.
    for (var r = 0; r < aliases.length; ++r)
        if (resources[aliases[r]].model && !ImportHas(parameters, ImportResourceName(aliases[r]).parameter))
            parameters[ImportResourceName(aliases[r]).parameter] = resources[aliases[r]].model;
    var parameter = function(value) {
        var text = String(value).replace(/^\s+|\s+$/g, "");
        for (var depth = 0; depth < 10; ++depth) {
            var match = /^%([^%]+)%$/.exec(text);
            if (!match || !ImportHas(parameters, match[1]))
                break;
            text = String(parameters[match[1]]).replace(/^\s+|\s+$/g, "");
        }
        return text.replace(/^\\/, "");
    };
    for (r = 0; r < aliases.length; ++r)
        for (var field in resources[aliases[r]])
            resources[aliases[r]][field] = parameter(resources[aliases[r]][field]);
    var resolved = [];
    for (var t = 0; t < targets.length; ++t) {
        // A parameter the project does not define resolves nothing.
        var value = parameter(targets[t].value);
        if (!/^%[^%]+%$/.test(value))
            resolved.push({ "target": parameter(targets[t].target), "value": value });
    }
    // A persistence entry names a parameter, or a class where no parameter has its name.
    var bundles = [];
    for (var b = 0; b < persisted.length; ++b) {
        var named = persisted[b].value;
        var value = ImportHas(parameters, named) ? parameter("%" + named + "%") : /\\/.test(named) ? named.replace(/^\\/, "") : "";
        bundles.push({ "target": persisted[b].target, "value": value });
    }
    return { "resources": resources, "aliases": aliases, "targets": resolved, "persisted": bundles };
}

// The names the resource bundle derives from a resource's path (extension/resources/name, or
// extension/resources/name/sub for a resource within one): its application's prefix (the
// extension's name up to its first "_", or the part before the dot of a name "app.subject"), its
// name (a sub-resource's "name_sub"), the table of a model whose mapping names none
// ("prefix_name") and the parameter that holds its model class ("prefix.model.name.class").
function ImportResourceName(path) {
    var keys = path.split("/");
    var at = Math.max(keys.lastIndexOf("resources"), keys.lastIndexOf("objects"));
    var rest = keys.slice(at + 1);
    var prefix = keys[0].split("_")[0];
    var name = rest.join("_");
    if (rest.length > 0 && rest[0].indexOf(".") > 0) {
        prefix = rest[0].substring(0, rest[0].indexOf("."));
        name = [rest[0].substring(rest[0].indexOf(".") + 1)].concat(rest.slice(1)).join("_");
    }
    return { "prefix": prefix, "name": name, "table": prefix + "_" + name, "parameter": prefix + ".model." + name + ".class" };
}

// ---------------------------------------------------------------------------------------------
// The pieces

// The names of the elements an XPath test finds in the file, each once, in their order.
function ImportNamesOf(file, test) {
    var count = { "n": "count(" + test + ")" };
    MLTools.XmlReadValues(file, count);
    var names = {};
    for (var i = 1; i <= Number(count.n); ++i)
        names["c" + i] = "string((" + test + ")[" + i + "]/@name)";
    MLTools.XmlReadValues(file, names);
    var found = [];
    for (i = 1; i <= Number(count.n); ++i)
        if (found.indexOf(String(names["c" + i])) < 0)
            found.push(String(names["c" + i]));
    return found;
}

// The classes the read pieces declare whose short name is the name given.
function ImportDeclaredClasses(work, shortName) {
    var merged = FileTools.ConcatPaths(work, "code-pieces.xml");
    var test = "//class-declaration[@name = '" + shortName + "' or substring(@name, string-length(@name) - " + shortName.length + ") = '\\" + shortName + "']";
    if (!/^\w+$/.test(shortName))
        return [];
    return ImportNamesOf(merged, test);
}

// For each interface, the one class the read pieces map (as an entity or a mapped superclass)
// that declares it implements the interface; "" where none or several do. The pieces are read once:
// the names without a space are looked up by one transformation, the others asked as they stand.
function ImportMappedImplementers(work, interfaceNames) {
    var found = [], reads = {}, asked = 0, keyed = [];
    var pieces = FileTools.ConcatPaths(work, "code-pieces.xml");
    for (var i = 0; i < interfaceNames.length; ++i) {
        found.push("");
        var name = String(interfaceNames[i]);
        if (/['"]/.test(name))
            continue;
        if (/^[^ \t\n\r]+$/.test(name)) {
            keyed.push(i);
            continue;
        }
        var test = "//class-declaration[contains(concat(' ', normalize-space(@implements), ' '), ' " + name + " ')]" +
                   "[@name = //class[@kind = 'entity' or @kind = 'mapped-superclass']/@name]";
        reads["first" + i] = "string((" + test + ")[1]/@name)";
        reads["others" + i] = "count((" + test + ")[@name != string((" + test + ")[1]/@name)])";
        ++asked;
    }
    if (keyed.length > 0) {
        var names = [], listed = FileTools.ConcatPaths(work, "implementers.xml"), lookups = {};
        for (var k = 0; k < keyed.length; ++k) {
            names.push(String(interfaceNames[keyed[k]]));
            lookups["first" + keyed[k]] = "string(/implementers/interface[" + (k + 1) + "]/@first)";
            lookups["others" + keyed[k]] = "string(/implementers/interface[" + (k + 1) + "]/@others)";
        }
        MLTools.XslTransformation(pieces, ImportImplementersStylesheet, listed, { "interfaces": names.join("\n") });
        MLTools.XmlReadValues(listed, lookups);
        for (k = 0; k < keyed.length; ++k)
            if (Number(lookups["others" + keyed[k]]) == 0)
                found[keyed[k]] = String(lookups["first" + keyed[k]]);
    }
    if (asked == 0)
        return found;
    MLTools.XmlReadValues(pieces, reads);
    for (i = 0; i < interfaceNames.length; ++i)
        if (ImportHas(reads, "others" + i) && Number(reads["others" + i]) == 0)
            found[i] = String(reads["first" + i]);
    return found;
}

// The pieces in the order they are merged: those PHP code maps as mapping files first, the
// read ones, those of static methods and the configuration last.
function ImportMappedCode(pieces, mapping, work, root) {
    var code = ImportReadCode(pieces, work);
    var configuration = ImportConfiguration(code, mapping, work, root);
    var added = [];
    var first = [];
    if (mapping.codePieces && code.length > 0) {
        var mapped = mapping.codePieces(code, work, ImportWarn, function(name) {
            return ImportDeclaredClasses(work, name);
        });
        first = mapped.first;
        added = added.concat(mapped.last);
    }
    var content = [];
    for (var a = 0; a < configuration.aliases.length; ++a) {
        var path = configuration.aliases[a];
        var resource = configuration.resources[path];
        if (!resource.model)
            continue;
        content.push(ImportXmlElement("resource-model", { "class": resource.model, "path": path, "table": ImportResourceName(path).table }));
        if (resource["interface"])
            content.push(ImportXmlElement("resolve-target", { "interface": resource["interface"], "class": resource.model }));
    }
    for (var t = 0; t < configuration.targets.length; ++t)
        content.push(ImportXmlElement("resolve-target", { "interface": configuration.targets[t].target, "class": configuration.targets[t].value }));
    // A bundle's persistence entry resolves its interface to the model class its parameter holds,
    // which the bundle's metadata subscriber makes an entity; where the project defines no such
    // parameter, the one mapped class that implements the interface stands for it.
    var unset = [];
    for (var p = 0; p < configuration.persisted.length; ++p)
        if (configuration.persisted[p].value.length == 0)
            unset.push(configuration.persisted[p].target);
    var implementers = unset.length > 0 ? ImportMappedImplementers(work, unset) : [];
    for (p = 0; p < configuration.persisted.length; ++p) {
        var entry = configuration.persisted[p];
        var model = entry.value.length > 0 ? entry.value : implementers[unset.indexOf(entry.target)];
        if (model.length == 0)
            continue;
        content.push(ImportXmlElement("resource-model", { "class": model }));
        content.push(ImportXmlElement("resolve-target", { "interface": entry.target, "class": model }));
    }
    if (content.length > 0) {
        var piece = FileTools.ConcatPaths(work, "configuration.classes.xml");
        ImportWriteText(piece, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        + ImportXmlElement(mapping.piece, { "file": root }, content) + "\n");
        added.push(piece);
    }
    return first.concat(pieces, added);
}
