// The CakePHP importer's reading of statements and its naming conventions, and the shared reader
// of PHP statement text under them, run by vantorDataScriptCheck after importCommon.js and
// importCakePHP.js and scriptCases.js.
function CakePhpTestValue(value) {
    if (value.kind == "string")
        return "'" + value.value + "'";
    if (value.kind == "array") {
        var items = [];
        for (var i = 0; i < value.items.length; ++i)
            items.push((value.items[i].key ? CakePhpTestValue(value.items[i].key) + "=>" : "")
                       + CakePhpTestValue(value.items[i].value));
        return "[" + items.join(",") + "]";
    }
    if (value.kind == "null")
        return "null";
    if (value.kind == "other")
        return "<" + value.value + ">";
    if (value.kind == "class")
        return value.value + "::class";
    return String(value.value);
}

function CakePhpTestStatement(text) {
    var statement = CakePhpStatement(text);
    if (!statement)
        return "none";
    var calls = [];
    for (var i = 0; i < statement.calls.length; ++i) {
        var args = [];
        for (var a = 0; a < statement.calls[i].arguments.length; ++a)
            args.push(CakePhpTestValue(statement.calls[i].arguments[a]));
        calls.push(statement.calls[i].name + "(" + args.join(",") + ")");
    }
    return (statement.assigned ? statement.assigned + "=" : "") + statement.receiver + "->" + calls.join("->");
}

var cases = [
    // Options arrays, nested and in the long form, with trailing commas.
    [CakePhpTestStatement, "$this->belongsTo('Authors', [\n    'className' => 'Users',\n    'foreignKey' => 'author_id',\n]);",
     "$this->belongsTo('Authors',['className'=>'Users','foreignKey'=>'author_id'])"],
    [CakePhpTestStatement, "$this->setPrimaryKey(array('a', array('b' => 1)));", "$this->setPrimaryKey(['a',['b'=>1]])"],
    // Chains across lines with comments between the calls; an assignment.
    [CakePhpTestStatement, "$this->table('a') // the table\n  ->addColumn('x', 'string', ['limit' => 10]) /* ) */\n  # more\n  ->create();",
     "$this->table('a')->addColumn('x','string',['limit'=>10])->create()"],
    [CakePhpTestStatement, "$table = $this->table('users', ['id' => false, 'primary_key' => ['a', 'b']]);",
     "$table=$this->table('users',['id'=>false,'primary_key'=>['a','b']])"],
    // Quotes, commas and brackets inside strings; escapes.
    [CakePhpTestStatement, "$t->addColumn('a', 'enum', ['values' => ['x,y', 'it\\'s', \"q(\\\"z\\\")]\"]]);",
     "$t->addColumn('a','enum',['values'=>['x,y','it's','q(\"z\")]']])"],
    // Numbers, words in any case, constants and expressions kept as text.
    [CakePhpTestStatement, "$t->addColumn('n', 'decimal', ['precision' => 10, 'scale' => -2.5, 'null' => TRUE, 'default' => NULL]);",
     "$t->addColumn('n','decimal',['precision'=>10,'scale'=>-2.5,'null'=>true,'default'=>null])"],
    [CakePhpTestStatement, "$t->addColumn('b', 'text', ['limit' => MysqlAdapter::TEXT_LONG, 'default' => strtoupper('x, y')]);",
     "$t->addColumn('b','text',['limit'=><MysqlAdapter::TEXT_LONG>,'default'=><strtoupper('x, y')>])"],
    // Setters chained on an association; a class constant; expressions of literals, an arrow
    // function and a comment with a quote are kept whole.
    [CakePhpTestStatement, "$this->belongsTo('Posts')\n  ->setClassName('Blog.Posts')->setForeignKey(['a', 'b']);",
     "$this->belongsTo('Posts')->setClassName('Blog.Posts')->setForeignKey(['a','b'])"],
    [CakePhpTestStatement, "$this->hasMany(Articles::class, ['default' => 'a' . \"b\", 'c' => 'it\\'s']);",
     "$this->hasMany(Articles::class,['default'=><'a' . \"b\">,'c'=>'it's'])"],
    [CakePhpTestStatement, "$q->where(fn ($row) => $row->x('a, b'), 'z') // the row's ) \n;",
     "$q->where(<fn ($row) => $row->x('a, b')>,'z')"],
    // Statements that are no call chain on a variable.
    [CakePhpTestStatement, "parent::initialize($config);", "none"],
    [CakePhpTestStatement, "return $validator;", "none"],
    [CakePhpTestStatement, "$count = 5;", "none"],
    [CakePhpTestStatement, "$this->belongsTo('Users', ['foreignKey' => 'user_id';", "none"],
    // CakePHP's keys and entity classes.
    [CakePhpModelKey, "Users", "user_id"], [CakePhpModelKey, "ParentCategories", "parent_category_id"],
    [CakePhpModelKey, "People", "person_id"], [CakePhpModelKey, "ArticlesTags", "articles_tag_id"],
    [CakePhpClassify, "Articles", "Article"], [CakePhpClassify, "articles_tags", "ArticlesTag"],
    [CakePhpClassify, "users_roles_map", "UsersRolesMap"], [CakePhpClassify, "people", "Person"],
    [CakePhpClassify, "blog_categories", "BlogCategory"], [CakePhpClassify, "Statuses", "Status"],
    [CakePhpClassify, "media", "Media"], [CakePhpClassify, "social_media", "SocialMedia"],
    [CakePhpModelKey, "Media", "media_id"], [CakePhpClassify, "mediums", "Medium"],
    // The shared reader's splitting, bracket matching and comments: quotes, brackets and separators
    // inside strings and comments count for nothing.
    [CommonTestSplit, "$a->b('x;y'); // it's; here\n$e->f(function () { $g; }); ;", "$a->b('x;y')| // it's; here\n$e->f(function () { $g; })| "],
    [CommonTestClosing, "f(a, ')', /* ) */ [b], \"(\") + g()", "f(a, ')', /* ) */ [b], \"(\")"],
    [CommonTestClosing, "f(a, [b)", "-1"], [CommonTestClosing, "f('a)", "-1"],
    [ImportPhpWithoutComments, "a // x'y\nb /* c */ 'd // e' #f\n#[Attribute]", "a       \nb         'd // e'   \n#[Attribute]"],
    [CommonTestValue, "'a' . 'b'", "<'a' . 'b'>"], [CommonTestValue, " [1, 'k' => [TRUE, null], \\App\\X::class] ", "[1,'k'=>[true,null],\\App\\X::class]"],
    [CommonTestValue, "-3.5", "-3.5"], [CommonTestValue, "\"q\\\"\\$\"", "'q\"$'"],
    // Conditions of migrations: the driver is MySQL's, hasTable() reads the tables built so far;
    // anything else is not decided.
    [CakePhpTestCondition, "$driver instanceof Postgres", "false"], [CakePhpTestCondition, "$d instanceof \\Cake\\Database\\Driver\\Mysql", "true"],
    [CakePhpTestCondition, "$this->getAdapter()->getAdapterType() === 'pgsql'", "false"],
    [CakePhpTestCondition, "$this->adapter->getAdapterType() == 'mysql' && !$this->hasTable('tags')", "true"],
    [CakePhpTestCondition, "$this->hasTable('posts') || Configure::read('x')", "true"],
    [CakePhpTestCondition, "Configure::read('x') && $this->hasTable('posts')", "null"],
    // A migration's guards on its tables, answered as MySQL would on the tables the migrations built
    // so far: indexes of the primary key, added ones and the one a foreign key gets; keys by
    // columns or constraint name; operations not yet saved count for nothing.
    [CakePhpTestGuard, "$this->table('t')->hasIndex('u')", "yes"], [CakePhpTestGuard, "$this->table('t')->hasIndex(['a'])", "yes"],
    [CakePhpTestGuard, "$t->hasIndex('v')", "yes"], [CakePhpTestGuard, "$t->hasIndex(['u', 'a'])", "no"],
    [CakePhpTestGuard, "$t->hasIndexByName('iu')", "yes"], [CakePhpTestGuard, "$t->hasIndexByName('u')", "no"],
    [CakePhpTestGuard, "$t->hasForeignKey('u')", "yes"], [CakePhpTestGuard, "$t->hasForeignKey(['a'])", "no"],
    [CakePhpTestGuard, "$t->hasForeignKey([], 'fk_u')", "yes"], [CakePhpTestGuard, "$t->hasForeignKey('u', 'fk_v')", "no"],
    [CakePhpTestGuard, "$t->hasPrimaryKey('a')", "yes"], [CakePhpTestGuard, "$t->hasColumn('U')", "yes"],
    [CakePhpTestGuard, "$t->hasColumn('pending')", "no"], [CakePhpTestGuard, "!$this->table('t')->exists()", "no"],
    [CakePhpTestGuard, "$this->table('none')->exists() || $this->table('none')->hasColumn('a')", "no"],
    [CakePhpTestGuard, "$t->hasColumn($name)", "yes | 1 message(s)"], [CakePhpTestGuard, "$other->hasColumn('a')", "yes | 1 message(s)"],
    [CakePhpTestCondition, "$driver instanceof Redis", "null"], [CakePhpTestCondition, "$multiRole", "null"],
    // Plugins by namespace, the folders that pair migrations with Table classes, entity classes.
    [CakePhpTestPlugin, "Croogo\\Blocks\\Model\\Table", "Croogo/Blocks"], [CakePhpTestPlugin, "App\\Model\\Table", ""],
    [CakePhpTestPlugin, "Blog\\Model\\Table", "Blog"], [CakePhpTestPlugin, "Other", "Path"],
    [CakePhpRootOf, "/p/Blocks/config/Migrations/1_Init.php", "/p/Blocks"], [CakePhpRootOf, "src/Model/Table/UsersTable.php", ""],
    [CakePhpRootOf, "/p/plugins/Acme/Billing/src/Model/Table/InvoicesTable.php", "/p/plugins/Acme/Billing"],
    [CakePhpTestEntityClass, "'Croogo/Blocks.Block'", "Block"], [CakePhpTestEntityClass, "Meta::class", "Meta"],
    [CakePhpTestEntityClass, "'\\App\\Model\\Entity\\Client'", "Client"], [CakePhpTestEntityClass, "$class", ""],
    // A table name of literals and class constants, read in the code of AppTable for ItemsTable, its
    // child: self:: from AppTable, static:: from ItemsTable, both on through the parents; a
    // constant's own value from the class that declares it. Constant names keep their case.
    [CakePhpTestConstant, "self::PREFIX . static::NAME", "app_items"], [CakePhpTestConstant, "static::PREFIX", "shop_"],
    [CakePhpTestConstant, "SELF :: PREFIX .'s'. \"_x.y\"", "app_s_x.y"], [CakePhpTestConstant, "static::DERIVED", "app_base"],
    [CakePhpTestConstant, "static::OWN", "shop_items"], [CakePhpTestConstant, "static::GROUPED", "b"], [CakePhpTestConstant, "'a' . 'b'", "ab"],
    [CakePhpTestConstant, "self::NAME", "none"], [CakePhpTestConstant, "self::prefix", "none"],
    [CakePhpTestConstant, "self::LOOP", "none"], [CakePhpTestConstant, "self::LATE", "none"],
    [CakePhpTestConstant, "self::COUNT", "none"], [CakePhpTestConstant, "self::PREFIX . 1", "none"],
    [CakePhpTestConstant, "self::PREFIX . $name", "none"], [CakePhpTestConstant, "\"{$prefix}items\"", "none"],
    [CakePhpTestConstant, "parent::PREFIX", "none"], [CakePhpTestConstant, "AppTable::PREFIX", "none"],
    [CakePhpTestConstant, "sprintf('%s', self::PREFIX)", "none"],
    // The parts of a conditional expression of literals or arrays; one of other values stays an
    // expression. In a migration the value is the one its condition decides, the first where it is
    // not decided (a type the adapter may lack).
    [CommonTestTernary, "in_array('json', $columnTypes) ? 'json' : 'text'", "in_array('json', $columnTypes) | 'json' | 'text'"],
    [CommonTestTernary, "$t::TYPE == 'pgsql' ? \"jsonb\" : ['a' => 1] // x ? y : z", "$t::TYPE == 'pgsql' | 'jsonb' | ['a'=>1]"],
    [CommonTestTernary, "$a ? 'x' : $b", "none"], [CommonTestTernary, "$a ?: 'x'", "none"],
    [CommonTestTernary, "$a?->b() ? null : 10", "$a?->b() | null | 10"], [CommonTestTernary, "X::y() ? 'a' : (true ? 'b' : 'c')", "none"],
    [CommonTestTernary, "'a ? b : c'", "none"],
    [CakePhpTestMigration, "$columnTypes = $this->getAdapter()->getColumnTypes();\n" +
                           "$json = in_array('json', $columnTypes) ? 'json' : 'text';\n" +
                           "$enum = in_array('enum', $columnTypes) ? 'enum' : 'string';\n" +
                           "$this->table('history')->addColumn('changed', $json, ['null' => true])\n" +
                           "    ->addColumn('status', $enum, ['values' => ['on', 'off']])\n" +
                           "    ->addColumn('params', in_array('json', $columnTypes) ? 'json' : 'text')\n" +
                           "    ->addColumn('meta', $this->getAdapter()->getAdapterType() == 'pgsql' ? 'jsonb' : 'text')->create();",
     "history(id integer, changed json, status string, params json, meta text)"],
    // A continue under a condition not decided is taken as not jumping: the table after it is read.
    [CakePhpTestMigration, "foreach ($this->names() as $n) {\n    if (Configure::read('Legacy.' . $n)) {\n        continue;\n    }\n" +
                           "    $this->table('articles')->addColumn('title', 'string')->create();\n}",
     "articles(id integer, title string)"],
    [CakePhpTestMigration, "foreach ($this->names() as $n) {\n    if ($this->legacy($n)) {\n        continue;\n    } else {\n" +
                           "        $this->table('old')->create();\n    }\n    $this->table('articles')->create();\n}",
     "articles(id integer) | 1 message(s)"],
    // So is a return: the tables after it are read; a decided one still ends the method.
    [CakePhpTestMigration, "if (Configure::read('Legacy')) {\n    return;\n}\n$this->table('articles')->create();\n" +
                           "if ($this->hasTable('articles')) {\n    return;\n}\n$this->table('never')->create();",
     "articles(id integer)"],
    // The condition's message says how its jumps were taken.
    // The calls of a migration's own methods are bounded, as methods calling themselves, or the next,
    // several times multiply them: those past the bound are left out, told once.
    [CakePhpTestMigrationCalls, "3\n---\n$this->table('t')->addColumn('a', 'string')->create();\n$this->b();\n" +
     "$this->table('t')->addColumn('z', 'string')->update();\n---\n" +
     "$this->table('t')->addColumn('b', 'string')->update();\n$this->b();\n$this->b();",
     "id, a, b, z | it calls its own methods more than 3 times: the calls after them are left out"],
    // initialize() reads the class's own methods it calls on $this, a method not again while it is
    // being read, at most the bound's number of calls, those past it told once.
    [CakePhpTestInitialize, "3\n---\n$this->belongsTo('A');\n$this->b();\n$this->b();\n$this->b();\n$this->b();\n" +
     "$this->belongsTo('Z');\n---\n$this->hasMany('B');",
     "A B B B Z | initialize() calls the class's own methods more than 3 times: the calls after them are left out"],
    [CakePhpTestInitialize, "10\n---\n$this->b();\n$assoc = $this->B();\n---\n$this->hasMany('B');\n$this->b();", "B B"],
    [CakePhpTestInitialize, "10\n---\nif (Configure::read('x')) {\n    $this->b();\n}\n---\nreturn;\n$this->hasMany('B');", ""],
    // Calls of the class's own methods are followed 8 deep, those below told once.
    [CakePhpTestInitialize, "100\n---\n$this->b();\n$this->b();" + ["B", "C", "D", "E", "F", "G", "H", "I", "J"].map(function(a, i) {
        return "\n---\n$this->hasMany('" + a + "');\n$this->" + String.fromCharCode(99 + i) + "();";
    }).join(""), "B C D E F G H I B C D E F G H I | initialize() calls the class's own methods more than 8 deep: the calls below are left out"],
    // A method initialize() calls reads the literal arguments of the call (by position or name,
    // else the parameters' literal defaults) as its parameters; an argument that is no literal
    // given to a parameter a Table call uses is told once.
    [CakePhpTestInitialize, "10\n---\n$this->b('Users');\n$this->b('Tags');\n---\n$this->belongsTo($name);\tstring $name", "Users Tags"],
    [CakePhpTestInitialize, "10\n---\n$this->b();\n$this->b(other: 'Tags', name: 'Owners');\n---\n" +
     "$this->belongsTo($name, ['propertyName' => 'the_$name']);\n$this->hasMany($other);\t?string $name = 'Users',\n  $other = \"Notes\"",
     "Users Notes Owners Tags"],
    [CakePhpTestInitialize, "10\n---\n$this->b($n);\n$this->b($n);\n$this->b(...$all);\n---\n$this->belongsTo('A' . $name);\n$this->hasMany('B');\t$name",
     " $name B  $name B  $name B | the argument of b() for $name is no literal: the calls of b() that use it are read as written"],
    // That warning is decided by the parameter's value where a Table call reads it: none where the
    // method gave it a literal first, or where no call read uses it; still where it joins it.
    [CakePhpTestInitializeOptions, "10\n---\n$this->b($x, $y, $z);\n---\n$name = 'Users';\n$this->belongsTo($name);\nif (false) {\n" +
     "    $this->hasMany($other);\n}\n$opts = $opts + ['dependent' => true];\n$this->hasOne('Profiles', $opts);\t$name, $other, $opts",
     "Users() Profiles() table items | the argument of b() for $opts is no literal: the calls of b() that use it are read as written"],
    // Each method read has variables of its own, its parameters bound to the call's arguments and
    // changed by its statements as PHP runs them: `+` and `+=` keep the left's keys, array_merge()
    // the later text key's item; an item set by key; a change not read forgets the variable; the
    // caller's variables are not the method's; a condition reads them.
    // A variable given to a parameter taken by reference holds what the method leaves in it.
    [CakePhpTestInitializeOptions, "10\n---\n$o = ['foreignKey' => 'a_id'];\n$p = $o;\n$this->b($o, $p);\n$this->belongsTo('As', $o);\n" +
     "$this->belongsTo('Bs', $p);\n$u = ['foreignKey' => 'u_id'];\n$this->c($u);\n$this->hasMany('Us', $u);\n---\n" +
     "$options += ['dependent' => true];\n$copy = ['joinType' => 'LEFT'];\t array &$options, $copy\n---\n" +
     "$options = array_map('strtoupper', $options);\t&$options",
     "As(dependent=true,foreignKey='a_id') Bs(foreignKey='a_id') Us() table items"],
    [CakePhpTestFrameValue, "[1, 'a' => 2] + [5, 6, 'a' => 3]", "[1,'a'=>2,6]"], [CakePhpTestFrameValue, "[3 => 'a'] + ['b', 'c']", "[3=>'a',0=>'b',1=>'c']"],
    [CakePhpTestFrameValue, "array_merge([5 => 'a', 'x' => 1], ['x' => 2, 7 => 'b'], [])", "['a','x'=>2,'b']"],
    [CakePhpTestFrameValue, "('p' . 1) . \"q\"", "'p1q'"], [CakePhpTestFrameValue, "[1] + $x", "<[1] + $x>"],
    [CakePhpTestFrameValue, "1 + 2", "<1 + 2>"], [CakePhpTestFrameValue, "[$k => 1] + [2]", "<[$k => 1] + [2]>"],
    [CakePhpTestInitializeOptions, "10\n---\n$this->b('Users');\n$this->b('Authors', ['foreignKey' => 'author_id', 'className' => 'Users']);\n" +
     "$this->c('Users');\n---\n$options = $options + ['foreignKey' => 'owner_id'];\n$this->belongsTo($name, $options);\t$name, $options = []\n" +
     "---\n$name = 'Tags';\n$this->belongsTo($name);\t$name",
     "Users(foreignKey='owner_id') Authors(className='Users',foreignKey='author_id') Tags() table items"],
    [CakePhpTestInitializeOptions, "10\n---\n$name = 'Posts';\n$fk = 'writer_id';\n$this->b($fk);\n$this->hasMany($name, ['foreignKey' => $fk]);\n" +
     "$opts = ['foreignKey' => $fk];\n$opts['className'] = 'Users';\n$opts['foreignKey'] = 'w_' . $fk;\n$this->belongsTo('Writers', $opts);\n" +
     "$opts += ['dependent' => true, 'className' => 'People'];\n$this->hasOne('Profiles', $opts);\n" +
     "---\n$name = 'Notes';\n$key = array_merge(['foreignKey' => 'x', 'joinType' => 'INNER'], ['foreignKey' => $key . '_id']);\n" +
     "$this->hasMany($name, $key);\t$key",
     "Notes(foreignKey='writer_id_id',joinType='INNER') Posts(foreignKey='writer_id') Writers(className='Users',foreignKey='w_writer_id') " +
     "Profiles(className='Users',dependent=true,foreignKey='w_writer_id') table items"],
    [CakePhpTestInitializeOptions, "10\n---\n$name = 'Users';\n$name = strtoupper($name);\n$this->belongsTo($name);\n$t = 'a';\n$t .= 'b' . 1;\n$this->hasOne($t);\n$t .= $u;\n" +
     "$this->setTable($t);\n$this->b();\n$this->b(true);\n$this->b(false, 'Users');\n---\n" +
     "if ($withTags) {\n    $this->hasMany('Tags');\n}\n$table = 'x_' . $table;\n$this->setTable($table);\t$withTags = false, $table = 'items'",
     "$name() ab1() Tags() table x_Users | setTable() is given a computed table name ($t), which the import cannot read: its table stays [items]"],
    // A foreach over a literal array (or a variable holding one) runs once per item, its key and
    // value bound in turn (the last kept after it; break and a condition on them read); over
    // anything else its variables are forgotten in the body and after it.
    [CakePhpTestInitializeOptions, "10\n---\n$fks = ['Users' => 'owner_id', 'Tags' => 'tag_id'];\nforeach ($fks as $alias => $fk) {\n" +
     "    $this->belongsTo($alias, ['foreignKey' => $fk]);\n}\n$this->hasOne($alias);\nforeach (['Notes', 'Bad', 'Late'] as $i => &$n) {\n" +
     "    if ($n == 'Bad') {\n        break;\n    }\n    $this->b($n, $i);\n}\n$n = 'Users';\n$k = 'a_id';\nforeach ($this->names() as $k => $n) {\n" +
     "    $this->hasMany($n, ['foreignKey' => $k]);\n}\n$this->belongsTo($n);\n---\n$this->hasMany($name, ['sort' => $at]);\t$name, $at",
     "Users(foreignKey='owner_id') Tags(foreignKey='tag_id') Tags() Notes(sort=0) $n(foreignKey=<$k>) $n() table items"],
    // A conditional expression reads the method's variables, assigned or bound to parameters.
    [CakePhpTestInitializeOptions, "10\n---\n$legacy = false;\n$k = $legacy ? 'a_id' : 'b_id';\n$this->belongsTo('Users', ['foreignKey' => $k]);\n" +
     "$this->b(true);\n$this->b();\n---\n$this->hasMany('Tags', ['foreignKey' => $legacy ? 'old_id' : 'tag_id']);\t$legacy = false",
     "Users(foreignKey='b_id') Tags(foreignKey='old_id') Tags(foreignKey='tag_id') table items"],
    // The rules of a `use` of traits, as PHP runs them: insteadof takes a trait's method from
    // it, an `as` alias (with a visibility or not, of a trait named or not, in a trait used by a
    // trait) calls the trait's method; a visibility alone is no alias.
    [CakePhpTestTraits, "use ATrait, BTrait { BTrait::initialize insteadof ATrait; }\tinitialize", "Tags"],
    [CakePhpTestTraits, "use ATrait, BTrait { ATrait::initialize insteadof BTrait; }\tinitialize", "Users"],
    [CakePhpTestTraits, "use HelperTrait { addUser as protected addOwner; }\t$this->addOwner();", "Users"],
    [CakePhpTestTraits, "use SoftTrait { initialize as softInitialize; }\t$this->softInitialize($config); $this->belongsTo('Own');",
     "Deletions Own"],
    [CakePhpTestTraits, "use ATrait, BTrait {\n  ATrait::initialize insteadof BTrait; // B's kept\n  BTrait::initialize as tagsInit;\n}\tinitialize",
     "Users"],
    [CakePhpTestTraits, "use ATrait, BTrait { ATrait::initialize insteadof BTrait; BTrait::initialize as tagsInit; }\t$this->tagsInit();",
     "Tags"],
    [CakePhpTestTraits, "use OuterTrait;\t$this->tagsInit();", "Tags"],
    [CakePhpTestTraits, "use HelperTrait { addUser as protected; }\t$this->addUser();", "Users"],
    // A private method is looked up in the class whose code calls it: the parent's own private
    // method runs for its initialize(), before a child's method of that name; one of another class
    // (a child's, or one a `use` rule makes private) is refused, as PHP refuses it; a method that
    // is not private is still the child's override.
    [CakePhpTestClasses, "C AppTable Table\nM initialize $this->_setup();\nP _setup $this->belongsTo('Users');\n" +
     "C ItemsTable AppTable\nP _setup $this->hasMany('Tags');", "Users"],
    [CakePhpTestClasses, "C AppTable Table\nM initialize $this->_setup();\nP _setup $this->belongsTo('Users');\n" +
     "C ItemsTable AppTable\nM _setup $this->hasMany('Tags');", "Users"],
    [CakePhpTestClasses, "C AppTable Table\nU use PT;\nM initialize $this->_setup();\nT PT\nP _setup $this->belongsTo('Owners');\n" +
     "C ItemsTable AppTable\nP _setup $this->hasMany('Tags');", "Owners"],
    [CakePhpTestClasses, "C AppTable Table\nM initialize $this->_setup();\nM _setup $this->belongsTo('Users');\n" +
     "C ItemsTable AppTable\nM _setup $this->hasMany('Tags');", "Tags"],
    [CakePhpTestClasses, "C AppTable Table\nM initialize $this->_setup();\nC ItemsTable AppTable\nP _setup $this->hasMany('Tags');",
     " | initialize() calls the private method _setup() of [App\\Model\\Table\\ItemsTable] from the code of [App\\Model\\Table\\AppTable], " +
     "which PHP does not allow: the call is left out"],
    [CakePhpTestClasses, "C AppTable Table\nU use HT { addUser as private; }\nC ItemsTable AppTable\nM initialize $this->addUser();\n" +
     "T HT\nM addUser $this->belongsTo('Users');",
     " | initialize() calls the private method addUser() of [App\\Model\\Table\\AppTable] from the code of [App\\Model\\Table\\ItemsTable], " +
     "which PHP does not allow: the call is left out"],
    [CakePhpTestClasses, "C AppTable Table\nU use HT { addUser as private addOwner; }\nM initialize $this->addOwner();\n" +
     "C ItemsTable AppTable\nM initialize parent::initialize(); $this->addUser();\nT HT\nM addUser $this->belongsTo('Users');", "Users Users"],
    // self:: and static:: calls of the class's or a trait's methods run as $this-> calls do: self::
    // from the class whose code it is, static:: from the Table class read (a private method of
    // another class refused).
    [CakePhpTestClasses, "C ItemsTable Table\nU use FT;\nM initialize self::f(); static::f();\nT FT\nM f $this->belongsTo('Users');", "Users Users"],
    [CakePhpTestClasses, "C AppTable Table\nM initialize self::g(); static::g(); $x = SELF :: g(); $THIS->g();\nM g $this->belongsTo('Users');\n" +
     "C ItemsTable AppTable\nM g $this->hasMany('Tags');", "Users Tags Users"],
    [CakePhpTestClasses, "C AppTable Table\nM initialize static::h();\nP h $this->belongsTo('Users');\nC ItemsTable AppTable\nP h $this->hasMany('Tags');",
     " | initialize() calls the private method h() of [App\\Model\\Table\\ItemsTable] from the code of [App\\Model\\Table\\AppTable], " +
     "which PHP does not allow: the call is left out"],
    // parent:: calls of a parent's methods run its code (a private one refused, as PHP refuses it,
    // a trait's code from the parent of the class using it); Table calls through self::, static::
    // and parent:: run on the object as $this-> calls do.
    [CakePhpTestClasses, "C AppTable Table\nM _assoc $this->belongsTo('Users');\nC ItemsTable AppTable\n" +
     "M initialize parent::_assoc(); $this->_assoc(); PARENT :: _assoc();\nM _assoc $this->hasMany('Tags');", "Users Tags Users"],
    [CakePhpTestClasses, "C AppTable Table\nM f $this->belongsTo('Users');\nC ItemsTable AppTable\nU use FT;\nM initialize $this->g();\n" +
     "M f $this->hasMany('Tags');\nT FT\nM g parent::f();", "Users"],
    [CakePhpTestClasses, "C AppTable Table\nP _priv $this->belongsTo('Users');\nC ItemsTable AppTable\nM initialize parent::_priv();",
     " | initialize() calls the private method _priv() of [App\\Model\\Table\\AppTable] from the code of [App\\Model\\Table\\ItemsTable], " +
     "which PHP does not allow: the call is left out"],
    [CakePhpTestClasses, "C ItemsTable Table\nM initialize self::belongsTo('Users'); static::hasMany('Tags'); parent::belongsTo('Owners');" +
     " $a = Self::hasOne('Profiles');", "Users Tags Owners Profiles"],
    // A message about a trait's code names the Table class read and the trait.
    [CakePhpTestTraits, "use SharedTrait;\tinitialize", "Users | CakePHP Table class [App\\Model\\Table\\ItemsTable] in [/p/src/Model/Table/ItemsTable.php], " +
     "code of [App\\Model\\Table\\SharedTrait] in [/p/src/Model/Table/ItemsTable.php]: the condition (Configure::read('x')) is not decided: its branch is read"],
    [CakePhpTestMigrationSaid, "foreach ($this->names() as $n) {\n    if ($this->legacy($n)) {\n        continue;\n    } else {\n" +
                               "        $this->table('old')->create();\n    }\n    if (Configure::read('Skip')) {\n        return;\n" +
                               "    } elseif (Configure::read('Drop')) {\n        $this->table('old')->drop()->save();\n    }\n" +
                               "    $this->table('articles')->create();\n}",
     "articles(id integer) | the condition ($this->legacy($n)) is not decided: its branch is read, " +
     "its break or continue taken as not jumping | the condition (Configure::read('Skip')) is not " +
     "decided: its branch is read, its return taken as not returning"],
    // Raw SQL of a migration: a literal text whose statements only change rows leaves out nothing
    // of the schema; DDL, a text computed at run time or one the reader can't take apart is warned.
    [CakePhpTestRawSql, "$this->execute(\"INSERT INTO roles (title) VALUES ('admin')\");", "quiet"],
    [CakePhpTestRawSql, "$this->query('UPDATE t SET a = 1; DELETE FROM u WHERE b = \\'x;y\\'');", "quiet"],
    [CakePhpTestRawSql, "$count = $this->execute('replace into t values (1)', ['p' => 1])", "quiet"],
    [CakePhpTestRawSql, "$this->execute(\"-- seed\n/* rows */ MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN DELETE;\");", "quiet"],
    [CakePhpTestRawSql, "$this->execute(\"UPDATE t SET price = '\\$5'\");", "quiet"],
    [CakePhpTestRawSql, "$this->execute('ALTER TABLE t ADD c INT');", "warned"],
    [CakePhpTestRawSql, "$count = $this->execute('CREATE INDEX i ON t (a)');", "warned"],
    [CakePhpTestRawSql, "$this->execute('UPDATE t SET a = 1; DROP TABLE u');", "warned"],
    [CakePhpTestRawSql, "$this->execute('SELECT * INTO t2 FROM t');", "warned"],
    [CakePhpTestRawSql, "$this->query(sprintf(\"UPDATE t SET a = '%s'\", date('Y')));", "warned"],
    [CakePhpTestRawSql, "$this->query('UPDATE t SET a = ' . $value);", "warned"],
    [CakePhpTestRawSql, "$this->query(\"UPDATE t SET a = $value\");", "warned"],
    [CakePhpTestRawSql, "$this->query(\"UPDATE t SET a = {$this->value}\");", "warned"],
    [CakePhpTestRawSql, "$this->execute($sql);", "warned"],
    [CakePhpTestRawSql, "$this->execute('UPDATE t SET a = 1')->fetch();", "warned"],
    // The method's name in any case; $this only as written.
    [CakePhpTestRawSql, "$this->Execute('ALTER TABLE t ADD c INT');", "warned"],
    [CakePhpTestRawSql, "$n = $this->QUERY('DROP TABLE u');", "warned"],
    [CakePhpTestRawSql, "$this->Query(\"UPDATE t SET a = 'b'\");", "quiet"],
    [CakePhpTestRawSql, "$This->execute('ALTER TABLE t ADD c INT');", "quiet"],
    // The text built from literals of the method: variables, items of a literal array (each item
    // where the key is computed), concatenations and sprintf(); a numeric conversion of anything.
    [CakePhpTestRawSql, "$true = ($this->getAdapter()->getAdapterType() === 'sqlite') ? \"1\" : \"TRUE\";\n" +
                        "$types = \"'a', 'b'\";\n" +
                        "$this->query(sprintf(\"UPDATE t SET core = %s WHERE name IN (%s)\", $true, $types));", "quiet"],
    [CakePhpTestRawSql, "$params = '{\"type\":\"date\"}';\n$this->query(sprintf('UPDATE t SET p = \\'%1$s\\', q = \\'%1$s\\' -- 100%%', $params));",
     "quiet"],
    [CakePhpTestRawSql, "$sql = ['mysql' => 'JSON_OBJECT(\"a\", b)', 'sqlite' => 'JSON(\\'{\"a\": \"\\' || b || \\'\"}\\')'];\n" +
                        "$this->query(\n    'UPDATE t SET a = ' . $sql[$this->getAdapter()->getAdapterType()]\n);", "quiet"],
    [CakePhpTestRawSql, "$sql = ['UPDATE t SET a = 1', 'DROP TABLE u'];\n$this->query($sql[0]);", "quiet"],
    [CakePhpTestRawSql, "$sql = ['UPDATE t SET a = 1', 'DROP TABLE u'];\n$this->query($sql[$i]);", "warned"],
    [CakePhpTestRawSql, "$this->execute(sprintf('DELETE FROM t WHERE id = %d AND n > %05.2f', $id, $this->n()));", "quiet"],
    [CakePhpTestRawSql, "$ddl = 'DROP TABLE u';\n$this->execute(sprintf('UPDATE t SET a = 1; %s', $ddl));", "warned"],
    [CakePhpTestRawSql, "$this->execute(sprintf('UPDATE t SET a = %s', $value));", "warned"],
    [CakePhpTestRawSql, "$s = 'x';\n$this->execute(sprintf(\"UPDATE t SET a = '%1$s'\", 'y'));", "warned"],
    [CakePhpTestRawSql, "$this->execute(sprintf('UPDATE t SET a = 1%c DROP TABLE u', 59));", "warned"],
    [CakePhpTestRawSql, "$this->execute(sprintf('UPDATE t SET a = %s, b = %s', 1));", "warned"],
    [CakePhpTestRawSql, "$v = 'x';\n$v = trim($w);\n$this->query('UPDATE t SET a = ' . $v);", "warned"],
    // A variable or an array item holding a double-quoted text that puts in a variable is computed too.
    [CakePhpTestRawSql, "$sql = \"UPDATE t SET a = $value\";\n$this->execute($sql);", "warned"],
    // A text or blob limit: the type Phinx makes of it and the length CakePHP reads back, at each of the
    // MySQL adapter's sizes and the edges between them, a null limit none.
    [CakePhpTestLimit, "text MysqlAdapter::TEXT_TINY", "text 255"],
    [CakePhpTestLimit, "text MysqlAdapter::TEXT_SMALL", "text 255"],
    [CakePhpTestLimit, "text MysqlAdapter::TEXT_REGULAR", "text none"],
    [CakePhpTestLimit, "text MysqlAdapter::TEXT_MEDIUM", "text 16777215"],
    [CakePhpTestLimit, "text \\Phinx\\Db\\Adapter\\MysqlAdapter::TEXT_LONG", "text none"],
    [CakePhpTestLimit, "blob MysqlAdapter::BLOB_TINY", "binary 255"],
    [CakePhpTestLimit, "blob MysqlAdapter::BLOB_SMALL", "binary 255"],
    [CakePhpTestLimit, "blob MysqlAdapter::BLOB_REGULAR", "binary none"],
    [CakePhpTestLimit, "blob MysqlAdapter::BLOB_MEDIUM", "binary 16777215"],
    [CakePhpTestLimit, "blob MysqlAdapter::BLOB_LONG", "binary none"],
    [CakePhpTestLimit, "text 254", "text none"],
    [CakePhpTestLimit, "text 255", "text 255"],
    [CakePhpTestLimit, "text 65534", "text 255"],
    [CakePhpTestLimit, "text 65535", "text none"],
    [CakePhpTestLimit, "text 16777214", "text none"],
    [CakePhpTestLimit, "text 16777215", "text 16777215"],
    [CakePhpTestLimit, "Text 4294967294", "text 16777215"],
    [CakePhpTestLimit, "text 4294967295", "text none"],
    [CakePhpTestLimit, "text null", "text none"],
    [CakePhpTestRawSql, "$sql = [\"UPDATE t SET a = {$v}\"];\n$this->query($sql[0]);", "warned"],
    [CakePhpTestRawSql, "$sql = \"UPDATE t SET price = '\\$5'\";\n$this->execute($sql);", "quiet"]];

// Whether a migration whose change() creates a table and then runs the statement is told that
// it left out raw SQL; the table is read either way.
function CakePhpTestRawSql(statement) {
    var model = { "pluginOfRoot": ImportMap(), "migrations": ImportMap(), "migrationOrder": [] };
    var told = [], center = this.MessageCenter;
    MessageCenter = { "Message": function(text) { told.push(text); } };
    try {
        CakePhpReadMigration(model, { "path": "/p/config/Migrations/1_Seed.php" },
                             { "properties": ImportMap(), "methods": { "change": "$this->table('t')->addColumn('a', 'string')->create();\n" + statement } });
    } finally {
        MessageCenter = center;
    }
    if (!model.migrations.t || told.length > 1)
        return "table not read, or messages: " + told.join(" | ");
    return told.length == 0 ? "quiet" : /left out its raw SQL statements/.test(told[0]) ? "warned" : told[0];
}

// The tables a migration's change() body leaves, and the number of messages it gave (with
// `said`, their texts without the migration's name).
function CakePhpTestMigration(body, said) {
    var model = { "pluginOfRoot": ImportMap(), "migrations": ImportMap(), "migrationOrder": [] };
    var told = 0, texts = [], center = this.MessageCenter;
    MessageCenter = { "Message": function(text) { ++told; texts.push(String(text).replace(/^Warning: CakePHP migration \[[^\]]*\]: | \([^()]*\)$/g, "")); } };
    try {
        CakePhpReadMigration(model, { "path": "/p/config/Migrations/1_History.php" },
                             { "properties": ImportMap(), "methods": { "change": body } });
    } finally {
        MessageCenter = center;
    }
    var tables = [];
    for (var name in model.migrations)
        tables.push(name + "(" + model.migrations[name].columns.map(function(c) { return c.name + " " + c.type; }).join(", ") + ")");
    return tables.join(" ") + (told > 0 ? " | " + (said ? texts.join(" | ") : told + " message(s)") : "");
}

function CakePhpTestMigrationSaid(body) {
    return CakePhpTestMigration(body, true);
}

// The tables and messages of a migration whose change() is the second part and whose method b() the
// third, where it reads at most the number of calls of its own methods the first part gives.
function CakePhpTestMigrationCalls(text) {
    var parts = text.split("\n---\n"), calls = CakePhpMigrationCalls;
    var model = { "pluginOfRoot": ImportMap(), "migrations": ImportMap(), "migrationOrder": [] };
    var texts = [], center = this.MessageCenter;
    CakePhpMigrationCalls = Number(parts[0]);
    MessageCenter = { "Message": function(text) { texts.push(String(text).replace(/^Warning: CakePHP migration \[[^\]]*\]: | \([^()]*\)$/g, "")); } };
    try {
        CakePhpReadMigration(model, { "path": "/p/config/Migrations/1_Calls.php" },
                             { "properties": ImportMap(), "methods": { "change": parts[1], "b": parts[2] } });
    } finally {
        MessageCenter = center;
        CakePhpMigrationCalls = calls;
    }
    return model.migrations.t.columns.map(function(c) { return c.name; }).join(", ") + " | " + texts.join(" | ");
}

// The aliases of the associations and the messages of ItemsTable's initialize(), the second part, whose
// methods b(), c() and on are the third and on, where it reads at most the number of calls of its own methods the first
// part gives.
function CakePhpTestInitialize(text, withOptions) {
    var parts = text.split("\n---\n"), calls = CakePhpMigrationCalls, tools = this.MLTools, center = this.MessageCenter;
    var texts = [], source;
    MLTools = { "XmlReadValue": function() {
        var records = "namespace\tApp\Model\Table\nclass\tItemsTable\tTable\tfalse\tclass\nmethod\tinitialize\t" +
                      parts[1].replace(/\n/g, "\uE000") + "\n";
        for (var m = 2; m < parts.length; ++m)
            records += "method\t" + String.fromCharCode(96 + m) + "\t" + parts[m].replace(/\n/g, "\uE000") + "\n";
        return records;
    } };
    try {
        source = CakePhpReadSource("/p/src/Model/Table/ItemsTable.php", null);
    } finally {
        MLTools = tools;
    }
    var entry = { "klass": source.classes[0], "source": source };
    var model = { "classes": ImportMap(), "traits": ImportMap(), "tableClasses": [entry] };
    model.classes[entry.klass.fullName] = entry;
    var table = { "alias": "Items", "associations": [], "file": source.path, "namespace": "App\\Model\\Table", "className": "ItemsTable",
                  "table": withOptions ? "items" : undefined };
    CakePhpMigrationCalls = Number(parts[0]);
    MessageCenter = { "Message": function(text) { texts.push(String(text).replace(/^Warning: CakePHP Table class \[[^\]]*\] in \[[^\]]*\]: | \([^()]*\)$/g, "")); } };
    try {
        CakePhpInitialize(model, table, entry, []);
    } finally {
        MessageCenter = center;
        CakePhpMigrationCalls = calls;
    }
    return table.associations.map(function(a) {
        if (!withOptions)
            return a.alias;
        var options = Object.keys(a.options).sort().map(function(key) { return key + "=" + CakePhpTestValue(a.options[key]); });
        return a.alias + "(" + options.join(",") + ")";
    }).join(" ") + (table.table ? " table " + table.table : "") + (texts.length > 0 ? " | " + texts.join(" | ") : "");
}

// A value of a method's statements without variables (CakePhpFrameValue).
function CakePhpTestFrameValue(text) {
    return CakePhpTestValue(CakePhpFrameValue({ "model": {}, "values": ImportMap() }, ImportPhpValue(text)));
}

// CakePhpTestInitialize with each association's options: "Alias(key=value,...)", and the table
// setTable() gives.
function CakePhpTestInitializeOptions(text) {
    return CakePhpTestInitialize(text, true);
}

// The aliases of the associations ItemsTable's initialize() sets up among the classes of one file of
// the namespace App\Model\Table, given a record a line: "C NAME PARENT" a class, "T NAME" a trait,
// "M NAME BODY" a method, "P NAME BODY" a private one, "U TEXT" a `use` of traits; then the messages.
function CakePhpTestClasses(text) {
    var lines = text.split("\n"), records = "namespace\tApp\\Model\\Table\n", tools = this.MLTools, source;
    for (var l = 0; l < lines.length; ++l) {
        var f = /^(\w) (\S+) ?([\s\S]*)$/.exec(lines[l]);
        if (f[1] == "C" || f[1] == "T")
            records += "class\t" + f[2] + "\t" + (f[1] == "C" ? f[3] : "") + "\tfalse\t" + (f[1] == "C" ? "class" : "trait") + "\n";
        else if (f[1] == "U")
            records += "traits\t" + f[2] + " " + f[3] + "\n";
        else
            records += "method\t" + f[2] + "\t" + f[3] + "\t\n" + (f[1] == "P" ? "private\t" + f[2] + "\n" : "");
    }
    MLTools = { "XmlReadValue": function() { return records; } };
    try {
        source = CakePhpReadSource("/p/src/Model/Table/ItemsTable.php", null);
    } finally {
        MLTools = tools;
    }
    var model = { "classes": ImportMap(), "traits": ImportMap(), "tableClasses": [] };
    for (var c = 0; c < source.classes.length; ++c)
        model.classes[source.classes[c].fullName] = { "klass": source.classes[c], "source": source };
    var entry = model.classes["App\\Model\\Table\\ItemsTable"];
    var table = { "alias": "Items", "associations": [], "file": source.path }, center = this.MessageCenter, texts = [];
    MessageCenter = { "Message": function(text) {
        texts.push(String(text).replace(/^Warning: CakePHP Table class \[[^\]]*\] in \[[^\]]*\](?:, code of \[[^\]]*\] in \[[^\]]*\])?: | \([^()]*\)$/g, ""));
    } };
    try {
        CakePhpInitialize(model, table, entry, []);
    } finally {
        MessageCenter = center;
    }
    return table.associations.map(function(a) { return a.alias; }).join(" ") + (texts.length > 0 ? " | " + texts.join(" | ") : "");
}

// The aliases of the associations ItemsTable's initialize() sets up with the traits of its file:
// "USE\tBODY", its `use` of traits and the body of its initialize() ("initialize": none of its own).
function CakePhpTestTraits(text) {
    var parts = text.split("\t"), tools = this.MLTools, source;
    var records = "namespace\tApp\\Model\\Table\nclass\tItemsTable\tTable\tfalse\tclass\ntraits\t" + parts[0].replace(/\n/g, "\uE000") + "\n" +
                  (parts[1] == "initialize" ? "" : "method\tinitialize\t" + parts[1] + "\n") +
                  "class\tATrait\t\tfalse\ttrait\nmethod\tinitialize\t$this->belongsTo('Users');\n" +
                  "class\tBTrait\t\tfalse\ttrait\nmethod\tinitialize\t$this->belongsTo('Tags');\n" +
                  "class\tHelperTrait\t\tfalse\ttrait\nmethod\taddUser\t$this->belongsTo('Users');\n" +
                  "class\tSoftTrait\t\tfalse\ttrait\nmethod\tinitialize\t$this->hasMany('Deletions');\n" +
                  "class\tOuterTrait\t\tfalse\ttrait\ntraits\tuse BTrait { initialize as tagsInit; }\n" +
                  "class\tSharedTrait\t\tfalse\ttrait\nmethod\tinitialize\tif (Configure::read('x')) { $this->belongsTo('Users'); } else { $this->belongsTo('Tags'); }\n";
    MLTools = { "XmlReadValue": function() { return records; } };
    try {
        source = CakePhpReadSource("/p/src/Model/Table/ItemsTable.php", null);
    } finally {
        MLTools = tools;
    }
    var model = { "classes": ImportMap(), "traits": ImportMap(), "tableClasses": [] };
    for (var c = 0; c < source.classes.length; ++c)
        model.classes[source.classes[c].fullName] = { "klass": source.classes[c], "source": source };
    var entry = model.classes["App\\Model\\Table\\ItemsTable"];
    model.tableClasses.push(entry);
    var table = { "alias": "Items", "associations": [], "file": source.path }, center = this.MessageCenter, texts = [];
    MessageCenter = { "Message": function(text) { texts.push(String(text).replace(/^Warning: | \([^()]*\)$/g, "")); } };
    try {
        CakePhpInitialize(model, table, entry, []);
    } finally {
        MessageCenter = center;
    }
    return table.associations.map(function(a) { return a.alias; }).join(" ") + (texts.length > 0 ? " | " + texts.join(" | ") : "");
}

// The type and length of a column "TYPE LIMIT" (addColumn('c', 'TYPE', ['limit' => LIMIT])) as read back.
function CakePhpTestLimit(text) {
    var parts = text.split(" ");
    var statement = CakePhpStatement("$t->addColumn('c', '" + parts[0] + "', ['limit' => " + parts[1] + "]);");
    var column = CakePhpColumn("/p/config/Migrations/1_Lob.php", "t", statement.calls[0]);
    return column.type + " " + (column.size || "none");
}

function CommonTestTernary(text) {
    var ternary = ImportPhpTernary(text);
    return ternary ? ternary.condition + " | " + CakePhpTestValue(ternary.then) + " | " + CakePhpTestValue(ternary.otherwise) : "none";
}

// A guard of a migration on the table t that earlier statements built, with its primary key a, an
// index on u, foreign keys on u (named fk_u) and v, and a column added but not yet saved: "yes" or
// "no" as the branch read, with the number of messages.
function CakePhpTestGuard(condition) {
    var body = "$this->table('t', ['id' => false, 'primary_key' => ['a']])->addColumn('a', 'integer')->addColumn('u', 'integer')\n" +
               "  ->addColumn('v', 'integer')->addIndex(['u'], ['name' => 'iu'])->addForeignKey('u', 't', 'a', ['constraint' => 'fk_u'])\n" +
               "  ->addForeignKey('v', 't', 'a')->create();\n$t = $this->table('t');\n$t->addColumn('pending', 'integer');\n" +
               "if (" + condition + ") {\n  $this->table('yes')->create();\n} else {\n  $this->table('no')->create();\n}";
    var found = CakePhpTestMigration(body).replace(/^t\([^)]*\) /, "");
    return found.replace(/\([^)]*\)/, "");
}

function CakePhpTestCondition(text) {
    var model = { "migrations": ImportMap() };
    model.migrations.posts = {};
    return String(CakePhpCondition(model, text));
}

function CakePhpTestPlugin(namespace) {
    CakePhpScannedDirectory = "/p";
    return CakePhpPluginOfClass("/p/plugins/Path/src/Model/Table/XTable.php", namespace);
}

function CakePhpTestEntityClass(text) {
    return CakePhpEntityClassName({ "namespace": "Croogo\\Meta\\Model\\Table", "uses": [] }, ImportPhpValue(text));
}

// The text of a table name given in AppTable's code to ItemsTable, whose members are read from
// their source records.
function CakePhpTestConstant(text) {
    function Entry(name, parent, records) {
        var tools = this.MLTools, source;
        MLTools = { "XmlReadValue": function() { return "namespace\tApp\nclass\t" + name + "\t" + parent + "\tfalse\n" + records; } };
        try {
            source = CakePhpReadSource("/p/" + name + ".php", null);
        } finally {
            MLTools = tools;
        }
        return { "klass": source.classes[0], "source": source };
    }
    var app = Entry("AppTable", "Table", "constant\tPREFIX\t = 'app_'\nconstant\tBASE\t = 'base'\n" +
                    "constant\tDERIVED\t = self::PREFIX . /* . */ self::BASE\nconstant\tLOOP\t = 'x' . self::LOOP\n" +
                    "constant\tLATE\t = static::NAME\nconstant\tCOUNT\t = 5\nproperty\tNAME\t = 'property'\n");
    var items = Entry("ItemsTable", "AppTable", "constant\tPREFIX\t = 'shop_'\nconstant\tBASE\t = 'items'\n" +
                      "constant\tNAME\t = 'items'\nconstant\tOWN\t = self::PREFIX . self::BASE\nconstant\tKIND\t = 'a', // first\uE000 GROUPED = 'b'\n");
    var model = { "classes": ImportMap() };
    model.classes["App\\AppTable"] = app;
    model.classes["App\\ItemsTable"] = items;
    var found = CakePhpConstantText({ "model": model, "self": app, "late": items }, ImportPhpValue(text), []);
    return found === null ? "none" : found;
}

function CommonTestSplit(text) {
    return ImportPhpSplit(text, ";").join("|");
}

function CommonTestClosing(text) {
    var end = ImportPhpClosing(text, text.indexOf("("));
    return end < 0 ? "-1" : text.substring(0, end);
}

function CommonTestValue(text) {
    return CakePhpTestValue(ImportPhpValue(text));
}

ScriptCheckCases(cases);
