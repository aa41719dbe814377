<?xml version="1.0" encoding="UTF-8"?>
<!-- Propel importer: the project's schema files, merged below one root (each file's `database`
     element a child of it, in the order of the file list), to a Maroka project document.

     Parameters: orm, mvc and name, the session's framework names and the project's name; report,
     when it is "problems", gives instead a document listing what the schemas name but do not
     define (a `problem` per fault that ends the import, a `warning` per construct left out; its
     `source` the position of the faulty file in the list, its `place` where in that file); when
     it is "lines", run over one schema file, the line of each place in it.

     One module per database element (its namespace the database's), one entity per table, named
     by the table's phpName in the table's namespace, and one more per class of single-table
     inheritance; one field per column with Propel's type, and the columns that the timestampable,
     sortable, sluggable, aggregate_column, aggregate_multiple_columns, nested_set and soft_delete
     behaviours add; indexes and unique constraints; one association per foreign key, from the
     table that holds it, with Propel's relation names as aliases; a cross-reference table is the
     join entity of a many-to-many relation between the tables of its first two foreign keys.
     Tables are found by name in their own database first, then in every database. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" xmlns:str="http://exslt.org/strings"
                xmlns:saxon="http://icl.com/saxon" exclude-result-prefixes="exsl str saxon">
  <xsl:import href="../Common/text.xslt"/>
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="''"/>
  <xsl:param name="mvc" select="''"/>
  <xsl:param name="name" select="''"/>
  <xsl:param name="report" select="''"/>

  <xsl:variable name="version" select="'1.1.3.1584'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <xsl:key name="tables" match="database/table" use="@name"/>
  <xsl:key name="table-id" match="table" use="generate-id()"/>
  <!-- The tables whose behaviours added tables, by the mark those name them by. -->
  <xsl:key name="behaviour-ids" match="database/table[@behaviour-id]" use="@behaviour-id"/>
  <xsl:key name="databases" match="database" use="@name"/>
  <!-- A database's own behaviours (its child axis would pass over every table to reach them). -->
  <xsl:key name="database-behaviors" match="database/behavior" use="generate-id(..)"/>
  <!-- The primary key columns of each table: primaryKey a Propel boolean (true, t, y, yes in any case,
       or a number other than 0), as the is-true template reads it. -->
  <xsl:key name="primary-columns" use="generate-id(..)"
           match="table/column[contains('|true|t|y|yes|', concat('|', translate(normalize-space(@primaryKey), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), '|'))
                               or (number(@primaryKey) = number(@primaryKey) and number(@primaryKey) != 0)]"/>
  <xsl:key name="named-databases" match="database[normalize-space(@namespace) != '']" use="@name"/>
  <!-- The tables by the table their concrete_inheritance extends, as named. -->
  <xsl:key name="concrete-extends" match="table[behavior/@name = 'concrete_inheritance']"
           use="string(behavior[@name = 'concrete_inheritance'][1]/parameter[@name = 'extends']/@value)"/>

  <!-- A table whose class an earlier table already maps (the same schema in two files) is left out
       with a warning; the first is imported. -->
  <xsl:variable name="table-names-tree">
    <xsl:for-each select="//database/table">
      <table id="{generate-id()}" table="{@name}" source="{count(ancestor::*[parent::*[not(parent::*)]]/preceding-sibling::*) + 1}">
        <xsl:attribute name="name"><xsl:call-template name="table-entity-name"/></xsl:attribute>
        <xsl:attribute name="place"><xsl:call-template name="place"/></xsl:attribute>
        <!-- A table a behaviour added: the table it was added for. -->
        <xsl:if test="@behaviour-of">
          <xsl:attribute name="origin"><xsl:value-of select="generate-id(key('behaviour-ids', @behaviour-of))"/></xsl:attribute>
        </xsl:if>
      </table>
    </xsl:for-each>
  </xsl:variable>
  <!-- The entries of table-names-tree by entity name (looked up with an entry as the context). -->
  <xsl:key name="entity-names" match="table[@id][@table][@source]" use="@name"/>
  <xsl:variable name="repeated-tree">
    <xsl:for-each select="exsl:node-set($table-names-tree)/table">
      <xsl:variable name="first" select="key('entity-names', @name)[1][generate-id() != generate-id(current())]"/>
      <xsl:if test="$first">
        <table id="{@id}" table="{@table}" name="{@name}" source="{@source}" first="{$first/@source}" place="{@place}">
          <xsl:copy-of select="@origin"/>
        </table>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="repeated" select="exsl:node-set($repeated-tree)/table"/>
  <!-- The entries of repeated-tree by table (looked up with an entry as the context). -->
  <xsl:key name="repeats" match="table[@id][@first]" use="@id"/>
  <!-- The tables imported, the first of each entity name, in document order. -->
  <xsl:variable name="kept-tree">
    <xsl:for-each select="exsl:node-set($table-names-tree)/table">
      <xsl:if test="generate-id(key('entity-names', @name)[1]) = generate-id()"><table id="{@id}"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="kept" select="key('table-id', exsl:node-set($kept-tree)/table/@id)"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'lines'">
        <lines>
          <xsl:for-each select="/*/*">
            <xsl:apply-templates select="." mode="lines"><xsl:with-param name="place" select="position()"/></xsl:apply-templates>
          </xsl:for-each>
        </lines>
      </xsl:when>
      <xsl:when test="$report = 'problems'">
        <problems>
          <xsl:apply-templates select="$kept[parent::database/parent::*[not(parent::*)]
                                             or parent::database/parent::app-data/parent::*[not(parent::*)]]" mode="problems"/>
          <!-- A table a behaviour added for a table defined again goes with it, without a word of its own. -->
          <xsl:for-each select="$repeated[not(@origin and key('repeats', @origin))]">
            <warning source="{@source}" first="{@first}" place="{@place}"
                     text="Table [{@table}] (class {@name}) is defined again: left out"/>
          </xsl:for-each>
        </problems>
      </xsl:when>
      <xsl:otherwise>
        <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
          <!-- Databases of one name in several files are one module, as Propel joins them. -->
          <xsl:apply-templates select="(*/database | */app-data/database)[not(@name) or generate-id() = generate-id(key('databases', @name)[1])]" mode="module"/>
        </maroka>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Propel's booleans: true, t, y, yes in any case, or a number other than 0. -->
  <xsl:template name="is-true">
    <xsl:param name="value"/>
    <xsl:variable name="text" select="translate(normalize-space($value), $upper, $lower)"/>
    <xsl:value-of select="$text = 'true' or $text = 't' or $text = 'y' or $text = 'yes'
                          or (string(number($text)) != 'NaN' and number($text) != 0)"/>
  </xsl:template>

  <!-- Propel's phpName of a name by a naming method: "underscore" (the default, and any unknown
       method) each part between underscores capitalised, the rest of it in lower case; "clean" the
       same of each run of letters and digits (the name itself without one); "phpname" each part
       between underscores with its first letter capitalised; "nochange" the name. -->
  <xsl:template name="camelize">
    <xsl:param name="text"/>
    <xsl:param name="method" select="'underscore'"/>
    <xsl:variable name="punctuation">_ -.,;:!?'"`~@#$%^&amp;*()+=[]{}|\/&lt;&gt;&#9;</xsl:variable>
    <xsl:choose>
      <xsl:when test="$method = 'nochange'"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="$method = 'phpname'">
        <xsl:for-each select="str:tokenize($text, '_')">
          <xsl:value-of select="concat(translate(substring(., 1, 1), $lower, $upper), substring(., 2))"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:when test="$method = 'clean' and not(str:tokenize($text, $punctuation))"><xsl:value-of select="$text"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="separators">
          <xsl:choose>
            <xsl:when test="$method = 'clean'"><xsl:value-of select="$punctuation"/></xsl:when>
            <xsl:otherwise>_</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:for-each select="str:tokenize($text, $separators)">
          <xsl:value-of select="concat(translate(substring(., 1, 1), $lower, $upper), translate(substring(., 2), $upper, $lower))"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The position of a SEPARATOR near the middle of the text (0 without one): the first in the
       second half, else the last in the first. -->
  <xsl:template name="middle-separator">
    <xsl:param name="text"/>
    <xsl:param name="separator"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:variable name="right" select="substring($text, $half + 1)"/>
    <xsl:choose>
      <xsl:when test="not(contains($text, $separator))">0</xsl:when>
      <xsl:when test="contains($right, $separator)">
        <xsl:value-of select="$half + string-length(substring-before($right, $separator)) + 1"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="tail">
          <xsl:call-template name="after-last">
            <xsl:with-param name="text" select="substring($text, 1, $half)"/>
            <xsl:with-param name="separator" select="$separator"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:value-of select="$half - string-length($tail)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- English plural of a class name: consonant + y to ies; s, x, z, ch and sh take es. -->
  <xsl:template name="plural">
    <xsl:param name="text"/>
    <xsl:variable name="length" select="string-length($text)"/>
    <xsl:variable name="last" select="translate(substring($text, $length), $upper, $lower)"/>
    <xsl:variable name="two" select="translate(substring($text, $length - 1), $upper, $lower)"/>
    <xsl:choose>
      <xsl:when test="$length = 0"/>
      <xsl:when test="$last = 'y' and not(contains('aeiou', substring($two, 1, 1)))">
        <xsl:value-of select="concat(substring($text, 1, $length - 1), 'ies')"/>
      </xsl:when>
      <xsl:when test="$last = 's' or $last = 'x' or $last = 'z' or $two = 'ch' or $two = 'sh'">
        <xsl:value-of select="concat($text, 'es')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($text, 's')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The table's class name: its phpName, else its name without the database's table prefix,
       camelised. -->
  <xsl:template name="table-php-name">
    <xsl:param name="table" select="."/>
    <xsl:variable name="prefix" select="string($table/../@tablePrefix)"/>
    <!-- The table's naming method, else its database's. -->
    <xsl:variable name="method" select="string(($table/@phpNamingMethod | $table/../@defaultPhpNamingMethod[not($table/@phpNamingMethod)])[1])"/>
    <xsl:choose>
      <xsl:when test="string($table/@phpName) != ''"><xsl:value-of select="$table/@phpName"/></xsl:when>
      <xsl:when test="$prefix != '' and starts-with($table/@name, $prefix)">
        <xsl:call-template name="camelize">
          <xsl:with-param name="text" select="substring-after($table/@name, $prefix)"/>
          <xsl:with-param name="method" select="$method"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="camelize">
          <xsl:with-param name="text" select="string($table/@name)"/>
          <xsl:with-param name="method" select="$method"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A namespace in its absolute form, or empty: a leading backslash, none at the end. -->
  <xsl:template name="absolute-namespace">
    <xsl:param name="text"/>
    <xsl:variable name="trimmed">
      <xsl:call-template name="trim-backslashes">
        <xsl:with-param name="text" select="normalize-space($text)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="$trimmed != ''"><xsl:value-of select="concat('\', $trimmed)"/></xsl:if>
  </xsl:template>

  <!-- The text without its leading and trailing backslashes: it starts at its first other
       character, whose first occurrence that is. -->
  <xsl:template name="trim-backslashes">
    <xsl:param name="text"/>
    <xsl:variable name="first" select="substring(translate($text, '\', ''), 1, 1)"/>
    <xsl:if test="$first != ''">
      <xsl:call-template name="trim-trailing-backslashes">
        <xsl:with-param name="text" select="substring($text, string-length(substring-before($text, $first)) + 1)"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A text that holds another character than the backslash, without its trailing backslashes;
       a second half of only backslashes is dropped, else the first half is kept whole. -->
  <xsl:template name="trim-trailing-backslashes">
    <xsl:param name="text"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:variable name="right" select="substring($text, $half + 1)"/>
    <xsl:choose>
      <xsl:when test="substring($text, string-length($text)) != '\'"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="translate($right, '\', '') = ''">
        <xsl:call-template name="trim-trailing-backslashes">
          <xsl:with-param name="text" select="substring($text, 1, $half)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="substring($text, 1, $half)"/>
        <xsl:call-template name="trim-trailing-backslashes">
          <xsl:with-param name="text" select="$right"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The table's namespace: an absolute table namespace alone, a relative one below the
       database's. -->
  <xsl:template name="table-namespace">
    <xsl:param name="table" select="."/>
    <xsl:variable name="database">
      <xsl:call-template name="database-namespace">
        <xsl:with-param name="database" select="$table/.."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="starts-with(normalize-space($table/@namespace), '\')">
        <xsl:call-template name="absolute-namespace">
          <xsl:with-param name="text" select="string($table/@namespace)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="normalize-space($table/@namespace) != ''">
        <xsl:call-template name="absolute-namespace">
          <xsl:with-param name="text" select="concat($database, '\', $table/@namespace)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$database"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A database's namespace; one without takes that of another file's database of the same name,
       as the one module they fill has it. -->
  <xsl:template name="database-namespace">
    <xsl:param name="database" select="."/>
    <xsl:variable name="named" select="$database[normalize-space(@namespace) != '']
                                       | key('named-databases', $database/@name)[1][not($database/@namespace)]"/>
    <xsl:call-template name="absolute-namespace">
      <xsl:with-param name="text" select="string($named[1]/@namespace)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A full entity name: the class in the namespace, the bare class without one. -->
  <xsl:template name="full-name">
    <xsl:param name="namespace"/>
    <xsl:param name="class"/>
    <xsl:choose>
      <xsl:when test="$namespace != ''"><xsl:value-of select="concat($namespace, '\', $class)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$class"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="table-entity-name">
    <xsl:param name="table" select="."/>
    <xsl:call-template name="full-name">
      <xsl:with-param name="namespace">
        <xsl:call-template name="table-namespace"><xsl:with-param name="table" select="$table"/></xsl:call-template>
      </xsl:with-param>
      <xsl:with-param name="class">
        <xsl:call-template name="table-php-name"><xsl:with-param name="table" select="$table"/></xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- The class of an inheritance entry: a qualified class as written, a bare one in the table's
       namespace. -->
  <xsl:template name="inheritance-entity-name">
    <xsl:param name="class"/>
    <xsl:param name="table"/>
    <xsl:choose>
      <xsl:when test="contains($class, '\')">
        <xsl:call-template name="absolute-namespace"><xsl:with-param name="text" select="$class"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="full-name">
          <xsl:with-param name="namespace">
            <xsl:call-template name="table-namespace"><xsl:with-param name="table" select="$table"/></xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="class" select="$class"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="column-php-name">
    <xsl:param name="column" select="."/>
    <xsl:choose>
      <xsl:when test="string($column/@phpName) != ''"><xsl:value-of select="$column/@phpName"/></xsl:when>
      <xsl:otherwise>
        <!-- The column's naming method, else its database's. -->
        <xsl:call-template name="camelize">
          <xsl:with-param name="text" select="string($column/@name)"/>
          <xsl:with-param name="method" select="string(($column/@phpNamingMethod | $column/../../@defaultPhpNamingMethod[not($column/@phpNamingMethod)])[1])"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The table a foreign key names: in the key's own database element first, then in the other
       files' databases of its name (one database, as Propel joins them), then anywhere. -->
  <xsl:template name="foreign-table-id">
    <xsl:param name="key" select="."/>
    <xsl:for-each select="$key">
      <xsl:variable name="named" select="key('tables', @foreignTable)"/>
      <xsl:variable name="own" select="$named[generate-id(..) = generate-id(current()/../..)]"/>
      <xsl:variable name="joined" select="$named[../@name = current()/../../@name]"/>
      <xsl:choose>
        <xsl:when test="$own"><xsl:value-of select="generate-id($own[1])"/></xsl:when>
        <xsl:when test="$joined"><xsl:value-of select="generate-id($joined[1])"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="generate-id($named[1])"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- A cross-reference table with two foreign keys is a join entity; its first two keys are the
       sides of the many-to-many relation, not associations. A key to a table that no schema
       defines is left out (the report warns of it) and counts for neither. -->
  <xsl:template name="is-join-table">
    <xsl:param name="table" select="."/>
    <xsl:variable name="cross">
      <xsl:call-template name="is-true"><xsl:with-param name="value" select="string($table/@isCrossRef)"/></xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="$cross = 'true' and count($table/foreign-key[key('tables', @foreignTable)]) >= 2"/>
  </xsl:template>

  <!-- ===================================================================================== -->

  <!-- Each table that is imported with its namespace and its database's (the one module of a name
       takes the namespace of its databases); the namespaces that tables name beside their
       database's, each once per database name, with the module they fill. -->
  <xsl:variable name="table-spaces-tree">
    <xsl:for-each select="$kept">
      <table id="{generate-id()}" database="{../@name}">
        <xsl:attribute name="namespace"><xsl:call-template name="table-namespace"/></xsl:attribute>
        <xsl:attribute name="database-namespace">
          <xsl:call-template name="database-namespace"><xsl:with-param name="database" select=".."/></xsl:call-template>
        </xsl:attribute>
      </table>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="table-spaces" select="exsl:node-set($table-spaces-tree)/table"/>
  <xsl:key name="table-space" match="/table" use="concat(@database, '|', @namespace)"/>
  <xsl:variable name="own-spaces" select="$table-spaces[@namespace != @database-namespace]
                                          [generate-id() = generate-id(key('table-space', concat(@database, '|', @namespace))[1])]"/>

  <!-- A module of its own for a namespace that tables name: the namespace's last segment, the whole
       namespace with "_" where a database or another such namespace takes that name. -->
  <xsl:template name="space-module-name">
    <xsl:param name="namespace"/>
    <xsl:variable name="segment">
      <xsl:call-template name="last-segment"><xsl:with-param name="text" select="$namespace"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="taken">
      <xsl:for-each select="$own-spaces[@namespace != $namespace]">
        <xsl:variable name="other">
          <xsl:call-template name="last-segment"><xsl:with-param name="text" select="string(@namespace)"/></xsl:call-template>
        </xsl:variable>
        <xsl:if test="$other = $segment">x</xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$taken != '' or key('databases', $segment)">
        <xsl:value-of select="translate(substring($namespace, 2), '', '_')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$segment"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>


  <!-- A database's module holds its tables in its namespace; a table whose own namespace differs
       is its class in the module of that namespace, which follows, with its short name. -->
  <xsl:template match="database" mode="module">
    <xsl:variable name="database" select="string(@name)"/>
    <xsl:variable name="namespace">
      <xsl:call-template name="database-namespace"/>
    </xsl:variable>
    <xsl:variable name="tables" select="key('table-id', $table-spaces[@database = $database][@namespace = @database-namespace]/@id)
                                        [../@name = $database]"/>
    <!-- A database whose every table names a namespace of its own leaves no module of its own. -->
    <xsl:if test="$tables or not($own-spaces[@database = $database])">
      <module name="{@name}">
        <xsl:if test="$namespace != ''"><xsl:attribute name="namespace"><xsl:value-of select="$namespace"/></xsl:attribute></xsl:if>
        <xsl:call-template name="module-tables">
          <xsl:with-param name="tables" select="$tables"/>
        </xsl:call-template>
      </module>
    </xsl:if>
    <xsl:for-each select="$own-spaces[@database = $database]">
      <xsl:variable name="space" select="string(@namespace)"/>
      <xsl:variable name="ids" select="$table-spaces[@database = $database][@namespace = $space]/@id"/>
      <module namespace="{$space}">
        <xsl:attribute name="name">
          <xsl:call-template name="space-module-name"><xsl:with-param name="namespace" select="$space"/></xsl:call-template>
        </xsl:attribute>
        <xsl:for-each select="$root">
          <xsl:call-template name="module-tables">
            <xsl:with-param name="tables" select="key('table-id', $ids)[../@name = $database]"/>
          </xsl:call-template>
        </xsl:for-each>
      </module>
    </xsl:for-each>
  </xsl:template>
  <xsl:variable name="root" select="/"/>

  <xsl:template name="module-tables">
    <xsl:param name="tables"/>
    <xsl:for-each select="$tables">
      <xsl:apply-templates select="." mode="entity"/>
      <xsl:apply-templates select="column/inheritance" mode="entity"/>
      <xsl:variable name="join">
        <xsl:call-template name="is-join-table"/>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="$join = 'true'">
          <xsl:apply-templates select="foreign-key[key('tables', @foreignTable)][position() > 2]" mode="association"/>
          <xsl:apply-templates select="." mode="many-to-many"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:apply-templates select="foreign-key[key('tables', @foreignTable)]" mode="association"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="entity-naming">
    <xsl:param name="full"/>
    <xsl:param name="class"/>
    <xsl:param name="namespace"/>
    <xsl:attribute name="name"><xsl:value-of select="$full"/></xsl:attribute>
    <xsl:if test="$namespace != ''">
      <xsl:attribute name="local-name"><xsl:value-of select="$class"/></xsl:attribute>
      <xsl:attribute name="namespace"><xsl:value-of select="$namespace"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template match="table" mode="entity">
    <xsl:variable name="class"><xsl:call-template name="table-php-name"/></xsl:variable>
    <xsl:variable name="namespace"><xsl:call-template name="table-namespace"/></xsl:variable>
    <entity>
      <xsl:call-template name="entity-naming">
        <xsl:with-param name="full"><xsl:call-template name="table-entity-name"/></xsl:with-param>
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:call-template>
      <xsl:if test="@description"><xsl:attribute name="description"><xsl:value-of select="@description"/></xsl:attribute></xsl:if>
      <xsl:call-template name="auto-pk-field"/>
      <xsl:apply-templates select="column[not(@behaviour-added)] | behaviour-columns-of" mode="field"/>
      <xsl:call-template name="behaviour-fields"/>
      <!-- Versionable's, which Propel applies after the others (its order, 80). -->
      <xsl:apply-templates select="column[@behaviour-added]" mode="field"/>
      <xsl:apply-templates select="index | unique" mode="index"/>
      <xsl:call-template name="sluggable-index"/>
      <xsl:apply-templates select="column[@inheritance = 'single'][1]" mode="inheritance-parent"/>
      <xsl:call-template name="concrete-inheritance"/>
      <xsl:if test="string(@name) != $class">
        <orm-attributes>
          <attribute name="tableName"><xsl:value-of select="@name"/></attribute>
        </orm-attributes>
      </xsl:if>
    </entity>
  </xsl:template>

  <!-- The columns the table's behaviours add (but auto_add_pk's and versionable's), in the order
       Propel applies them, that of the behaviours of one order: the table's own as written, then
       its database's that the table has none of the name of; then the descendant column a
       concrete_inheritance child adds. -->
  <xsl:template name="behaviour-fields">
    <xsl:variable name="table" select="."/>
    <xsl:for-each select="behavior[not(@name = preceding-sibling::behavior/@name) or @name = 'aggregate_column']">
      <xsl:call-template name="behaviour-fields-of"><xsl:with-param name="table" select="$table"/></xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="key('database-behaviors', generate-id(..))[not(@name = $table/behavior/@name)]
                          [not(@name = preceding-sibling::behavior/@name)][@name != 'aggregate_column']">
      <xsl:call-template name="behaviour-fields-of"><xsl:with-param name="table" select="$table"/></xsl:call-template>
    </xsl:for-each>
    <xsl:call-template name="descendant-class-field"/>
  </xsl:template>

  <!-- The columns the current behaviour adds to TABLE. -->
  <xsl:template name="behaviour-fields-of">
    <xsl:param name="table"/>
    <xsl:variable name="behavior" select="."/>
    <xsl:for-each select="$table">
      <xsl:choose>
        <xsl:when test="$behavior/@name = 'timestampable'"><xsl:call-template name="timestamp-fields"/></xsl:when>
        <xsl:when test="$behavior/@name = 'sortable'"><xsl:call-template name="sortable-fields"/></xsl:when>
        <xsl:when test="$behavior/@name = 'sluggable'"><xsl:call-template name="sluggable-field"/></xsl:when>
        <xsl:when test="$behavior/@name = 'aggregate_column'">
          <xsl:call-template name="aggregate-fields"><xsl:with-param name="only" select="$behavior"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="$behavior/@name = 'aggregate_multiple_columns'"><xsl:call-template name="aggregate-multiple-fields"/></xsl:when>
        <xsl:when test="$behavior/@name = 'nested_set'"><xsl:call-template name="nested-set-fields"/></xsl:when>
        <xsl:when test="$behavior/@name = 'soft_delete'"><xsl:call-template name="soft-delete-field"/></xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Where the behaviour-tables pass marks them in a version table: the columns that the behaviours
       of its versioned table add, none auto-increment. Propel applies versionable after the others
       (i18n's moved columns aside) and copies every column the table then has. A column the version
       table declares, or that a behaviour of its own (its database's) adds, is not copied. -->
  <xsl:template match="behaviour-columns-of" mode="field">
    <xsl:variable name="copy" select=".."/>
    <xsl:variable name="own-tree"><xsl:for-each select="$copy"><xsl:call-template name="behaviour-fields"/></xsl:for-each></xsl:variable>
    <xsl:variable name="copied-tree">
      <xsl:for-each select="key('tables', @table)[count(.. | $copy/..) = 1][1]"><xsl:call-template name="behaviour-fields"/></xsl:for-each>
    </xsl:variable>
    <xsl:for-each select="exsl:node-set($copied-tree)/field[not(@name = $copy/column/@name)][not(@name = exsl:node-set($own-tree)/field/@name)]">
      <xsl:copy><xsl:copy-of select="@*[local-name() != 'auto-increment'] | node()"/></xsl:copy>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="column" mode="field">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="primary">
      <xsl:call-template name="is-true"><xsl:with-param name="value" select="string(@primaryKey)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="required">
      <xsl:call-template name="is-true"><xsl:with-param name="value" select="string(@required)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="increment">
      <xsl:call-template name="is-true"><xsl:with-param name="value" select="string(@autoIncrement)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="type">
      <xsl:choose>
        <xsl:when test="normalize-space(@type) != ''"><xsl:value-of select="translate(normalize-space(@type), $lower, $upper)"/></xsl:when>
        <xsl:otherwise>VARCHAR</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <field name="{$name}" type="{$type}">
      <xsl:if test="@description"><xsl:attribute name="description"><xsl:value-of select="@description"/></xsl:attribute></xsl:if>
      <xsl:if test="string(number(@size)) != 'NaN'"><xsl:attribute name="size"><xsl:value-of select="number(@size)"/></xsl:attribute></xsl:if>
      <xsl:if test="string(number(@scale)) != 'NaN'"><xsl:attribute name="scale"><xsl:value-of select="number(@scale)"/></xsl:attribute></xsl:if>
      <!-- defaultValue, else default; one that reads "null" in any case is none, and defaultExpr is
           taken instead. -->
      <xsl:variable name="value" select="(@defaultValue | @default[not(../@defaultValue)])[1]"/>
      <xsl:choose>
        <xsl:when test="$value and translate($value, $upper, $lower) != 'null'">
          <xsl:attribute name="default"><xsl:value-of select="$value"/></xsl:attribute>
        </xsl:when>
        <xsl:when test="@defaultExpr"><xsl:attribute name="default"><xsl:value-of select="@defaultExpr"/></xsl:attribute></xsl:when>
      </xsl:choose>
      <xsl:if test="normalize-space(@valueSet) != ''">
        <xsl:attribute name="enum-values">
          <xsl:call-template name="value-set"><xsl:with-param name="text" select="string(@valueSet)"/></xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <!-- Propel makes every primary key column required. -->
      <xsl:if test="$required = 'true' or $primary = 'true'"><xsl:attribute name="required">true</xsl:attribute></xsl:if>
      <xsl:if test="../unique[count(unique-column) = 1][unique-column/@name = $name]">
        <xsl:attribute name="unique">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="$primary = 'true'"><xsl:attribute name="primary">true</xsl:attribute></xsl:if>
      <xsl:if test="$increment = 'true'"><xsl:attribute name="auto-increment">true</xsl:attribute></xsl:if>
      <xsl:if test="string(@phpName) != ''">
        <orm-attributes>
          <attribute name="phpName"><xsl:value-of select="@phpName"/></attribute>
        </orm-attributes>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- A value set "a, b" as the enumeration text 'a','b' (an apostrophe doubled); split at a comma
       near the middle, so that the depth grows with the log of the length. -->
  <xsl:template name="value-set">
    <xsl:param name="text"/>
    <xsl:variable name="cut">
      <xsl:call-template name="middle-separator">
        <xsl:with-param name="text" select="$text"/>
        <xsl:with-param name="separator" select="','"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$cut = 0">
        <xsl:text>'</xsl:text>
        <xsl:call-template name="double-apostrophes"><xsl:with-param name="text" select="normalize-space($text)"/></xsl:call-template>
        <xsl:text>'</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="value-set"><xsl:with-param name="text" select="substring($text, 1, $cut - 1)"/></xsl:call-template>
        <xsl:text>,</xsl:text>
        <xsl:call-template name="value-set"><xsl:with-param name="text" select="substring($text, $cut + 1)"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The concrete_inheritance behaviour: the table's class extends the class of the table its
       parameter "extends" names (looked for as foreign keys are); the columns Propel copies into
       the table are the parent's, shown there. -->
  <xsl:template name="concrete-parent-id">
    <xsl:param name="table" select="."/>
    <xsl:variable name="parent-id"><xsl:call-template name="concrete-named-id"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:if test="$parent-id != ''">
      <xsl:variable name="id" select="generate-id($table)"/>
      <xsl:variable name="rooted">
        <xsl:for-each select="$concrete-rooted"><xsl:if test="key('concrete-rooted', $id)">true</xsl:if></xsl:for-each>
      </xsl:variable>
      <!-- A table that extends itself through the chain has no parent (the check tells it): one
           whose chain does not end and that leads into a cycle without being on it keeps its own. -->
      <xsl:if test="$rooted != '' or contains($concrete-tails, concat(' ', $id, ' '))"><xsl:value-of select="$parent-id"/></xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- The tables whose chain of concrete_inheritance ends (at a table that extends none), found
       once from the chains' ends down: a table on a cycle is not among them. -->
  <xsl:key name="concrete-rooted" match="concrete-rooted-table" use="@id"/>
  <xsl:variable name="concrete-rooted-tree">
    <xsl:for-each select="//table[key('concrete-extends', @name)]">
      <xsl:variable name="rooted-end"><xsl:call-template name="concrete-named-id"/></xsl:variable>
      <xsl:if test="$rooted-end = ''">
        <xsl:apply-templates select="key('concrete-extends', @name)" mode="concrete-rooted"><xsl:with-param name="parent" select="."/></xsl:apply-templates>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="concrete-rooted" select="exsl:node-set($concrete-rooted-tree)"/>

  <!-- A table whose concrete_inheritance names PARENT as concrete-named-id finds it, and the tables
       below it; one level of the engine's nesting less per table than a named-template walk. -->
  <xsl:template match="table" mode="concrete-rooted">
    <xsl:param name="parent"/>
    <xsl:variable name="own" select="key('tables', $parent/@name)[count(.. | current()/..) = 1] | self::*[not(parent::database)]/../table[@name = $parent/@name]"/>
    <xsl:if test="count($own[1] | $parent) = 1 or (not($own) and count(key('tables', $parent/@name)[1] | $parent) = 1)">
      <concrete-rooted-table id="{generate-id()}"/>
      <xsl:apply-templates select="key('concrete-extends', @name)" mode="concrete-rooted"><xsl:with-param name="parent" select="."/></xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <!-- The tables whose chain does not end and that are on no cycle, as " id id ... ": walked once
       from each such table that no table extends, up to the first table the walk meets again. -->
  <xsl:variable name="concrete-tails-tree">
    <xsl:text> </xsl:text>
    <xsl:for-each select="//table[behavior/@name = 'concrete_inheritance']">
      <xsl:variable name="tail-id" select="generate-id()"/>
      <xsl:variable name="tail-named"><xsl:call-template name="concrete-named-id"/></xsl:variable>
      <xsl:variable name="tail-rooted">
        <xsl:for-each select="$concrete-rooted"><xsl:if test="key('concrete-rooted', $tail-id)">true</xsl:if></xsl:for-each>
      </xsl:variable>
      <xsl:if test="$tail-named != '' and $tail-rooted = ''">
        <xsl:variable name="tail-extended">
          <xsl:for-each select="key('concrete-extends', @name)">
            <xsl:variable name="tail-child"><xsl:call-template name="concrete-named-id"/></xsl:variable>
            <xsl:if test="$tail-child = $tail-id">true</xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:if test="$tail-extended = ''">
          <xsl:call-template name="concrete-tail"><xsl:with-param name="id" select="$tail-id"/></xsl:call-template>
        </xsl:if>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="concrete-tails" select="string($concrete-tails-tree)"/>

  <!-- The ids the walk from the table of ID passes before the first one it meets again (VISITED:
       " id id ... " so far). -->
  <xsl:template name="concrete-tail">
    <xsl:param name="id"/>
    <xsl:param name="visited" select="' '"/>
    <xsl:choose>
      <xsl:when test="$id = ''"/>
      <xsl:when test="contains($visited, concat(' ', $id, ' '))">
        <xsl:value-of select="substring-before($visited, concat(' ', $id, ' '))"/><xsl:text> </xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="concrete-tail">
          <xsl:with-param name="id">
            <xsl:call-template name="concrete-named-id"><xsl:with-param name="table" select="key('table-id', $id)"/></xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="visited" select="concat($visited, $id, ' ')"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The table the behaviour's "extends" names. -->
  <xsl:template name="concrete-named-id">
    <xsl:param name="table" select="."/>
    <xsl:variable name="behavior" select="$table/behavior[@name = 'concrete_inheritance'][1]"/>
    <xsl:variable name="extends" select="string($behavior/parameter[@name = 'extends']/@value)"/>
    <xsl:if test="$extends != ''">
      <xsl:for-each select="$table">
        <xsl:variable name="own" select="key('tables', $extends)[count(.. | $table/..) = 1] | $table[not(parent::database)]/../table[@name = $extends]"/>
        <xsl:choose>
          <xsl:when test="$own"><xsl:value-of select="generate-id($own[1])"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="generate-id(key('tables', $extends)[1])"/></xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The tables whose concrete_inheritance extends the current one. -->
  <xsl:template name="concrete-children">
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:for-each select="key('concrete-extends', @name)">
      <xsl:variable name="parent"><xsl:call-template name="concrete-parent-id"/></xsl:variable>
      <xsl:if test="$parent = $id"><child copy="{string(behavior[@name = 'concrete_inheritance'][1]/parameter[@name = 'copy_data_to_parent']/@value)}"/></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="concrete-inheritance">
    <xsl:variable name="parent-id"><xsl:call-template name="concrete-parent-id"/></xsl:variable>
    <xsl:variable name="children-tree"><xsl:call-template name="concrete-children"/></xsl:variable>
    <xsl:if test="exsl:node-set($children-tree)/child and not(column[@inheritance = 'single'])">
      <inheritance-parent type="concrete"/>
    </xsl:if>
    <xsl:if test="$parent-id != ''">
      <inheritance-child>
        <xsl:attribute name="derived-from">
          <xsl:call-template name="table-entity-name"><xsl:with-param name="table" select="key('table-id', $parent-id)"/></xsl:call-template>
        </xsl:attribute>
      </inheritance-child>
    </xsl:if>
  </xsl:template>

  <!-- A parent whose children copy their rows to it (copy_data_to_parent, true by default) gets
       Propel's descendant_class column. -->
  <xsl:template name="descendant-class-field">
    <xsl:variable name="children-tree"><xsl:call-template name="concrete-children"/></xsl:variable>
    <xsl:variable name="copying">
      <xsl:for-each select="exsl:node-set($children-tree)/child">
        <xsl:variable name="copy"><xsl:call-template name="is-true"><xsl:with-param name="value" select="concat(@copy, substring('true', 1, 4 * (@copy = '')))"/></xsl:call-template></xsl:variable>
        <xsl:if test="$copy = 'true'">x</xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:if test="$copying != '' and not(column[@name = 'descendant_class'])">
      <field name="descendant_class" type="VARCHAR" size="100"/>
    </xsl:if>
  </xsl:template>

  <!-- Whether a table has the column, itself or through the tables it extends (concrete
       inheritance, auto_add_pk): "true" or empty. -->
  <xsl:template name="has-column">
    <xsl:param name="table"/>
    <xsl:param name="column"/>
    <xsl:variable name="auto"><xsl:call-template name="auto-pk-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$table/column[@name = $column] or $auto = $column">true</xsl:when>
      <xsl:otherwise>
        <xsl:variable name="parent-id"><xsl:call-template name="concrete-parent-id"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
        <xsl:if test="$parent-id != ''">
          <xsl:call-template name="has-column">
            <xsl:with-param name="table" select="key('table-id', $parent-id)"/>
            <xsl:with-param name="column" select="$column"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The primary key column of a table: its own, the one auto_add_pk adds, else its concrete
       parent's. -->
  <xsl:template name="primary-column">
    <xsl:param name="table"/>
    <xsl:variable name="own" select="string(key('primary-columns', generate-id($table))[1]/@name)"/>
    <xsl:variable name="auto"><xsl:call-template name="auto-pk-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:variable name="parent-id"><xsl:call-template name="concrete-parent-id"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$own != ''"><xsl:value-of select="$own"/></xsl:when>
      <xsl:when test="$auto != ''"><xsl:value-of select="$auto"/></xsl:when>
      <xsl:when test="$parent-id != ''">
        <xsl:call-template name="primary-column"><xsl:with-param name="table" select="key('table-id', $parent-id)"/></xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The auto_add_pk behaviour of the table or its database: a table without primary key gets one
       (parameters name, type and autoIncrement; id, INTEGER and true by default), first. -->
  <xsl:template name="auto-pk-name">
    <xsl:param name="table" select="."/>
    <xsl:variable name="behavior" select="($table/behavior[@name = 'auto_add_pk'] | key('database-behaviors', generate-id($table/..))[@name = 'auto_add_pk'][not($table/behavior[@name = 'auto_add_pk'])])[1]"/>
    <xsl:if test="$behavior and not(key('primary-columns', generate-id($table)))">
      <xsl:variable name="given" select="string($behavior/parameter[@name = 'name']/@value)"/>
      <xsl:value-of select="concat($given, substring('id', 1, 2 * ($given = '')))"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="auto-pk-field">
    <xsl:variable name="name"><xsl:call-template name="auto-pk-name"/></xsl:variable>
    <xsl:if test="$name != '' and not(column[@name = $name])">
      <xsl:variable name="behavior" select="(behavior[@name = 'auto_add_pk'] | key('database-behaviors', generate-id(..))[@name = 'auto_add_pk'][not(current()/behavior[@name = 'auto_add_pk'])])[1]"/>
      <xsl:variable name="type" select="translate(string($behavior/parameter[@name = 'type']/@value), $lower, $upper)"/>
      <xsl:variable name="increment">
        <xsl:call-template name="is-true">
          <xsl:with-param name="value" select="concat($behavior/parameter[@name = 'autoIncrement']/@value,
                                                      substring('true', 1, 4 * not($behavior/parameter[@name = 'autoIncrement'])))"/>
        </xsl:call-template>
      </xsl:variable>
      <field name="{$name}" type="{concat($type, substring('INTEGER', 1, 7 * ($type = '')))}" required="true" primary="true">
        <xsl:if test="$increment = 'true'"><xsl:attribute name="auto-increment">true</xsl:attribute></xsl:if>
      </field>
    </xsl:if>
  </xsl:template>

  <!-- The timestampable behaviour of the table or its database: TIMESTAMP columns created_at and
       updated_at (or the columns its parameters name), unless the table declares them or a
       parameter disables them. -->
  <xsl:template name="timestamp-fields">
    <xsl:variable name="behavior" select="(behavior[@name = 'timestampable'] | key('database-behaviors', generate-id(..))[@name = 'timestampable'][not(current()/behavior[@name = 'timestampable'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:call-template name="timestamp-field">
        <xsl:with-param name="behavior" select="$behavior"/>
        <xsl:with-param name="parameter" select="'create_column'"/>
        <xsl:with-param name="default" select="'created_at'"/>
        <xsl:with-param name="disable" select="'disable_created_at'"/>
      </xsl:call-template>
      <xsl:call-template name="timestamp-field">
        <xsl:with-param name="behavior" select="$behavior"/>
        <xsl:with-param name="parameter" select="'update_column'"/>
        <xsl:with-param name="default" select="'updated_at'"/>
        <xsl:with-param name="disable" select="'disable_updated_at'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The sortable behaviour of the table or its database: the INTEGER rank column (rank_column,
       default sortable_rank) and, with use_scope, each scope column (scope_column, several
       parameters or a comma-separated list) as an INTEGER column, unless the table declares it. -->
  <xsl:template name="sortable-fields">
    <xsl:variable name="table" select="."/>
    <xsl:variable name="behavior" select="(behavior[@name = 'sortable'] | key('database-behaviors', generate-id(..))[@name = 'sortable'][not(current()/behavior[@name = 'sortable'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="given" select="normalize-space($behavior/parameter[@name = 'rank_column'][last()]/@value)"/>
      <xsl:variable name="rank" select="concat($given, substring('sortable_rank', 1, 13 * ($given = '')))"/>
      <xsl:if test="not(column[@name = $rank])">
        <field name="{$rank}" type="INTEGER"/>
      </xsl:if>
      <xsl:variable name="scoped">
        <xsl:call-template name="is-true"><xsl:with-param name="value" select="string($behavior/parameter[@name = 'use_scope'][last()]/@value)"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="$scoped = 'true'">
        <xsl:variable name="scopes-tree">
          <xsl:for-each select="$behavior/parameter[@name = 'scope_column']">
            <xsl:for-each select="str:tokenize(string(@value), ',')">
              <scope name="{normalize-space(.)}"/>
            </xsl:for-each>
          </xsl:for-each>
        </xsl:variable>
        <xsl:for-each select="exsl:node-set($scopes-tree)/scope[@name != ''][not(@name = $rank)]">
          <xsl:if test="not(preceding-sibling::scope[@name = current()/@name]) and not($table/column[@name = current()/@name])">
            <field name="{@name}" type="INTEGER"/>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- The sluggable behaviour of the table or its database: the VARCHAR(255) slug column
       (slug_column, default slug) unless the table declares it, with a unique index TABLE_slug on
       it and the scope column, unless unique_constraint is false. -->
  <xsl:template name="sluggable-column">
    <xsl:param name="behavior"/>
    <xsl:variable name="given" select="normalize-space($behavior/parameter[@name = 'slug_column'][last()]/@value)"/>
    <xsl:value-of select="concat($given, substring('slug', 1, 4 * ($given = '')))"/>
  </xsl:template>

  <xsl:template name="sluggable-field">
    <xsl:variable name="behavior" select="(behavior[@name = 'sluggable'] | key('database-behaviors', generate-id(..))[@name = 'sluggable'][not(current()/behavior[@name = 'sluggable'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="slug"><xsl:call-template name="sluggable-column"><xsl:with-param name="behavior" select="$behavior"/></xsl:call-template></xsl:variable>
      <xsl:if test="not(column[@name = $slug])">
        <field name="{$slug}" type="VARCHAR" size="255"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- Each aggregate_column behaviour of the table: the INTEGER column its `name` parameter names,
       unless the table declares it (or an earlier behaviour added it). -->
  <xsl:template name="aggregate-fields">
    <xsl:param name="only" select="behavior[@name = 'aggregate_column']"/>
    <xsl:variable name="table" select="."/>
    <xsl:for-each select="$only">
      <xsl:variable name="column" select="normalize-space(parameter[@name = 'name'][last()]/@value)"/>
      <xsl:if test="$column != '' and not($table/column[@name = $column])
                    and not(preceding-sibling::behavior[@name = 'aggregate_column'][normalize-space(parameter[@name = 'name'][last()]/@value) = $column])">
        <field name="{$column}" type="INTEGER"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The aggregate_multiple_columns behaviours of the table: the INTEGER column of each item's
       column_name, unless the table or an earlier item names it. -->
  <xsl:template name="aggregate-multiple-fields">
    <xsl:variable name="table" select="."/>
    <xsl:variable name="names-tree">
      <xsl:for-each select="behavior[@name = 'aggregate_multiple_columns']/parameter-list[@name = 'columns']/parameter-list-item">
        <name><xsl:value-of select="normalize-space(parameter[@name = 'column_name'][last()]/@value)"/></name>
      </xsl:for-each>
    </xsl:variable>
    <xsl:for-each select="exsl:node-set($names-tree)/name[. != ''][not(. = $table/column/@name)]">
      <xsl:if test="not(preceding-sibling::name = current())"><field name="{.}" type="INTEGER"/></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The nested_set behaviour of the table or its database: the INTEGER columns left_column,
       right_column and level_column (tree_left, tree_right, tree_level) and, with use_scope,
       scope_column (tree_scope), unless the table declares them. -->
  <xsl:template name="nested-set-fields">
    <xsl:variable name="table" select="."/>
    <xsl:variable name="behavior" select="(behavior[@name = 'nested_set'] | key('database-behaviors', generate-id(..))[@name = 'nested_set'][not(current()/behavior[@name = 'nested_set'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="scoped">
        <xsl:call-template name="is-true"><xsl:with-param name="value" select="string($behavior/parameter[@name = 'use_scope'][last()]/@value)"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="columns-tree">
        <column parameter="left_column" default="tree_left"/>
        <column parameter="right_column" default="tree_right"/>
        <column parameter="level_column" default="tree_level"/>
        <xsl:if test="$scoped = 'true'"><column parameter="scope_column" default="tree_scope"/></xsl:if>
      </xsl:variable>
      <xsl:variable name="names-tree">
        <xsl:for-each select="exsl:node-set($columns-tree)/column">
          <xsl:variable name="given" select="normalize-space($behavior/parameter[@name = current()/@parameter][last()]/@value)"/>
          <name><xsl:value-of select="concat($given, substring(@default, 1, string-length(@default) * ($given = '')))"/></name>
        </xsl:for-each>
      </xsl:variable>
      <xsl:for-each select="exsl:node-set($names-tree)/name[not(. = $table/column/@name)]">
        <xsl:if test="not(preceding-sibling::name = current())"><field name="{.}" type="INTEGER"/></xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The soft_delete behaviour of the table or its database: the TIMESTAMP column deleted_column
       (deleted_at), unless the table declares it. -->
  <xsl:template name="soft-delete-field">
    <xsl:variable name="behavior" select="(behavior[@name = 'soft_delete'] | key('database-behaviors', generate-id(..))[@name = 'soft_delete'][not(current()/behavior[@name = 'soft_delete'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="given" select="normalize-space($behavior/parameter[@name = 'deleted_column'][last()]/@value)"/>
      <xsl:variable name="column" select="concat($given, substring('deleted_at', 1, 10 * ($given = '')))"/>
      <xsl:if test="not(column[@name = $column])"><field name="{$column}" type="TIMESTAMP"/></xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="sluggable-index">
    <xsl:variable name="behavior" select="(behavior[@name = 'sluggable'] | key('database-behaviors', generate-id(..))[@name = 'sluggable'][not(current()/behavior[@name = 'sluggable'])])[1]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="slug"><xsl:call-template name="sluggable-column"><xsl:with-param name="behavior" select="$behavior"/></xsl:call-template></xsl:variable>
      <xsl:variable name="unique" select="$behavior/parameter[@name = 'unique_constraint'][last()]/@value"/>
      <xsl:variable name="constrained">
        <xsl:call-template name="is-true"><xsl:with-param name="value" select="concat(string($unique), substring('true', 1, 4 * not($unique)))"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="not(column[@name = $slug]) and $constrained = 'true'">
        <xsl:variable name="scope" select="normalize-space($behavior/parameter[@name = 'scope_column'][last()]/@value)"/>
        <index name="{concat(@name, '_slug')}" unique="true">
          <index-field name="{$slug}"/>
          <xsl:if test="$scope != '' and $scope != $slug"><index-field name="{$scope}"/></xsl:if>
        </index>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="timestamp-field">
    <xsl:param name="behavior"/>
    <xsl:param name="parameter"/>
    <xsl:param name="default"/>
    <xsl:param name="disable"/>
    <xsl:variable name="given" select="string($behavior/parameter[@name = $parameter]/@value)"/>
    <xsl:variable name="column">
      <xsl:choose>
        <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$default"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="disabled">
      <xsl:call-template name="is-true">
        <xsl:with-param name="value" select="string($behavior/parameter[@name = $disable]/@value)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="$disabled != 'true' and not(column[@name = $column])">
      <field name="{$column}" type="TIMESTAMP"/>
    </xsl:if>
  </xsl:template>

  <!-- Propel's own names for indexes without one: table_I_n and table_U_n. -->
  <xsl:template match="index | unique" mode="index">
    <index>
      <xsl:attribute name="name">
        <xsl:choose>
          <xsl:when test="string(@name) != ''"><xsl:value-of select="@name"/></xsl:when>
          <xsl:when test="self::unique">
            <xsl:value-of select="concat(../@name, '_U_', count(preceding-sibling::unique) + 1)"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="concat(../@name, '_I_', count(preceding-sibling::index) + 1)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="self::unique"><xsl:attribute name="unique">true</xsl:attribute></xsl:if>
      <xsl:for-each select="index-column | unique-column">
        <index-field name="{@name}"/>
      </xsl:for-each>
    </index>
  </xsl:template>

  <!-- Single-table inheritance: the base entity's discriminator is the column; its key is that of
       the entry naming the table's own class. -->
  <xsl:template match="column" mode="inheritance-parent">
    <xsl:variable name="class">
      <xsl:call-template name="table-php-name"><xsl:with-param name="table" select=".."/></xsl:call-template>
    </xsl:variable>
    <inheritance-parent type="single" discriminator-field="{@name}">
      <xsl:variable name="base" select="inheritance[@class = $class][1]"/>
      <xsl:if test="$base"><xsl:attribute name="discriminator-value-base"><xsl:value-of select="$base/@key"/></xsl:attribute></xsl:if>
    </inheritance-parent>
  </xsl:template>

  <!-- Every other class of the column is an entity, derived from the class its entry extends when
       that is another class of the column (Propel keeps every level in the one table), else from
       the table's. A class that others extend is their inheritance parent too. -->
  <xsl:template match="inheritance" mode="entity">
    <xsl:variable name="table" select="../.."/>
    <xsl:variable name="class">
      <xsl:call-template name="table-php-name"><xsl:with-param name="table" select="$table"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="../@inheritance = 'single' and string(@class) != $class and string(@class) != ''
                  and generate-id(..) = generate-id($table/column[@inheritance = 'single'][1])">
      <xsl:variable name="full">
        <xsl:call-template name="inheritance-entity-name">
          <xsl:with-param name="class" select="string(@class)"/>
          <xsl:with-param name="table" select="$table"/>
        </xsl:call-template>
      </xsl:variable>
      <entity>
        <xsl:call-template name="entity-naming">
          <xsl:with-param name="full" select="$full"/>
          <xsl:with-param name="class">
            <xsl:call-template name="last-segment"><xsl:with-param name="text" select="$full"/></xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="namespace">
            <xsl:if test="contains($full, '\')">
              <xsl:call-template name="namespace-of"><xsl:with-param name="text" select="$full"/></xsl:call-template>
            </xsl:if>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:variable name="entry" select="."/>
        <xsl:variable name="parent">
          <xsl:if test="string(@extends) != ''">
            <xsl:call-template name="inheritance-entity-name">
              <xsl:with-param name="class" select="string(@extends)"/>
              <xsl:with-param name="table" select="$table"/>
            </xsl:call-template>
          </xsl:if>
        </xsl:variable>
        <xsl:variable name="parent-entry-tree">
          <xsl:for-each select="../inheritance[string(@class) != $class][generate-id() != generate-id($entry)]">
            <xsl:variable name="other">
              <xsl:call-template name="inheritance-entity-name">
                <xsl:with-param name="class" select="string(@class)"/>
                <xsl:with-param name="table" select="$table"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$other = $parent"><found/></xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="children-tree">
          <xsl:for-each select="../inheritance[string(@extends) != ''][generate-id() != generate-id($entry)]">
            <xsl:variable name="extended">
              <xsl:call-template name="inheritance-entity-name">
                <xsl:with-param name="class" select="string(@extends)"/>
                <xsl:with-param name="table" select="$table"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$extended = $full"><found/></xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:if test="count(exsl:node-set($children-tree)/found) > 0">
          <!-- The discriminator is the root's: naming it here would give this entity a field. -->
          <inheritance-parent type="single" discriminator-value-base="{@key}"/>
        </xsl:if>
        <inheritance-child discriminator-value="{@key}">
          <xsl:attribute name="derived-from">
            <xsl:choose>
              <xsl:when test="count(exsl:node-set($parent-entry-tree)/found) > 0"><xsl:value-of select="$parent"/></xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="table-entity-name"><xsl:with-param name="table" select="$table"/></xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
        </inheritance-child>
        <orm-attributes>
          <attribute name="tableName"><xsl:value-of select="$table/@name"/></attribute>
        </orm-attributes>
      </entity>
    </xsl:if>
  </xsl:template>

  <!-- Propel's "RelatedBy" suffix: the key's columns when the table has other keys to the same
       table, when that table has a key back, or when the key refers to its own table. -->
  <xsl:template name="related-by">
    <xsl:param name="key"/>
    <xsl:param name="foreign"/>
    <xsl:param name="by-foreign" select="false()"/>
    <xsl:variable name="table" select="$key/.."/>
    <xsl:variable name="self" select="generate-id($foreign) = generate-id($table)"/>
    <xsl:if test="$self or count($table/foreign-key[@foreignTable = $key/@foreignTable]) > 1
                  or $foreign/foreign-key[@foreignTable = $table/@name]">
      <xsl:text>RelatedBy</xsl:text>
      <xsl:for-each select="$key/reference">
        <xsl:variable name="local" select="string(@local)"/>
        <xsl:variable name="remote" select="string(@foreign)"/>
        <xsl:choose>
          <xsl:when test="$self and $by-foreign">
            <xsl:call-template name="column-php-name"><xsl:with-param name="column" select="$foreign/column[@name = $remote][1]"/></xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="column-php-name"><xsl:with-param name="column" select="$table/column[@name = $local][1]"/></xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- A foreign key: from the table that holds it to the one it names, a field pair per reference.
       The holding class reaches the relation by the key's phpName (inverse alias), the named class
       by its refPhpName, plural unless the key's columns are the holder's primary key (owner
       alias). One-to-one when the columns are the primary key or a unique constraint; the parent
       is required when every column is. -->
  <xsl:template match="foreign-key" mode="association">
    <xsl:variable name="key" select="."/>
    <xsl:variable name="table" select=".."/>
    <xsl:variable name="foreign-id"><xsl:call-template name="foreign-table-id"/></xsl:variable>
    <xsl:variable name="foreign" select="key('table-id', $foreign-id)[parent::database]"/>
    <!-- A reference with a constant value (a polymorphic key) names no column of the other table. -->
    <xsl:variable name="pairs" select="reference[not(@value) or string(@foreign) != '']"/>
    <xsl:variable name="locals" select="$table/column[@name = $pairs/@local]"/>
    <xsl:variable name="primary" select="key('primary-columns', generate-id($table))"/>
    <xsl:variable name="count" select="count($pairs)"/>
    <!-- The key column auto_add_pk adds (required and primary), when a reference names it. -->
    <xsl:variable name="auto-name"><xsl:call-template name="auto-pk-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:variable name="auto" select="number($auto-name != '' and $count = 1 and string($pairs/@local) = $auto-name and not($table/column[@name = $auto-name]))"/>
    <xsl:variable name="local-primary"
                  select="$count > 0 and ($auto = 1 or count($primary) = $count and not($pairs[not(@local = $primary/@name)]))"/>
    <xsl:variable name="one-to-one"
                  select="$local-primary or $table/unique[count(unique-column) = $count]
                                                        [not(unique-column[not(@name = $pairs/@local)])]"/>
    <xsl:variable name="suffix">
      <xsl:call-template name="related-by">
        <xsl:with-param name="key" select="$key"/>
        <xsl:with-param name="foreign" select="$foreign"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="ref-suffix">
      <xsl:call-template name="related-by">
        <xsl:with-param name="key" select="$key"/>
        <xsl:with-param name="foreign" select="$foreign"/>
        <xsl:with-param name="by-foreign" select="true()"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="holder"><xsl:call-template name="table-php-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <association>
      <xsl:attribute name="from"><xsl:call-template name="table-entity-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:attribute>
      <xsl:attribute name="to"><xsl:call-template name="table-entity-name"><xsl:with-param name="table" select="$foreign"/></xsl:call-template></xsl:attribute>
      <xsl:if test="string(@name) != ''"><xsl:attribute name="caption"><xsl:value-of select="@name"/></xsl:attribute></xsl:if>
      <xsl:attribute name="owner-alias">
        <xsl:variable name="single">
          <xsl:choose>
            <xsl:when test="string(@refPhpName) != ''"><xsl:value-of select="@refPhpName"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="$holder"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="$local-primary"><xsl:value-of select="$single"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="plural"><xsl:with-param name="text" select="$single"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
        <xsl:if test="string(@refPhpName) = ''"><xsl:value-of select="$ref-suffix"/></xsl:if>
      </xsl:attribute>
      <xsl:attribute name="inverse-alias">
        <xsl:choose>
          <xsl:when test="string(@phpName) != ''"><xsl:value-of select="@phpName"/></xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="table-php-name"><xsl:with-param name="table" select="$foreign"/></xsl:call-template>
            <xsl:value-of select="$suffix"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="many-owner"><xsl:value-of select="not($one-to-one)"/></xsl:attribute>
      <xsl:attribute name="many-inverse">false</xsl:attribute>
      <xsl:variable name="required" select="$locals[contains('|true|t|y|yes|', concat('|', translate(normalize-space(@required), $upper, $lower), '|'))
                                                      or (number(@required) = number(@required) and number(@required) != 0)
                                                      or count(. | key('primary-columns', generate-id(..))) = count(key('primary-columns', generate-id(..)))]"/>
      <xsl:if test="$count > 0 and count($required) = count($locals) and count($locals) + $auto = $count">
        <xsl:attribute name="parent-required">true</xsl:attribute>
      </xsl:if>
      <xsl:for-each select="$pairs">
        <association-field from="{@local}">
          <xsl:attribute name="to"><xsl:call-template name="reference-foreign"><xsl:with-param name="foreign" select="$foreign"/></xsl:call-template></xsl:attribute>
        </association-field>
      </xsl:for-each>
      <xsl:call-template name="key-attributes"/>
    </association>
  </xsl:template>

  <!-- What the database keeps of a key: its name, its rules, and its constant references
       ("column=value", comma-separated). -->
  <xsl:template name="key-attributes">
    <xsl:variable name="constants" select="reference[@value and string(@foreign) = '']"/>
    <!-- Propel's key actions: in upper case, SETNULL as SET NULL, NONE (or nothing) no action. -->
    <xsl:variable name="delete" select="translate(normalize-space(@onDelete), $lower, $upper)"/>
    <xsl:variable name="update" select="translate(normalize-space(@onUpdate), $lower, $upper)"/>
    <xsl:variable name="actions" select="($delete != '' and $delete != 'NONE') or ($update != '' and $update != 'NONE')"/>
    <xsl:if test="@name or $actions or $constants">
      <orm-attributes>
        <xsl:if test="@name"><attribute name="name"><xsl:value-of select="@name"/></attribute></xsl:if>
        <xsl:call-template name="key-action"><xsl:with-param name="name" select="'onDelete'"/><xsl:with-param name="action" select="$delete"/></xsl:call-template>
        <xsl:call-template name="key-action"><xsl:with-param name="name" select="'onUpdate'"/><xsl:with-param name="action" select="$update"/></xsl:call-template>
        <xsl:if test="$constants">
          <attribute name="localValues">
            <xsl:for-each select="$constants">
              <xsl:if test="position() > 1">,</xsl:if>
              <xsl:value-of select="concat(@local, '=', @value)"/>
            </xsl:for-each>
          </attribute>
        </xsl:if>
      </orm-attributes>
    </xsl:if>
  </xsl:template>

  <xsl:template name="key-action">
    <xsl:param name="name"/>
    <xsl:param name="action"/>
    <xsl:choose>
      <xsl:when test="$action = '' or $action = 'NONE'"/>
      <xsl:when test="$action = 'SETNULL'"><attribute name="{$name}">SET NULL</attribute></xsl:when>
      <xsl:otherwise><attribute name="{$name}"><xsl:value-of select="$action"/></attribute></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The referenced column: as written, else the named table's only primary key column. -->
  <xsl:template name="reference-foreign">
    <xsl:param name="foreign"/>
    <xsl:choose>
      <xsl:when test="string(@foreign) != ''"><xsl:value-of select="@foreign"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="primary-column"><xsl:with-param name="table" select="$foreign"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A cross-reference table: each side named by the class its key refers to, aliased by the
       plural of that class (the other side's class reaches it so); the first key's side owns. -->
  <xsl:template match="table" mode="many-to-many">
    <many-to-many>
      <xsl:attribute name="mn-entity"><xsl:call-template name="table-entity-name"/></xsl:attribute>
      <xsl:for-each select="foreign-key[key('tables', @foreignTable)][position() &lt;= 2]">
        <xsl:variable name="foreign-id"><xsl:call-template name="foreign-table-id"/></xsl:variable>
        <xsl:variable name="foreign" select="key('table-id', $foreign-id)[parent::database]"/>
        <many-to-many-entity owning-side="{position() = 1}">
          <xsl:attribute name="name"><xsl:call-template name="table-entity-name"><xsl:with-param name="table" select="$foreign"/></xsl:call-template></xsl:attribute>
          <xsl:attribute name="alias">
            <xsl:call-template name="plural">
              <xsl:with-param name="text">
                <xsl:call-template name="table-php-name"><xsl:with-param name="table" select="$foreign"/></xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:for-each select="reference[not(@value) or string(@foreign) != '']">
            <many-to-many-field from="{@local}">
              <xsl:attribute name="to"><xsl:call-template name="reference-foreign"><xsl:with-param name="foreign" select="$foreign"/></xsl:call-template></xsl:attribute>
            </many-to-many-field>
          </xsl:for-each>
          <xsl:call-template name="key-attributes"/>
        </many-to-many-entity>
      </xsl:for-each>
    </many-to-many>
  </xsl:template>

  <!-- ===================================================================================== -->
  <!-- Faults: what Propel's generator refuses as well. -->

  <xsl:template name="problem">
    <xsl:param name="text"/>
    <xsl:param name="kind" select="''"/>
    <xsl:param name="warning" select="$kind != ''"/>
    <xsl:variable name="source" select="count(ancestor-or-self::*[parent::*[not(parent::*)]]/preceding-sibling::*) + 1"/>
    <xsl:variable name="place"><xsl:call-template name="place"/></xsl:variable>
    <xsl:choose>
      <xsl:when test="$warning"><warning source="{$source}" place="{$place}" kind="{$kind}" text="{$text}"/></xsl:when>
      <xsl:otherwise><problem source="{$source}" place="{$place}" text="{$text}"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Where an element is in its schema file: the position of it and of each ancestor below the
       file's root among the element children of its parent, joined by dots ("2.5": the fifth
       element of the root's second). The "lines" report gives each place its line. -->
  <xsl:template name="place">
    <xsl:for-each select="ancestor-or-self::*[count(ancestor::*) > 1]">
      <xsl:if test="position() > 1">.</xsl:if>
      <xsl:value-of select="count(preceding-sibling::*) + 1"/>
    </xsl:for-each>
  </xsl:template>

  <!-- Report "lines", run over one schema file alone: every element's place and line, "PLACE LINE "
       in the text of the report's root, read in one value. -->
  <xsl:template match="*" mode="lines">
    <xsl:param name="place"/>
    <xsl:value-of select="concat($place, ' ', saxon:line-number(.), ' ')"/>
    <xsl:for-each select="*">
      <xsl:apply-templates select="." mode="lines"><xsl:with-param name="place" select="concat($place, '.', position())"/></xsl:apply-templates>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="table" mode="problems">
    <xsl:variable name="table" select="."/>
    <xsl:variable name="class"><xsl:call-template name="table-entity-name"/></xsl:variable>
    <xsl:if test="normalize-space(@name) = ''">
      <xsl:call-template name="problem">
        <xsl:with-param name="text" select="concat('A table of database [', ../@name, '] has no name')"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:for-each select="column[normalize-space(@name) = '']">
      <xsl:call-template name="problem">
        <xsl:with-param name="text" select="concat('A column of table [', $table/@name, '] has no name')"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:variable name="extends" select="string(behavior[@name = 'concrete_inheritance'][1]/parameter[@name = 'extends']/@value)"/>
    <xsl:if test="$extends != ''">
      <xsl:variable name="named-id"><xsl:call-template name="concrete-named-id"/></xsl:variable>
      <xsl:variable name="parent-id"><xsl:call-template name="concrete-parent-id"/></xsl:variable>
      <!-- Told at the behaviour's line. -->
      <xsl:for-each select="behavior[@name = 'concrete_inheritance'][1]">
        <xsl:choose>
          <xsl:when test="$named-id = ''">
            <xsl:call-template name="problem">
              <xsl:with-param name="text" select="concat('Table [', $table/@name, '] extends table [', $extends, '] (concrete_inheritance), which no Propel schema of the project defines')"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$parent-id = ''">
            <xsl:call-template name="problem">
              <xsl:with-param name="text" select="concat('Table [', $table/@name, '] extends table [', $extends, '] (concrete_inheritance), which extends it in turn')"/>
            </xsl:call-template>
          </xsl:when>
        </xsl:choose>
      </xsl:for-each>
    </xsl:if>
    <xsl:for-each select="behavior[@name = 'aggregate_column'][normalize-space(parameter[@name = 'name'][last()]/@value) = '']">
      <xsl:call-template name="problem">
        <xsl:with-param name="text" select="concat('The aggregate_column behaviour of table [', $table/@name, '] names no column (its parameter name)')"/>
      </xsl:call-template>
    </xsl:for-each>
    <!-- Propel's i18n behaviour keys its i18n table by the table's one primary key column. -->
    <xsl:for-each select="behavior[@name = 'i18n'][1][normalize-space(translate(parameter[@name = 'i18n_columns'][last()]/@value, ',', ' ')) != '']">
      <xsl:variable name="auto"><xsl:call-template name="auto-pk-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
      <xsl:variable name="keys" select="count(key('primary-columns', generate-id($table))) + number($auto != '')"/>
      <xsl:if test="$keys != 1">
        <xsl:call-template name="problem">
          <xsl:with-param name="text" select="concat('The i18n behaviour of table [', $table/@name, '] is left out: it needs a table of one primary key column, and the table has ', $keys)"/>
          <xsl:with-param name="warning" select="true()"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <!-- A boolean Propel reads as false that is none of its words for false. -->
    <xsl:for-each select="(. | column | i18n-moved-column)/@*[starts-with(local-name(), 'given-')]">
      <xsl:variable name="value" select="concat(substring-after(local-name(), 'given-'), '=&quot;', ., '&quot;')"/>
      <xsl:for-each select="..">
        <xsl:variable name="holder">
          <xsl:if test="not(self::table)"><xsl:value-of select="concat('Column [', @name, '] of table')"/></xsl:if>
          <xsl:if test="self::table">Table</xsl:if>
        </xsl:variable>
        <xsl:call-template name="problem">
          <xsl:with-param name="text" select="concat($holder, ' [', $table/@name, ']: ', $value, ' is none of the values Propel reads as true',
                                                     ' (true, t, y, yes, a number other than 0): read as false')"/>
          <xsl:with-param name="warning" select="true()"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:for-each select="(index/index-column | unique/unique-column)[not(@name = $table/column/@name)]">
      <xsl:call-template name="problem">
        <xsl:with-param name="text" select="concat('Index of table [', $table/@name, '] names column [', @name, '], which the table does not have')"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="foreign-key">
      <xsl:variable name="key" select="."/>
      <xsl:variable name="foreign-id"><xsl:call-template name="foreign-table-id"/></xsl:variable>
      <xsl:variable name="foreign" select="key('table-id', $foreign-id)[parent::database]"/>
      <xsl:choose>
        <xsl:when test="not($foreign)">
          <xsl:call-template name="problem">
            <xsl:with-param name="text" select="concat('Foreign key of table [', $table/@name, '] (class ', $class,
                                                       ') refers to table [', @foreignTable, '], which no Propel schema of the project defines: it is left out')"/>
            <xsl:with-param name="kind" select="'association'"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="not(reference)">
          <xsl:call-template name="problem">
            <xsl:with-param name="text" select="concat('Foreign key of table [', $table/@name, '] to table [', @foreignTable, '] has no reference')"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="auto"><xsl:call-template name="auto-pk-name"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
          <xsl:for-each select="reference[not(@local = $table/column/@name) and not(@local = $auto)]">
            <xsl:call-template name="problem">
              <xsl:with-param name="text" select="concat('Foreign key of table [', $table/@name, '] to table [', $key/@foreignTable,
                                                         '] names local column [', @local, '], which the table does not have')"/>
            </xsl:call-template>
          </xsl:for-each>
          <xsl:for-each select="reference[string(@foreign) != '']">
            <xsl:variable name="found">
              <xsl:call-template name="has-column">
                <xsl:with-param name="table" select="$foreign"/>
                <xsl:with-param name="column" select="string(@foreign)"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$found != 'true'">
              <xsl:call-template name="problem">
                <xsl:with-param name="text" select="concat('Foreign key of table [', $table/@name, '] to table [', $key/@foreignTable,
                                                           '] names column [', @foreign, '], which table [', $key/@foreignTable, '] does not have')"/>
              </xsl:call-template>
            </xsl:if>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
