// Doctrine's mappings written as PHP code, read the way Doctrine's StaticPHPDriver and PHPDriver
// run them: a class's `public static function loadMetadata(ClassMetadata $metadata)`, and a mapping
// file of the PHP driver whose statements receive `$metadata` (or that returns a closure taking it).
// The calls on ClassMetadata and the chains of ClassMetadataBuilder (and of the project's own
// builder subclasses, whose methods are followed as sequences of such calls) become the class's
// mapping in Doctrine's XML form, which doctrine2XmlToClasses.xslt reads. A statement that is none
// of these is left out with one warning naming its file and line. Needs importCommon.js.
//
//   Doctrine2StaticPieces(code, work, warn)
//                        the pieces of the classes PHP code maps, from ImportReadCode's files
//   Doctrine2StaticMapping(className, statements, context)
//                        the mapping of one class: { name, kind, table, ..., fields, associations }
//                        from its statements [{ text, line }]; context: { file (the resolving
//                        file: namespace and uses), metadata (the ClassMetadata variable),
//                        builders ({ class: { extends, methods: { name: { parameters, statements,
//                        file } } } }), properties ({ name: declared type }), warn(text, line, path) }
//   Doctrine2StaticXml(mapping)
//                        the mapping as a Doctrine XML mapping document

var Doctrine2StaticBuilder = "Doctrine\\ORM\\Mapping\\Builder\\ClassMetadataBuilder";
var Doctrine2StaticXmlStylesheet = "gfs://Scripts/Doctrine2/doctrine2XmlToClasses.xslt";

// Calls that change nothing the diagram shows: queries, callbacks, listeners, caches, change
// tracking, identifier generators' details.
var Doctrine2StaticIgnored = ImportMap();
(function() {
    var metadata = ["addNamedQuery", "addNamedNativeQuery", "addSqlResultSetMapping", "addLifecycleCallback",
                    "setLifecycleCallbacks", "addEntityListener", "setChangeTrackingPolicy", "enableCache",
                    "enableAssociationCache", "setSequenceGeneratorDefinition", "setCustomGeneratorDefinition",
                    "setIdGenerator", "setVersionMapping", "setVersioned", "setVersionField", "markReadOnly",
                    "setReadOnly", "addLifecycleEvent", "addNamedQuery", "setChangeTrackingPolicyDeferredImplicit",
                    "setChangeTrackingPolicyDeferredExplicit", "setChangeTrackingPolicyNotify"];
    for (var i = 0; i < metadata.length; ++i)
        Doctrine2StaticIgnored[metadata[i]] = true;
})();

// The association kind of ClassMetadata's map... methods and of its builder's create... methods.
var Doctrine2StaticAssociationMethods = ImportMap();
(function() {
    var kinds = ["OneToOne", "ManyToOne", "OneToMany", "ManyToMany"];
    for (var i = 0; i < kinds.length; ++i) {
        Doctrine2StaticAssociationMethods["map" + kinds[i]] = kinds[i];
        Doctrine2StaticAssociationMethods["create" + kinds[i]] = kinds[i];
    }
})();

// ---------------------------------------------------------------------------------------------
// Values

function Doctrine2StaticText(value) {
    if (!value)
        return null;
    if (value.kind == "string" || value.kind == "number" || value.kind == "class")
        return String(value.value);
    if (value.kind == "bool")
        return value.value ? "true" : "false";
    if (value.kind == "other") {
        // A class constant of Doctrine (Types::STRING, ClassMetadata::INHERITANCE_TYPE_JOINED); one
        // of another class stays as written, its value taken from the project's classes when
        // they are merged (Doctrine2StaticConstantName).
        var constant = /^\\?(?:[\w\\]*\\)?(\w+)::([A-Z_0-9]+)$/.exec(value.value);
        if (constant && Doctrine2StaticDoctrineClasses.test(constant[1])) {
            if (constant[1] == "Types" || constant[1] == "Type")
                return constant[2].toLowerCase().replace(/_mutable$/, "");
            return constant[2];
        }
        if (Doctrine2StaticConstantPattern.test(value.value))
            return String(value.value);
    }
    return null;
}

// The number PHP makes of unary signs (MINUS where they negate) before VALUE, a PHP value that is
// no number literal, as ImportPhpFloatText takes it: a quoted numeric string (-"5" is -5, -' 1.5 '
// -1.5, -"1e3" -1000, -"007" -7), PHP_INT_MAX, PHP_INT_MIN, PHP_INT_SIZE, true, false or null;
// null for any other. Given as a value: a number, or PHP_INT_MIN's integer as a string.
// The integer TEXT gives as PHP evaluates it, where it is more than signs before one operand: an
// expression of integer literals, unary and binary "+" and "-", "*" and parentheses ("1 - 2" is "-1",
// "-(1) + 2" "1"); null for such an expression the import can't evaluate exactly (anything else in
// it, or a literal or a value reaching 2^53); undefined for one that is no such expression.
function Doctrine2StaticIntegerExpression(text) {
    var tokens = [], at = 0, source = String(text), match;
    var pattern = /\s*(?:((?:\d|\.\d)[\w.]*(?:[eE][+-]\d[\d_]*)?)|([A-Za-z_\\][\w\\:]*)|(\+\+|--)|([-+*()])|('(?:[^'\\]|\\[\s\S])*'|"(?:[^"\\]|\\[\s\S])*"|\S))/g;
    while (at < source.length && (match = pattern.exec(source)) && match[0] !== "") {
        at = pattern.lastIndex;
        tokens.push(match[1] !== undefined ? { "number": match[1] } : match[4] !== undefined ? { "operator": match[4] } : { "other": match[0] });
    }
    if (/\S/.test(source.substring(at)))
        tokens.push({ "other": source.substring(at) });
    // More than signs before one operand: anything but a ")" after an operand or a ")".
    var binary = false;
    for (var i = 1; i < tokens.length; ++i)
        if ((tokens[i - 1].number !== undefined || tokens[i - 1].other !== undefined || tokens[i - 1].operator == ")") && tokens[i].operator != ")")
            binary = true;
    if (!binary)
        return undefined;
    var limit = 9007199254740992, position = 0, failed = false;
    var fail = function() { failed = true; return 0; };
    var exact = function(value) { return value < limit && value > -limit ? value : fail(); };
    var unary = function() {
        var token = tokens[position++];
        if (!token)
            return fail();
        if (token.operator == "-" || token.operator == "+") {
            var value = unary();
            return token.operator == "-" ? 0 - value : value;
        }
        if (token.operator == "(") {
            var inner = sum();
            return tokens[position] && tokens[position++].operator == ")" ? inner : fail();
        }
        if (token.number === undefined || !ImportPhpNumberLiteral.test(token.number) || ImportPhpNumberLiteral.exec(token.number)[0] != token.number ||
            /^\d[\d_]*(?:\.|[eE])|^\./.test(token.number))
            return fail();
        var digits = ImportPhpNumberValue(token.number);
        return digits !== null && /^\d{1,16}$/.test(digits) ? exact(Number(digits)) : fail();
    };
    var product = function() {
        var value = unary();
        while (!failed && tokens[position] && tokens[position].operator == "*") {
            ++position;
            value = exact(value * unary());
        }
        return value;
    };
    var sum = function() {
        var value = product();
        while (!failed && tokens[position] && (tokens[position].operator == "+" || tokens[position].operator == "-")) {
            var operator = tokens[position++].operator;
            var right = product();
            value = exact(operator == "+" ? value + right : value - right);
        }
        return value;
    };
    var result = sum();
    return failed || position != tokens.length ? null : String(result + 0 === 0 ? 0 : result);
}

function Doctrine2StaticSigned(value, minus) {
    var signed = Doctrine2StaticSignedText(value, minus);
    if (signed === null)
        return null;
    return { "kind": signed == "-9223372036854775808" ? "string" : "number", "value": signed };
}

function Doctrine2StaticSignedText(value, minus) {
    var sign = minus ? "-" : "";
    if (value.kind == "string") {
        var number = /^[ \t\n\r\v\f]*([+-]?)(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?[ \t\n\r\v\f]*$/.exec(String(value.value));
        if (!number)
            return null;
        var negative = minus != (number[1] == "-");
        if (number[3] === undefined && number[4] === undefined) {
            var digits = number[2].replace(/^0+(?=\d)/, "");
            return digits == "0" ? "0" : (negative ? "-" : "") + digits;
        }
        return (negative ? "-" : "") + number[2] + (number[4] || "");
    }
    if (value.kind == "bool")
        return value.value && minus ? "-1" : value.value ? "1" : "0";
    if (value.kind == "null")
        return "0";
    var name = value.kind == "other" ? String(value.value) : "";
    if (name == "PHP_INT_MAX")
        return sign + "9223372036854775807";
    if (name == "PHP_INT_MIN")
        return minus ? "9223372036854775808" : "-9223372036854775808";
    if (name == "PHP_INT_SIZE")
        return sign + "8";
    return null;
}

// The terms of an expression of literals and class constants joined by ., +, - or * ("self::A * 2",
// "'prefix_' . self::B"): [{ kind: "c" constant (its text), "s" string, "n" number, "o" operator,
// text }]; null for any other text.
function Doctrine2StaticTerms(text) {
    var pattern = /\s*('(?:[^'\\]|\\[\s\S])*'|-?\d+(?:\.\d+)?(?![\w.])|\\?[A-Za-z_][\w\\]*::[A-Za-z_]\w*|[.+*-])\s*/g;
    var terms = [], at = 0, match;
    var source = String(text);
    while (at < source.length && (match = pattern.exec(source)) && match.index == at) {
        var t = match[1], kind;
        if (t.charAt(0) == "'")
            kind = "s";
        else if (t.length == 1 && "+-*.".indexOf(t) >= 0)
            kind = "o";
        else if (t.indexOf("::") > 0)
            kind = "c";
        else
            kind = "n";
        terms.push({ "kind": kind, "text": kind == "s" ? t.substring(1, t.length - 1).replace(/\\(['\\])/g, "$1") : t });
        at = pattern.lastIndex;
    }
    if (at != source.length || terms.length < 3 || terms.length % 2 == 0)
        return null;
    for (var i = 0; i < terms.length; ++i)
        if ((terms[i].kind == "o") != (i % 2 == 1))
            return null;
    return terms;
}

// Doctrine's classes whose constants the import reads by name, and a class constant's form.
var Doctrine2StaticDoctrineClasses = /^(Types|Type|ClassMetadata|ClassMetadataInfo)$/;
var Doctrine2StaticConstantPattern = /^\\?[A-Za-z_][\w\\]*::[A-Za-z_]\w*$/;

function Doctrine2StaticBool(value, fallback) {
    if (!value)
        return fallback;
    if (value.kind == "bool")
        return value.value;
    if (value.kind == "number")
        return Number(value.value) != 0;
    if (value.kind == "string")
        return value.value.length > 0 && value.value != "0";
    if (value.kind == "null")
        return false;
    return fallback;
}

// The text of a constant's name after its prefix (INHERITANCE_TYPE_JOINED: JOINED).
function Doctrine2StaticConstant(value, prefix) {
    var text = Doctrine2StaticText(value);
    if (text === null)
        return null;
    return text.indexOf(prefix) == 0 ? text.substring(prefix.length) : text;
}

// ---------------------------------------------------------------------------------------------
// The evaluator of one class's statements

function Doctrine2StaticEvaluator(className, context) {
    this.context = context;
    var shortName = ImportPhpShortName(className);
    this.mapping = { "name": className, "shortName": shortName, "kind": "entity", "table": null, "schema": null,
                     "repositoryClass": null, "inheritanceType": null, "discriminatorColumn": null,
                     "discriminatorMap": [], "indexes": [], "generator": null, "fields": [], "associations": [],
                     "embedded": [], "attributeOverrides": [], "associationOverrides": [], "line": context.line || 0 };
    this.line = context.line || 0;
    this.depth = 0;
    this.variables = ImportMap();
    // The file whose statements run: the class's, a builder's while one of its methods runs.
    this.file = context.file;
}

Doctrine2StaticEvaluator.prototype.warn = function(text) {
    this.context.warn("The static PHP mapping of [" + this.mapping.name + "] " + text, this.line, this.file.file);
};

// The full name of the class constant VALUE names ("App\\Limits::CODE"; parent::NAME as "parent
// CLASS::NAME"), which the merge of the class documents replaces by the value a project class declares;
// null for another value or one of Doctrine's classes.
Doctrine2StaticEvaluator.prototype.constantName = function(value) {
    if (!value || value.kind != "other" || !Doctrine2StaticConstantPattern.test(value.value))
        return null;
    var text = String(value.value);
    var split = text.lastIndexOf("::");
    var owner = text.substring(0, split), name = text.substring(split + 2);
    if (name == "class" || Doctrine2StaticDoctrineClasses.test(ImportPhpShortName(owner.replace(/^\\/, ""))))
        return null;
    if (/^(self|static)$/i.test(owner))
        return this.mapping.name + "::" + name;
    if (/^parent$/i.test(owner))
        return "parent " + this.mapping.name + "::" + name;
    return ImportPhpResolve(this.file, owner, false) + "::" + name;
};

// The expression VALUE is, in the terms the merge evaluates (see doctrine2StaticPhp.js's
// Doctrine2StaticTerms and mappedClasses.xslt's expression-value), each ended by U+E000; null for
// another value or one naming a constant of Doctrine's classes.
Doctrine2StaticEvaluator.prototype.constantTerms = function(value) {
    if (!value || value.kind != "other")
        return null;
    var terms = Doctrine2StaticTerms(value.value);
    if (!terms)
        return null;
    var text = "";
    for (var i = 0; i < terms.length; ++i) {
        var term = terms[i].text;
        if (terms[i].kind == "c") {
            term = this.constantName({ "kind": "other", "value": term });
            if (!term || term.indexOf("parent ") == 0)
                return null;
        }
        if (term.indexOf("\ue000") >= 0)
            return null;
        text += terms[i].kind + term + "\ue000";
    }
    return text;
};

// The constants (and expressions) OPTIONS' KEYS name, as { key: full name } and { "key-expression":
// terms } (see constantName and constantTerms).
Doctrine2StaticEvaluator.prototype.constants = function(options, keys) {
    var found = null;
    for (var i = 0; i < keys.length; ++i) {
        var name = this.constantName(options[keys[i]]);
        var expression = name ? null : this.constantTerms(options[keys[i]]);
        if (name || expression) {
            found = found || ImportMap();
            if (name)
                found[keys[i]] = name;
            else
                found[keys[i] + "-expression"] = expression;
        }
    }
    return found;
};

Doctrine2StaticEvaluator.prototype.resolve = function(value) {
    if (!value)
        return null;
    if (value.kind == "class") {
        var name = String(value.value);
        if (/^(self|static)$/i.test(name))
            return this.mapping.name;
        return ImportPhpResolve(this.file, name, false);
    }
    if (value.kind == "string")
        return String(value.value).replace(/^\\/, "");
    return null;
};

// A value with the macro's parameters bound ("$name" in a builder's method).
Doctrine2StaticEvaluator.prototype.bind = function(value, scope) {
    if (value && value.kind == "other" && /^\$\w+$/.test(value.value)) {
        var name = value.value.substring(1);
        if (scope && ImportHas(scope.values, name))
            return scope.values[name];
        var variables = scope && ImportHas(scope.variables, name) ? scope.variables : this.variables;
        if (ImportHas(variables, name) && variables[name].kind == "value")
            return variables[name].value;
        return value;
    }
    if (value && value.kind == "array" && scope) {
        var items = [];
        for (var i = 0; i < value.items.length; ++i)
            items.push({ "key": value.items[i].key ? this.bind(value.items[i].key, scope) : null,
                         "value": this.bind(value.items[i].value, scope) });
        return { "kind": "array", "items": items };
    }
    return value;
};

Doctrine2StaticEvaluator.prototype.run = function(statements, scope) {
    for (var i = 0; i < statements.length; ++i) {
        var statement = statements[i];
        var saved = this.line;
        if (statement.line)
            this.line = statement.line;
        if (statement.kind == "block")
            this.warn("holds a control structure [" + ImportStaticFirstLine(statement.text) + "], which is not read: left out");
        else
            this.statement(statement.text, scope);
        if (!scope)
            this.line = saved;
    }
};

function ImportStaticFirstLine(text) {
    var first = String(text).replace(/^\s+/, "").split(/\r?\n|\r/)[0];
    return first.length > 80 ? first.substring(0, 77) + "..." : first;
}

Doctrine2StaticEvaluator.prototype.statement = function(text, scope) {
    var source = ImportPhpWithoutComments(text).replace(/^\s+|\s+$/g, "").replace(/;$/, "").replace(/\s+$/, "");
    if (source.length == 0 || /^return(\s+\$this)?$/i.test(source) || /^return\s+\$\w+$/i.test(source))
        return;
    var flag = /^\$(\w+)\s*->\s*(isMappedSuperclass|isEmbeddedClass)\s*=\s*(true|false)$/i.exec(source);
    if (flag && this.variable("$" + flag[1], scope).kind == "metadata") {
        if (flag[3].toLowerCase() == "true")
            this.mapping.kind = flag[2] == "isMappedSuperclass" ? "mapped-superclass" : "embeddable";
        return;
    }
    // The table's entries written directly: $metadata->table['indexes'] = [...].
    var entry = /^\$(\w+)\s*->\s*table\s*\[\s*(['"])(\w+)\2\s*\]\s*=(?![=>])\s*([\s\S]+)$/.exec(source);
    if (entry && this.variable("$" + entry[1], scope).kind == "metadata") {
        var table = ImportMap();
        table[entry[3]] = this.bind(ImportPhpValue(entry[4]), scope);
        if (/^(name|schema|indexes|uniqueConstraints)$/.test(entry[3]))
            this.metadataCall("setPrimaryTable", [{ "kind": "array", "items": [{ "key": { "kind": "string", "value": entry[3] }, "value": table[entry[3]] }] }], text);
        else if (entry[3] != "options")
            this.warn("holds [" + ImportStaticFirstLine(text) + "], which is not read: left out");
        return;
    }
    var assigned = /^\$(\w+)\s*=(?![=>])\s*([\s\S]*)$/.exec(source);
    // A variable given a literal (an array of mapping options) stands for it where it is used.
    if (assigned) {
        var literal = ImportPhpValue(assigned[2]);
        if (literal.kind != "other") {
            (scope ? scope.variables : this.variables)[assigned[1]] = { "kind": "value", "value": this.bind(literal, scope) };
            return;
        }
    }
    var expression = assigned ? assigned[2] : source;
    var value = this.expression(expression, scope, text);
    if (value === undefined)
        return;
    if (assigned && scope)
        scope.variables[assigned[1]] = value;
    else if (assigned)
        this.variables[assigned[1]] = value;
};

Doctrine2StaticEvaluator.prototype.variable = function(name, scope) {
    if (name == "$this" && scope && scope.self)
        return scope.self;
    var plain = name.substring(1);
    if (scope && ImportHas(scope.variables, plain))
        return scope.variables[plain];
    if (scope && ImportHas(scope.values, plain) && scope.values[plain].object)
        return scope.values[plain].object;
    if (ImportHas(this.variables, plain))
        return this.variables[plain];
    if (plain == this.context.metadata)
        return { "kind": "metadata" };
    return { "kind": "unknown", "text": name };
};

// The object an expression gives (metadata, a builder or a part of one), or undefined when it
// is left out (told).
Doctrine2StaticEvaluator.prototype.expression = function(text, scope, whole) {
    var reader = new ImportPhpReader(text);
    var object;
    var created = reader.take(/^\(?\s*new\s+(\\?[\w\\]+)\s*\(/i);
    if (created) {
        var arguments_ = reader.arguments();
        if (/^\(/.test(created[0]) && !reader.take(/^\)/)) {
            this.warn("holds [" + ImportStaticFirstLine(whole) + "], which is not read: left out");
            return undefined;
        }
        var builderClass = this.builderClass(ImportPhpResolve(this.file, created[1], false));
        if (!builderClass) {
            this.warn("holds [" + ImportStaticFirstLine(whole) + "], which is not read: left out");
            return undefined;
        }
        object = { "kind": "builder", "class": builderClass };
    } else {
        var variable = reader.take(/^\$\w+/);
        if (!variable) {
            this.warn("holds [" + ImportStaticFirstLine(whole) + "], which is not read: left out");
            return undefined;
        }
        object = this.variable(variable[0], scope);
    }
    var calls = reader.chain();
    reader.skip();
    if (reader.broken || reader.position < reader.text.length || object.kind == "unknown") {
        this.warn("holds [" + ImportStaticFirstLine(whole) + "], which is not read: left out");
        return undefined;
    }
    for (var c = 0; c < calls.length; ++c) {
        var args = [];
        for (var a = 0; a < calls[c].arguments.length; ++a)
            args.push(this.bind(calls[c].arguments[a], scope));
        object = this.call(object, calls[c].name, args, whole);
        if (object === undefined)
            return undefined;
    }
    return object;
};

// The builder class a name stands for: ClassMetadataBuilder, or a project class extending it
// (through other project classes); null for any other.
Doctrine2StaticEvaluator.prototype.builderClass = function(name) {
    var seen = 0;
    for (var at = name; at && seen < 20; ++seen) {
        if (at == Doctrine2StaticBuilder || ImportPhpShortName(at) == "ClassMetadataBuilder")
            return name;
        var builder = this.context.builders && ImportHas(this.context.builders, at) ? this.context.builders[at] : null;
        if (!builder)
            return null;
        at = builder["extends"];
    }
    return null;
};

// The method of the project's builder class (or of a parent) that a call names, or null.
Doctrine2StaticEvaluator.prototype.macro = function(builderClass, name) {
    var seen = 0;
    for (var at = builderClass; at && seen < 20; ++seen) {
        var builder = this.context.builders && ImportHas(this.context.builders, at) ? this.context.builders[at] : null;
        if (!builder)
            return null;
        if (ImportHas(builder.methods, name))
            return builder.methods[name];
        at = builder["extends"];
    }
    return null;
};

Doctrine2StaticEvaluator.prototype.call = function(object, name, args, whole) {
    if (object.kind == "metadata")
        return this.metadataCall(name, args, whole);
    if (object.kind == "builder")
        return this.builderCall(object, name, args, whole);
    if (object.kind == "field")
        return this.fieldCall(object, name, args, whole);
    if (object.kind == "association")
        return this.associationCall(object, name, args, whole);
    if (object.kind == "embedded")
        return this.embeddedCall(object, name, args, whole);
    this.warn("holds [" + ImportStaticFirstLine(whole) + "], which is not read: left out");
    return undefined;
};

Doctrine2StaticEvaluator.prototype.unread = function(name) {
    this.warn("calls [" + name + "()], which the import does not read: left out");
    return undefined;
};

// ---------------------------------------------------------------------------------------------
// ClassMetadata

Doctrine2StaticEvaluator.prototype.columns = function(value) {
    var list = [];
    if (!value || value.kind != "array")
        return list;
    for (var i = 0; i < value.items.length; ++i) {
        var options = ImportPhpOptions(value.items[i].value);
        var column = { "name": Doctrine2StaticText(options.name), "referencedColumnName": Doctrine2StaticText(options.referencedColumnName),
                       "nullable": options.nullable ? Doctrine2StaticBool(options.nullable, null) : null,
                       "unique": options.unique ? Doctrine2StaticBool(options.unique, null) : null,
                       "onDelete": Doctrine2StaticText(options.onDelete), "columnDefinition": Doctrine2StaticText(options.columnDefinition) };
        list.push(column);
    }
    return list;
};

Doctrine2StaticEvaluator.prototype.cascade = function(value) {
    var list = [];
    if (value && value.kind == "array")
        for (var i = 0; i < value.items.length; ++i) {
            var text = Doctrine2StaticText(value.items[i].value);
            if (text)
                list.push(text.toLowerCase());
        }
    return list;
};

// An index or unique constraint over the given columns and fields (each a list of texts).
Doctrine2StaticEvaluator.prototype.index = function(name, options, unique) {
    var names = function(list) {
        var texts = [];
        if (list && list.kind == "array")
            for (var i = 0; i < list.items.length; ++i) {
                var text = Doctrine2StaticText(list.items[i].value);
                if (text !== null)
                    texts.push(text);
            }
        return texts;
    };
    var columns = names(options.columns), fields = names(options.fields);
    if (columns.length > 0 || fields.length > 0)
        this.mapping.indexes.push({ "name": name, "unique": unique, "columns": columns, "fields": fields, "line": this.line,
                                    "file": this.builderFile() });
};

// The file of the builder's method whose statement runs, null in the class's own file.
Doctrine2StaticEvaluator.prototype.builderFile = function() {
    return this.file !== this.context.file ? this.file.file : null;
};

// The table's name VALUE gives: a literal, a class constant or an expression (see constantTerms).
Doctrine2StaticEvaluator.prototype.table = function(value) {
    var mapping = this.mapping;
    mapping.table = Doctrine2StaticText(value);
    mapping.tableConstant = this.constantName(value);
    mapping.tableExpression = mapping.tableConstant ? null : this.constantTerms(value);
    if (mapping.tableExpression)
        mapping.table = String(value.value);
};

Doctrine2StaticEvaluator.prototype.field = function(options) {
    var field = this.fieldMapping(options);
    this.mapping.fields.push(field);
    return field;
};

// The field mapping an options array gives (mapField's, setAttributeOverride's).
Doctrine2StaticEvaluator.prototype.fieldMapping = function(options) {
    var field = { "name": Doctrine2StaticText(options.fieldName), "type": Doctrine2StaticText(options.type),
                  "column": Doctrine2StaticText(options.columnName), "length": Doctrine2StaticText(options.length),
                  "precision": Doctrine2StaticText(options.precision), "scale": Doctrine2StaticText(options.scale),
                  "nullable": options.nullable ? Doctrine2StaticBool(options.nullable, null) : null,
                  "unique": options.unique ? Doctrine2StaticBool(options.unique, null) : null,
                  "id": options.id ? Doctrine2StaticBool(options.id, false) : false,
                  "enumType": options.enumType ? this.resolve(options.enumType) : null,
                  "generator": null, "line": this.line, "file": this.builderFile(), "default": null, "unsigned": null,
                  "constants": this.constants(options, ["type", "columnName", "length", "precision", "scale"]) };
    var extra = ImportPhpOptions(options.options);
    // A number as DBAL writes the value PHP gives it: a float literal's text PHP makes of it, as of
    // a hexadecimal, octal or binary one past PHP_INT_MAX, which the reader leaves as written.
    var given = extra["default"];
    var expression = given && given.kind == "other" ? Doctrine2StaticIntegerExpression(given.value) : undefined;
    if (expression === null)
        this.warn("gives field [" + field.name + "] the default [" + String(given.value) +
                  "], which is not read: the field is drawn without a default");
    if (expression !== undefined)
        given = expression === null ? null : { "kind": "number", "value": expression };
    // Unary signs and parentheses around a number are the number PHP makes of them (+5 is 5, - 5
    // and -(5) -5, - -5 5); a sign written twice in a row is a decrement, no sign.
    var unary = given && given.kind == "other" ? String(given.value) : null, minus = false;
    for (var step; unary !== null && (step = /^\s*([+-])(?!\1)([\s\S]*)$/.exec(unary) || /^\s*\(([\s\S]*)\)\s*$/.exec(unary));) {
        if (step.length == 3)
            minus = minus != (step[1] == "-");
        unary = step[step.length - 1];
    }
    var plain = unary !== null && unary != given.value ? ImportPhpValue(unary) : null;
    if (plain && (plain.kind == "number" || (plain.kind == "other" && ImportPhpNumberLiteral.test(String(plain.value)) &&
                                            ImportPhpNumberLiteral.exec(String(plain.value))[0] == plain.value)))
        given = { "kind": plain.kind, "value": (minus ? "-" : "") + plain.value };
    else if (plain) {
        // Signs before anything else: the value PHP gives where it is known, else no default, told.
        var signed = Doctrine2StaticSigned(plain, minus);
        if (signed === null)
            this.warn("gives field [" + field.name + "] the default [" + String(extra["default"].value) +
                      "], which is not read: the field is drawn without a default");
        given = signed;
    }
    if (given && given.kind == "other" && ImportPhpNumberLiteral.test(String(given.value)) &&
        ImportPhpNumberLiteral.exec(String(given.value))[0] == given.value)
        field["default"] = ImportPhpFloatText(ImportPhpLiteralDigits(given.value));
    else if (given && given.kind == "number" && /^-0+$/.test(given.value))
        field["default"] = "0"; // PHP's integer zero has no sign (-0, -00, -0x0).
    else if (given && given.kind != "null" && given.kind != "array")
        field["default"] = given.kind == "number" ? ImportPhpFloatText(given.value) : Doctrine2StaticText(given);
    if (extra.unsigned)
        field.unsigned = Doctrine2StaticBool(extra.unsigned, null);
    // An expression's text as written: the merge puts its value in where it can read it.
    var written = { "type": "type", "columnName": "column", "length": "length", "precision": "precision", "scale": "scale" };
    for (var key in written)
        if (field.constants && ImportHas(field.constants, key + "-expression"))
            field[written[key]] = String(options[key].value);
    if (field.name === null)
        field.name = "";
    return field;
};

Doctrine2StaticEvaluator.prototype.association = function(kind, options) {
    var association = { "kind": kind, "name": Doctrine2StaticText(options.fieldName), "target": this.resolve(options.targetEntity),
                        "mappedBy": Doctrine2StaticText(options.mappedBy), "inversedBy": Doctrine2StaticText(options.inversedBy),
                        "fetch": Doctrine2StaticConstant(options.fetch, "FETCH_"), "cascade": this.cascade(options.cascade),
                        "id": options.id ? Doctrine2StaticBool(options.id, false) : false,
                        "joinColumns": this.columns(options.joinColumns), "joinTable": null, "line": this.line, "file": this.builderFile() };
    if (options.joinTable && options.joinTable.kind == "array") {
        var table = ImportPhpOptions(options.joinTable);
        association.joinTable = { "name": Doctrine2StaticText(table.name), "schema": Doctrine2StaticText(table.schema),
                                  "joinColumns": this.columns(table.joinColumns),
                                  "inverseJoinColumns": this.columns(table.inverseJoinColumns) };
    }
    if (association.name === null)
        association.name = "";
    this.mapping.associations.push(association);
    return association;
};

Doctrine2StaticEvaluator.prototype.metadataCall = function(name, args, whole) {
    var mapping = this.mapping;
    var options = ImportPhpOptions(args[0]);
    var kind = Doctrine2StaticAssociationMethods[name];
    if (kind) {
        this.association(kind, options);
        return null;
    }
    switch (name) {
    case "setPrimaryTable":
        if (options.name)
            this.table(options.name);
        if (options.schema)
            mapping.schema = Doctrine2StaticText(options.schema);
        var kinds = [["indexes", false], ["uniqueConstraints", true]];
        for (var k = 0; k < kinds.length; ++k) {
            var list = options[kinds[k][0]];
            if (list && list.kind == "array")
                for (var i = 0; i < list.items.length; ++i)
                    this.index(list.items[i].key ? Doctrine2StaticText(list.items[i].key) : null, ImportPhpOptions(list.items[i].value), kinds[k][1]);
        }
        return null;
    case "setTableName":
        this.table(args[0]);
        return null;
    case "setCustomRepositoryClass":
        mapping.repositoryClass = this.resolve(args[0]);
        return null;
    case "mapField":
        this.field(options);
        return null;
    case "mapEmbedded":
        mapping.embedded.push({ "name": Doctrine2StaticText(options.fieldName) || "", "class": this.resolve(options["class"]),
                                "columnPrefix": Doctrine2StaticText(options.columnPrefix), "line": this.line, "file": this.builderFile() });
        return null;
    case "setInheritanceType":
        var type = Doctrine2StaticConstant(args[0], "INHERITANCE_TYPE_");
        mapping.inheritanceType = type == "NONE" ? null : type;
        return null;
    case "setDiscriminatorColumn":
        // ClassMetadata gives no default length, where the other forms give 255.
        mapping.discriminatorColumn = { "name": Doctrine2StaticText(options.name), "type": Doctrine2StaticText(options.type),
                                        "length": options.length ? Doctrine2StaticText(options.length) : "" };
        return null;
    case "setDiscriminatorMap":
        if (args[0] && args[0].kind == "array")
            for (var m = 0; m < args[0].items.length; ++m)
                mapping.discriminatorMap.push({ "value": Doctrine2StaticText(args[0].items[m].key), "class": this.resolve(args[0].items[m].value) });
        return null;
    case "setIdGeneratorType":
        mapping.generator = Doctrine2StaticConstant(args[0], "GENERATOR_TYPE_");
        return null;
    case "setIdentifier":
        return null;
    case "setAttributeOverride":
        // What the class inherits is replaced when the classes are merged (mappedClasses.xslt).
        var overridden = this.fieldMapping(ImportPhpOptions(args[1]));
        overridden.name = Doctrine2StaticText(args[0]) || "";
        mapping.attributeOverrides.push(overridden);
        return null;
    case "setAssociationOverride":
        var override = ImportPhpOptions(args[1]);
        var changes = { "name": Doctrine2StaticText(args[0]) || "", "inversedBy": Doctrine2StaticText(override.inversedBy),
                        "fetch": Doctrine2StaticConstant(override.fetch, "FETCH_"), "joinColumns": this.columns(override.joinColumns),
                        "joinTable": null, "line": this.line, "file": this.builderFile() };
        if (override.joinTable && override.joinTable.kind == "array") {
            var overriddenTable = ImportPhpOptions(override.joinTable);
            changes.joinTable = { "name": Doctrine2StaticText(overriddenTable.name), "joinColumns": this.columns(overriddenTable.joinColumns),
                                  "inverseJoinColumns": this.columns(overriddenTable.inverseJoinColumns) };
        }
        mapping.associationOverrides.push(changes);
        return null;
    }
    if (Doctrine2StaticIgnored[name])
        return null;
    return this.unread(name);
};

// ---------------------------------------------------------------------------------------------
// ClassMetadataBuilder and its parts

Doctrine2StaticEvaluator.prototype.builderCall = function(builder, name, args, whole) {
    var mapping = this.mapping;
    var text = function(i) {
        return Doctrine2StaticText(args[i]);
    };
    var self = this;
    var part = function(kind, type) {
        return { "kind": kind, "type": type, "builder": builder,
                 "mapping": { "kind": type, "name": text(0) || "", "target": self.resolve(args[1]), "mappedBy": null, "inversedBy": null,
                              "fetch": null, "cascade": [], "id": false, "joinColumns": [], "joinTable": null, "line": self.line,
                              "file": self.builderFile() } };
    };
    // A method of the project's builder is followed first: it may stand in for one of Doctrine's.
    var macro = builder["class"] != Doctrine2StaticBuilder ? this.macro(builder["class"], name) : null;
    if (macro)
        return this.followMacro(builder, name, macro, args);
    var kind = Doctrine2StaticAssociationMethods[name];
    if (kind)
        return part("association", kind);
    switch (name) {
    case "setMappedSuperClass":
        mapping.kind = "mapped-superclass";
        return builder;
    case "setEmbeddable":
        mapping.kind = "embeddable";
        return builder;
    case "setCustomRepositoryClass":
        mapping.repositoryClass = this.resolve(args[0]);
        return builder;
    case "setTable":
        mapping.table = text(0);
        return builder;
    case "addIndex":
    case "addUniqueConstraint":
        this.index(text(1), { "columns": args[0] }, name == "addUniqueConstraint");
        return builder;
    case "setJoinedTableInheritance":
        mapping.inheritanceType = "JOINED";
        return builder;
    case "setSingleTableInheritance":
        mapping.inheritanceType = "SINGLE_TABLE";
        return builder;
    case "setDiscriminatorColumn":
        mapping.discriminatorColumn = { "name": text(0), "type": args[1] ? text(1) : "string", "length": args[2] ? text(2) : "255" };
        return builder;
    case "addDiscriminatorMapClass":
        mapping.discriminatorMap.push({ "value": text(0), "class": this.resolve(args[1]) });
        return builder;
    case "addField":
        var options = ImportPhpOptions(args[2]);
        options.fieldName = args[0];
        options.type = args[1];
        this.field(options);
        return builder;
    case "createField":
        return { "kind": "field", "builder": builder,
                 "options": { "fieldName": args[0], "type": args[1] }, "extra": [], "generated": null };
    case "createEmbedded":
        return { "kind": "embedded", "builder": builder,
                 "mapping": { "name": text(0) || "", "class": this.resolve(args[1]), "columnPrefix": null, "line": this.line,
                              "file": this.builderFile() } };
    case "addEmbedded":
        mapping.embedded.push({ "name": text(0) || "", "class": this.resolve(args[1]), "columnPrefix": args[2] ? text(2) : null, "line": this.line,
                                "file": this.builderFile() });
        return builder;
    case "addManyToOne":
    case "addOwningOneToOne":
    case "addOwningManyToMany":
        var owning = part("association", name == "addManyToOne" ? "ManyToOne" : name == "addOwningOneToOne" ? "OneToOne" : "ManyToMany");
        owning.mapping.inversedBy = args[2] ? text(2) : null;
        this.finish(owning);
        return builder;
    case "addInverseOneToOne":
    case "addOneToMany":
    case "addInverseManyToMany":
        var inverse = part("association", name == "addInverseOneToOne" ? "OneToOne" : name == "addOneToMany" ? "OneToMany" : "ManyToMany");
        inverse.mapping.mappedBy = text(2);
        this.finish(inverse);
        return builder;
    case "getClassMetadata":
        return { "kind": "metadata" };
    }
    if (Doctrine2StaticIgnored[name] || name == "setReadOnly" || name == "addLifecycleEvent" || name == "addNamedQuery")
        return builder;
    return this.unread(name);
};

// A method of the project's builder: its statements with the call's arguments bound to its
// parameters (their defaults where the call gives none), $this the builder.
Doctrine2StaticEvaluator.prototype.followMacro = function(builder, name, macro, args) {
    if (this.depth >= 20) {
        this.warn("calls [" + name + "()] more than 20 levels deep: left out");
        return undefined;
    }
    var scope = { "self": builder, "values": ImportMap(), "variables": ImportMap() };
    var parameters = ImportPhpSplit(macro.parameters, ",");
    for (var p = 0; p < parameters.length; ++p) {
        var declared = /\$(\w+)\s*(?:=\s*([\s\S]*))?$/.exec(parameters[p].replace(/^\s+|\s+$/g, ""));
        if (!declared)
            continue;
        var value = p < args.length ? args[p] : declared[2] !== undefined ? ImportPhpValue(declared[2]) : { "kind": "null" };
        scope.values[declared[1]] = value;
    }
    var saved = this.line, savedFile = this.file;
    ++this.depth;
    this.file = macro.file;
    try {
        this.run(macro.statements, scope);
    } finally {
        --this.depth;
        this.line = saved;
        this.file = savedFile;
    }
    return builder;
};

Doctrine2StaticEvaluator.prototype.fieldCall = function(field, name, args, whole) {
    var options = field.options;
    switch (name) {
    case "length":
        options.length = args[0];
        return field;
    case "nullable":
        options.nullable = args.length > 0 ? args[0] : { "kind": "bool", "value": true };
        return field;
    case "unique":
        options.unique = args.length > 0 ? args[0] : { "kind": "bool", "value": true };
        return field;
    case "columnName":
        options.columnName = args[0];
        return field;
    case "precision":
        options.precision = args[0];
        return field;
    case "scale":
        options.scale = args[0];
        return field;
    case "makePrimaryKey":
        options.id = { "kind": "bool", "value": true };
        return field;
    case "option":
        field.extra.push({ "key": args[0], "value": args[1] });
        return field;
    case "generatedValue":
        field.generated = args.length > 0 ? Doctrine2StaticText(args[0]) : "AUTO";
        return field;
    case "enumType":
        options.enumType = args[0];
        return field;
    case "build":
        if (field.extra.length > 0)
            options.options = { "kind": "array", "items": field.extra };
        var built = this.field(options);
        if (field.generated)
            built.generator = field.generated;
        return field.builder;
    }
    if (/^(isVersionField|setSequenceGenerator|setCustomIdGenerator|columnDefinition|insertable|updatable|generated)$/.test(name))
        return field;
    return this.unread(name);
};

Doctrine2StaticEvaluator.prototype.embeddedCall = function(embedded, name, args, whole) {
    if (name == "setColumnPrefix") {
        embedded.mapping.columnPrefix = Doctrine2StaticText(args[0]);
        return embedded;
    }
    if (name == "build") {
        this.mapping.embedded.push(embedded.mapping);
        return embedded.builder;
    }
    return this.unread(name);
};

Doctrine2StaticEvaluator.prototype.finish = function(association) {
    this.mapping.associations.push(association.mapping);
};

Doctrine2StaticEvaluator.prototype.associationCall = function(association, name, args, whole) {
    var mapping = association.mapping;
    var text = function(i) {
        return Doctrine2StaticText(args[i]);
    };
    var column = function() {
        return { "name": text(0), "referencedColumnName": text(1),
                 "nullable": args.length > 2 ? Doctrine2StaticBool(args[2], null) : null,
                 "unique": args.length > 3 ? Doctrine2StaticBool(args[3], null) : null,
                 "onDelete": args.length > 4 ? text(4) : null, "columnDefinition": args.length > 5 ? text(5) : null };
    };
    var table = function() {
        if (!mapping.joinTable)
            mapping.joinTable = { "name": null, "schema": null, "joinColumns": [], "inverseJoinColumns": [] };
        return mapping.joinTable;
    };
    switch (name) {
    case "mappedBy":
        mapping.mappedBy = text(0);
        return association;
    case "inversedBy":
        mapping.inversedBy = text(0);
        return association;
    case "cascadeAll":
        mapping.cascade = ["all"];
        return association;
    case "cascadePersist":
    case "cascadeRemove":
    case "cascadeMerge":
    case "cascadeDetach":
    case "cascadeRefresh":
        mapping.cascade.push(name.substring(7).toLowerCase());
        return association;
    case "fetchExtraLazy":
        mapping.fetch = "EXTRA_LAZY";
        return association;
    case "fetchEager":
        mapping.fetch = "EAGER";
        return association;
    case "fetchLazy":
        mapping.fetch = "LAZY";
        return association;
    case "addJoinColumn":
        if (mapping.kind == "ManyToMany")
            table().joinColumns.push(column());
        else
            mapping.joinColumns.push(column());
        return association;
    case "addInverseJoinColumn":
        table().inverseJoinColumns.push(column());
        return association;
    case "setJoinTable":
        table().name = text(0);
        return association;
    case "makePrimaryKey":
        mapping.id = true;
        return association;
    case "build":
        this.finish(association);
        return association.builder;
    }
    if (/^(orphanRemoval|setOrderBy|setIndexBy)$/.test(name))
        return association;
    return this.unread(name);
};

// ---------------------------------------------------------------------------------------------
// The mapping as Doctrine's XML

// The type Doctrine's typed-field mapper gives a property's declared PHP type; null for another
// class, which the merge types from the class's declaration (a backed enum by its backing type).
function Doctrine2StaticTypedField(type) {
    var types = { "int": "integer", "bool": "boolean", "float": "float", "array": "json", "string": "string",
                  "DateTime": "datetime", "DateTimeImmutable": "datetime_immutable", "DateInterval": "dateinterval" };
    return ImportHas(types, type) ? types[type] : null;
}

function Doctrine2StaticMapping(className, statements, context) {
    var evaluator = new Doctrine2StaticEvaluator(className, context);
    evaluator.run(statements, null);
    var mapping = evaluator.mapping;
    // A field without a type, a to-one association without a target: from the property's type.
    var properties = context.properties || ImportMap();
    for (var t = 0; t < mapping.fields.length; ++t)
        if (!mapping.fields[t].type && ImportHas(properties, mapping.fields[t].name))
            mapping.fields[t].type = Doctrine2StaticTypedField(properties[mapping.fields[t].name]);
    for (var u = 0; u < mapping.associations.length; ++u) {
        var association = mapping.associations[u];
        if (!association.target && (association.kind == "ManyToOne" || association.kind == "OneToOne") && ImportHas(properties, association.name))
            association.target = properties[association.name];
    }
    for (var v = 0; v < mapping.embedded.length; ++v)
        if (!mapping.embedded[v]["class"] && ImportHas(properties, mapping.embedded[v].name))
            mapping.embedded[v]["class"] = properties[mapping.embedded[v].name];
    // The generator of the class names its identifier's.
    if (mapping.generator && mapping.generator != "NONE")
        for (var f = 0; f < mapping.fields.length; ++f)
            if (mapping.fields[f].id && !mapping.fields[f].generator)
                mapping.fields[f].generator = mapping.generator;
    return mapping;
}

function Doctrine2StaticColumnsXml(columns) {
    var xml = [];
    for (var i = 0; i < columns.length; ++i) {
        var c = columns[i];
        xml.push(ImportXmlElement("join-column", { "name": c.name, "referenced-column-name": c.referencedColumnName,
                                                   "nullable": c.nullable === null ? null : String(c.nullable),
                                                   "unique": c.unique === null ? null : String(c.unique), "on-delete": c.onDelete,
                                                   "column-definition": c.columnDefinition }));
    }
    return xml.join("");
}

// A field mapping as the XML form's ELEMENT; an override's field names no field (its override does).
function Doctrine2StaticFieldXml(field, element, override) {
    var options = [];
    if (field["default"] !== null)
        options.push(ImportXmlElement("option", { "name": "default" }, ImportXmlEscape(field["default"])));
    if (field.unsigned !== null)
        options.push(ImportXmlElement("option", { "name": "unsigned" }, String(field.unsigned)));
    var inner = [];
    if (field.id && field.generator)
        inner.push(ImportXmlElement("generator", { "strategy": field.generator }));
    if (options.length > 0)
        inner.push(ImportXmlElement("options", {}, options));
    var constants = field.constants || ImportMap();
    var constant = function(key) {
        return ImportHas(constants, key) ? constants[key] : null;
    };
    return ImportXmlElement(element, {
        "name": override ? null : field.name, "type": field.type, "column": field.column, "length": field.length, "precision": field.precision,
        "scale": field.scale, "nullable": field.nullable === null ? null : String(field.nullable),
        "unique": field.unique === null ? null : String(field.unique), "enum-type": field.enumType,
        "type-constant": constant("type"), "column-constant": constant("columnName"), "length-constant": constant("length"),
        "precision-constant": constant("precision"), "scale-constant": constant("scale"),
        "type-expression": constant("type-expression"), "column-expression": constant("columnName-expression"),
        "length-expression": constant("length-expression"), "precision-expression": constant("precision-expression"),
        "scale-expression": constant("scale-expression"),
        "has-expression": constant("type-expression") || constant("columnName-expression") || constant("length-expression")
                          || constant("precision-expression") || constant("scale-expression") ? "true" : null,
        "line": field.line || null, "file": override ? null : field.file }, inner);
}

function Doctrine2StaticJoinTableXml(table) {
    var sides = [];
    if (table.joinColumns.length > 0)
        sides.push(ImportXmlElement("join-columns", {}, Doctrine2StaticColumnsXml(table.joinColumns)));
    if (table.inverseJoinColumns.length > 0)
        sides.push(ImportXmlElement("inverse-join-columns", {}, Doctrine2StaticColumnsXml(table.inverseJoinColumns)));
    return ImportXmlElement("join-table", { "name": table.name, "schema": table.schema }, sides);
}

function Doctrine2StaticXml(mapping) {
    var content = [];
    if (mapping.discriminatorColumn)
        content.push(ImportXmlElement("discriminator-column", { "name": mapping.discriminatorColumn.name,
                                                                "type": mapping.discriminatorColumn.type,
                                                                "length": mapping.discriminatorColumn.length }));
    if (mapping.discriminatorMap.length > 0) {
        var entries = [];
        for (var d = 0; d < mapping.discriminatorMap.length; ++d)
            entries.push(ImportXmlElement("discriminator-mapping", { "value": mapping.discriminatorMap[d].value,
                                                                     "class": mapping.discriminatorMap[d]["class"] }));
        content.push(ImportXmlElement("discriminator-map", {}, entries));
    }
    var indexes = [], constraints = [];
    for (var i = 0; i < mapping.indexes.length; ++i) {
        var index = mapping.indexes[i];
        (index.unique ? constraints : indexes).push(ImportXmlElement(index.unique ? "unique-constraint" : "index",
                                                                     { "name": index.name, "columns": index.columns.join(",") || null,
                                                                       "fields": index.fields.join(",") || null,
                                                                       "line": index.line || null, "file": index.file }));
    }
    if (indexes.length > 0)
        content.push(ImportXmlElement("indexes", {}, indexes));
    if (constraints.length > 0)
        content.push(ImportXmlElement("unique-constraints", {}, constraints));
    for (var f = 0; f < mapping.fields.length; ++f)
        content.push(Doctrine2StaticFieldXml(mapping.fields[f], mapping.fields[f].id ? "id" : "field", false));
    var elements = { "ManyToOne": "many-to-one", "OneToOne": "one-to-one", "OneToMany": "one-to-many", "ManyToMany": "many-to-many" };
    for (var a = 0; a < mapping.associations.length; ++a) {
        var association = mapping.associations[a];
        if (association.id)
            content.push(ImportXmlElement("id", { "name": association.name, "association-key": "true" }));
        var parts = [];
        if (association.cascade.length > 0) {
            var cascades = [];
            for (var c = 0; c < association.cascade.length; ++c)
                cascades.push(ImportXmlElement("cascade-" + association.cascade[c], {}));
            parts.push(ImportXmlElement("cascade", {}, cascades));
        }
        if (association.joinColumns.length > 0)
            parts.push(ImportXmlElement("join-columns", {}, Doctrine2StaticColumnsXml(association.joinColumns)));
        if (association.joinTable)
            parts.push(Doctrine2StaticJoinTableXml(association.joinTable));
        content.push(ImportXmlElement(elements[association.kind], {
            "field": association.name, "target-entity": association.target, "mapped-by": association.mappedBy,
            "inversed-by": association.inversedBy, "fetch": association.fetch, "line": association.line || null, "file": association.file },
                                      parts));
    }
    var attributeOverrides = [], associationOverrides = [];
    for (var o = 0; o < mapping.attributeOverrides.length; ++o) {
        var overridden = mapping.attributeOverrides[o];
        attributeOverrides.push(ImportXmlElement("attribute-override", { "name": overridden.name, "line": overridden.line || null,
                                                                         "file": overridden.file },
                                                 Doctrine2StaticFieldXml(overridden, "field", true)));
    }
    if (attributeOverrides.length > 0)
        content.push(ImportXmlElement("attribute-overrides", {}, attributeOverrides));
    for (var p = 0; p < mapping.associationOverrides.length; ++p) {
        var changes = mapping.associationOverrides[p];
        var changed = [];
        if (changes.joinColumns.length > 0)
            changed.push(ImportXmlElement("join-columns", {}, Doctrine2StaticColumnsXml(changes.joinColumns)));
        if (changes.joinTable)
            changed.push(Doctrine2StaticJoinTableXml(changes.joinTable));
        if (changes.inversedBy)
            changed.push(ImportXmlElement("inversed-by", { "name": changes.inversedBy }));
        associationOverrides.push(ImportXmlElement("association-override", { "name": changes.name, "fetch": changes.fetch,
                                                                             "line": changes.line || null, "file": changes.file }, changed));
    }
    if (associationOverrides.length > 0)
        content.push(ImportXmlElement("association-overrides", {}, associationOverrides));
    for (var e = 0; e < mapping.embedded.length; ++e)
        content.push(ImportXmlElement("embedded", { "name": mapping.embedded[e].name, "class": mapping.embedded[e]["class"],
                                                    "column-prefix": mapping.embedded[e].columnPrefix, "line": mapping.embedded[e].line || null,
                                                    "file": mapping.embedded[e].file }));
    var root = ImportXmlElement(mapping.kind, { "name": mapping.name, "table": mapping.table, "table-constant": mapping.tableConstant || null,
                                                "table-expression": mapping.tableExpression || null,
                                                "has-expression": mapping.tableExpression ? "true" : null, "schema": mapping.schema,
                                                "repository-class": mapping.repositoryClass, "inheritance-type": mapping.inheritanceType,
                                                "id-generator": mapping.generator && mapping.generator != "NONE" ? mapping.generator : null,
                                                "line": mapping.line || null }, content);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doctrine-mapping xmlns=\"http://doctrine-project.org/schemas/orm/doctrine-mapping\">"
           + root + "</doctrine-mapping>\n";
}

// ---------------------------------------------------------------------------------------------
// The pieces

// The statements of a closure that a driver file returns ("return static function
// (ClassMetadata $metadata): void { ... };" or "fn"), with its parameter's name; null for another
// statement.
function Doctrine2StaticClosure(statement) {
    var source = ImportPhpWithoutComments(statement.text);
    var head = /^\s*return\s+(?:static\s+)?function\s*\(\s*(?:[\\\w]+\s+)?\$(\w+)[^)]*\)[^{]*\{/i.exec(source);
    if (!head)
        return null;
    var open = head[0].length - 1;
    var close = ImportPhpClosing(source, open);
    if (close < 0)
        return null;
    var body = source.substring(open + 1, close - 1);
    var parts = ImportPhpSplit(body, ";");
    var before = source.substring(0, open + 1).split("\n").length - 1;
    var statements = [], at = 0;
    for (var i = 0; i < parts.length; ++i) {
        var offset = body.indexOf(parts[i], at);
        var text = parts[i].replace(/^\s+/, "");
        var line = statement.line + before + body.substring(0, offset + parts[i].length - text.length).split("\n").length - 1;
        at = offset + parts[i].length;
        if (text.length > 0)
            statements.push({ "text": text, "line": line, "kind": "" });
    }
    return { "metadata": head[1], "statements": statements };
}

// The class a driver file maps: its name with "." for "\" (Doctrine's file locator), else the one
// class the project declares with that short name.
function Doctrine2StaticDriverClass(path, declared) {
    var base = String(path).replace(/^.*\//, "").replace(/\.php$/i, "");
    if (base.indexOf(".") > 0)
        return base.replace(/\./g, "\\");
    var found = declared(base);
    return found.length == 1 ? found[0] : null;
}

// The pieces: { first: those of the PHP driver's mapping files, which are mapping files and come
// before the sources; last: those of the static methods }.
function Doctrine2StaticPieces(code, work, warn, declared) {
    var pieces = { "first": [], "last": [] };
    // The project's builder classes and their methods.
    var builders = ImportMap();
    for (var f = 0; f < code.length; ++f) {
        var file = code[f];
        for (var b = 0; b < file.builders.length; ++b)
            builders[file.builders[b].name] = { "extends": file.builders[b]["extends"], "methods": ImportMap(), "file": file };
    }
    for (f = 0; f < code.length; ++f) {
        for (var s = 0; s < code[f].statements.length; ++s) {
            var statement = code[f].statements[s];
            if (statement.className && ImportHas(builders, statement.className) && statement.method != "") {
                var methods = builders[statement.className].methods;
                if (!ImportHas(methods, statement.method))
                    methods[statement.method] = { "parameters": statement.parameters, "statements": [], "file": code[f] };
                methods[statement.method].statements.push(statement);
            }
        }
    }
    var written = 0;
    var write = function(className, statements, file, metadata, line, list) {
        var context = { "file": file, "metadata": metadata, "builders": builders, "line": line,
                        "properties": ImportHas(file.properties, className) ? file.properties[className] : null,
                        "warn": function(text, at, path) {
                            warn(text, path, at);
                        } };
        var mapping = Doctrine2StaticMapping(className, statements, context);
        var xml = FileTools.ConcatPaths(work, "static-" + written + ".dcm.xml");
        var piece = FileTools.ConcatPaths(work, "static-" + written + ".classes.xml");
        ++written;
        ImportWriteText(xml, Doctrine2StaticXml(mapping));
        MLTools.XslTransformation(xml, Doctrine2StaticXmlStylesheet, piece, { "file": file.file });
        list.push(piece);
    };
    for (f = 0; f < code.length; ++f) {
        var source = code[f];
        var byClass = ImportMap(), order = [], driver = [];
        for (s = 0; s < source.statements.length; ++s) {
            var st = source.statements[s];
            if (ImportFoldAscii(st.method) == "loadmetadata" && st.className && !ImportHas(builders, st.className)) {
                if (!ImportHas(byClass, st.className)) {
                    byClass[st.className] = [];
                    order.push(st.className);
                }
                byClass[st.className].push(st);
            } else if (st.className == "" && st.method == "") {
                driver.push(st);
            }
        }
        for (var c = 0; c < order.length; ++c) {
            var statements = byClass[order[c]];
            var parameter = /\$(\w+)/.exec(statements[0].parameters);
            write(order[c], statements, source, parameter ? parameter[1] : "metadata", Math.max(1, statements[0].line - 1), pieces.last);
        }
        if (driver.length > 0) {
            var mapped = Doctrine2StaticDriverClass(source.file, declared);
            if (!mapped) {
                warn("The PHP mapping file names no class that Doctrine's file locator finds (a name such as Vendor.Entity.Name.php): left out",
                     source.file, driver[0].line);
                continue;
            }
            var all = [], metadata = "metadata";
            for (var d = 0; d < driver.length; ++d) {
                var closure = Doctrine2StaticClosure(driver[d]);
                if (closure) {
                    metadata = closure.metadata;
                    all = all.concat(closure.statements);
                } else if (/\$metadata\b/.test(driver[d].text) || !/^\s*(use|declare|namespace)\b/i.test(driver[d].text)) {
                    all.push(driver[d]);
                }
            }
            write(mapped, all, source, metadata, 1, pieces.first);
        }
    }
    return pieces;
}
