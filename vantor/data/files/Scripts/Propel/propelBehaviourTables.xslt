<?xml version="1.0" encoding="UTF-8"?>
<!-- Propel importer, first pass: the merged schema files as they are, with what the i18n,
     versionable and archivable behaviours of a table make of its database, as Propel's builder
     does before it writes the model:

     - i18n: the columns of `i18n_columns` move from the table to its i18n table (`i18n_table`, default
       TABLE_i18n, class `i18n_phpname`, default CLASSI18n), which is added to the database unless it
       defines it; that table gets, where it lacks them, the table's primary key column (named
       `i18n_pk_column` when given) without its auto-increment, a key of it to the table (CASCADE on
       delete) unless it has one, the VARCHAR primary key column `locale_column` (default locale, size
       `locale_length`, default 5, default value `default_locale`, default en_US) and the moved columns.
       A concrete_inheritance child without i18n of its own gets such a table of its own (TABLE_i18n),
       keyed to it, as Propel copies the parent's behaviour to the child.
     - versionable (the table's own, else its database's): the INTEGER column `version_column`
       (default version, default value 0) and, with `log_created_at`, `log_created_by` and
       `log_comment`, the columns version_created_at (TIMESTAMP), version_created_by (VARCHAR 100) and
       version_comment (VARCHAR 255), unless declared; and, unless the database defines it, the table
       `version_table` (default TABLE_version, class CLASSVersion) with a copy of every column, none
       auto-increment, the version column in its primary key, and a key of its primary key to the table
       (CASCADE on delete).
     - archivable (the table's own, else its database's), unless `archive_class` is given: the table
       `archive_table` (default TABLE_archive, class `archive_phpname`) unless the database defines it,
       with a copy of every column the table declares (versionable's come later), none auto-increment, the TIMESTAMP column `archived_at_column`
       (default archived_at) unless `log_archived_at` is false, the table's indexes, and its unique
       constraints as plain indexes; no foreign key. The key column auto_add_pk adds comes first when
       Propel applies auto_add_pk before archivable.

     - delegate: a key from each table of `to` that it holds no key to, from that table's one
       primary key column to the table's first (CASCADE on delete).

     A table the pass adds goes at the end of its database, in the table's namespace and package, and
     a column at the end of its table, naming the table it is added for by that table's mark
     (`behaviour-of`, its `behaviour-id`: a table's name may be another's too); a moved column leaves an `i18n-moved-column` in its place. A
     column named by an index, unique constraint or foreign key of its table stays where it is. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:exsl="http://exslt.org/common"
                exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8"/>

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <!-- The tables of the databases of a name within one file, by the file, the database and the table. -->
  <xsl:key name="tables" match="database/table" use="concat(generate-id(../..), ' ', ../@name, ' ', @name)"/>
  <!-- Tables with an i18n behaviour by the file, their database and the i18n table they name
       (i18n_table, else TABLE_i18n). -->
  <xsl:key name="i18n-named" match="database/table[behavior[@name = 'i18n'][1]/parameter[@name = 'i18n_table'][last()][normalize-space(@value) != '']]"
           use="concat(generate-id(../..), ' ', ../@name, ' ', normalize-space(behavior[@name = 'i18n'][1]/parameter[@name = 'i18n_table'][last()]/@value))"/>
  <xsl:key name="i18n-default" match="database/table[behavior[@name = 'i18n']][not(behavior[@name = 'i18n'][1]/parameter[@name = 'i18n_table'][last()][normalize-space(@value) != ''])]"
           use="concat(generate-id(../..), ' ', ../@name, ' ', @name, '_i18n')"/>
  <!-- The primary key columns of each table: primaryKey a Propel boolean (true, t, y, yes in any case,
       or a number other than 0), as the is-true template reads it. -->
  <xsl:key name="primary-columns" use="generate-id(..)"
           match="table/column[contains('|true|t|y|yes|', concat('|', translate(normalize-space(@primaryKey), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), '|'))
                               or (number(@primaryKey) = number(@primaryKey) and number(@primaryKey) != 0)]"/>
  <!-- A database's own behaviours (its child axis would pass over every table to reach them). -->
  <xsl:key name="database-behaviors" match="database/behavior" use="generate-id(..)"/>
  <!-- Tables with a delegate behaviour by the file and their database. -->
  <xsl:key name="delegating" match="database/table[behavior[@name = 'delegate']]" use="concat(generate-id(../..), ' ', ../@name)"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <!-- A behaviour's parameter (the last one of the name), else the default. -->
  <xsl:template name="parameter">
    <xsl:param name="behavior"/>
    <xsl:param name="name"/>
    <xsl:param name="default" select="''"/>
    <xsl:variable name="given" select="normalize-space($behavior/parameter[@name = $name][last()]/@value)"/>
    <xsl:choose>
      <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$default"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="is-true">
    <xsl:param name="value"/>
    <xsl:variable name="text" select="translate(normalize-space($value), $upper, $lower)"/>
    <xsl:value-of select="$text = 'true' or $text = 't' or $text = 'y' or $text = 'yes'
                          or (string(number($text)) != 'NaN' and number($text) != 0)"/>
  </xsl:template>

  <xsl:template name="is-primary">
    <xsl:param name="column"/>
    <xsl:call-template name="is-true"><xsl:with-param name="value" select="string($column/@primaryKey)"/></xsl:call-template>
  </xsl:template>

  <!-- The column auto_add_pk (the table's, else its database's) adds to a table without primary key
       (parameters name, type and autoIncrement; id, INTEGER and true by default), which the
       behaviours applied after it (i18n, versionable, delegate) take as the table's key. -->
  <xsl:template name="auto-pk-column">
    <xsl:param name="table"/>
    <xsl:variable name="behavior" select="($table/behavior[@name = 'auto_add_pk'] | key('database-behaviors', generate-id($table/..))[@name = 'auto_add_pk'][not($table/behavior[@name = 'auto_add_pk'])])[1]"/>
    <xsl:if test="$behavior and not(key('primary-columns', generate-id($table)))">
      <xsl:variable name="given" select="string($behavior/parameter[@name = 'name']/@value)"/>
      <xsl:variable name="type" select="translate(string($behavior/parameter[@name = 'type']/@value), $lower, $upper)"/>
      <xsl:variable name="increment">
        <xsl:call-template name="is-true">
          <xsl:with-param name="value" select="concat($behavior/parameter[@name = 'autoIncrement']/@value,
                                                      substring('true', 1, 4 * not($behavior/parameter[@name = 'autoIncrement'])))"/>
        </xsl:call-template>
      </xsl:variable>
      <column name="{concat($given, substring('id', 1, 2 * ($given = '')))}" type="{concat($type, substring('INTEGER', 1, 7 * ($type = '')))}"
              primaryKey="true" required="true">
        <xsl:if test="$increment = 'true'"><xsl:attribute name="autoIncrement">true</xsl:attribute></xsl:if>
      </column>
    </xsl:if>
  </xsl:template>

  <!-- The table's behaviour of a name, else its database's. -->
  <xsl:template name="behavior-of">
    <xsl:param name="table"/>
    <xsl:param name="name"/>
    <xsl:value-of select="generate-id(($table/behavior[@name = $name] | key('database-behaviors', generate-id($table/..))[@name = $name][not($table/behavior[@name = $name])])[1])"/>
  </xsl:template>

  <!-- The i18n columns of a table, as " a b " (the list's names between spaces). -->
  <xsl:template name="i18n-columns">
    <xsl:param name="table"/>
    <xsl:variable name="behavior" select="$table/behavior[@name = 'i18n'][1]"/>
    <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:if test="$behavior and count(key('primary-columns', generate-id($table)) | exsl:node-set($auto)/column) = 1">
      <xsl:value-of select="concat(' ', normalize-space(translate($behavior/parameter[@name = 'i18n_columns'][last()]/@value, ',', ' ')), ' ')"/>
    </xsl:if>
  </xsl:template>

  <!-- A column the table's i18n behaviour moves: named by it and by no index, unique or key of the table. -->
  <xsl:template name="moves">
    <xsl:param name="column"/>
    <xsl:variable name="list"><xsl:call-template name="i18n-columns"><xsl:with-param name="table" select="$column/.."/></xsl:call-template></xsl:variable>
    <xsl:variable name="name" select="string($column/@name)"/>
    <xsl:value-of select="$name != '' and contains($list, concat(' ', $name, ' '))
                          and not($column/../index/index-column[@name = $name] | $column/../unique/unique-column[@name = $name]
                                  | $column/../foreign-key/reference[@local = $name])"/>
  </xsl:template>

  <xsl:template match="database/table/column">
    <xsl:variable name="moves"><xsl:call-template name="moves"><xsl:with-param name="column" select="."/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <!-- Renamed, not dropped, so that the places of the table's other children stay as written. -->
      <xsl:when test="$moves = 'true'"><i18n-moved-column><xsl:copy-of select="@name | @*[starts-with(local-name(), 'given-')]"/></i18n-moved-column></xsl:when>
      <xsl:otherwise><xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="database/table">
    <xsl:copy>
      <xsl:apply-templates select="@*"/>
      <!-- The mark the tables its behaviours add name it by (its name may be another table's too). -->
      <xsl:if test="behavior[@name = 'i18n' or @name = 'versionable' or @name = 'archivable' or @name = 'concrete_inheritance']
                    or key('database-behaviors', generate-id(..))[@name = 'versionable' or @name = 'archivable']">
        <xsl:attribute name="behaviour-id"><xsl:value-of select="generate-id()"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="node()"/>
      <xsl:call-template name="version-columns"><xsl:with-param name="table" select="."/></xsl:call-template>
      <xsl:call-template name="delegate-keys"><xsl:with-param name="delegate" select="."/></xsl:call-template>
      <!-- A declared i18n table of another table gains what that table's behaviour adds. -->
      <xsl:variable name="declared" select="."/>
      <xsl:variable name="place" select="concat(generate-id(../..), ' ', ../@name, ' ', @name)"/>
      <xsl:for-each select="key('i18n-named', $place) | key('i18n-default', $place)">
        <xsl:variable name="i18n"><xsl:call-template name="i18n-name"><xsl:with-param name="table" select="."/></xsl:call-template></xsl:variable>
        <xsl:if test="$i18n = string($declared/@name)">
          <xsl:call-template name="i18n-additions">
            <xsl:with-param name="table" select="."/>
            <xsl:with-param name="i18n" select="$declared"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
    </xsl:copy>
  </xsl:template>

  <!-- The keys that the delegate behaviours of other tables give DELEGATE, one they name (`to`, a
       comma-separated list, the database's tablePrefix before each) and do not hold a key to:
       from its one primary key column to the delegating table's first one (a one-to-one relation). -->
  <xsl:template name="delegate-keys">
    <xsl:param name="delegate"/>
    <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="$delegate"/></xsl:call-template></xsl:variable>
    <xsl:variable name="key" select="key('primary-columns', generate-id($delegate)) | exsl:node-set($auto)/column"/>
    <xsl:if test="count($key) = 1">
      <xsl:for-each select="key('delegating', concat(generate-id($delegate/../..), ' ', $delegate/../@name))">
        <xsl:variable name="prefix" select="string(../@tablePrefix)"/>
        <xsl:variable name="to" select="concat(',', translate(normalize-space(translate(behavior[@name = 'delegate'][1]/parameter[@name = 'to'][last()]/@value, ',', ' ')), ' ', ','), ',')"/>
        <xsl:variable name="own-auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="."/></xsl:call-template></xsl:variable>
        <xsl:variable name="primary" select="(key('primary-columns', generate-id()) | exsl:node-set($own-auto)/column)[1]"/>
        <xsl:if test="$primary and generate-id(.) != generate-id($delegate)
                      and ($prefix = '' or starts-with($delegate/@name, $prefix))
                      and contains($to, concat(',', substring($delegate/@name, string-length($prefix) + 1), ','))
                      and not(foreign-key[@foreignTable = $delegate/@name])">
          <foreign-key foreignTable="{@name}" onDelete="CASCADE" defaultJoin="LEFT JOIN">
            <reference local="{$key/@name}" foreign="{$primary/@name}"/>
          </foreign-key>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- An added table's class: PATTERN with %PHPNAME% as the table's class; without a pattern the
       table's phpName and SUFFIX, or none (the added table's name camelised, as the table's is). -->
  <xsl:template name="php-name">
    <xsl:param name="pattern" select="''"/>
    <xsl:param name="suffix"/>
    <xsl:choose>
      <xsl:when test="$pattern != '' and not(contains($pattern, '%PHPNAME%'))">
        <xsl:attribute name="phpName"><xsl:value-of select="$pattern"/></xsl:attribute>
      </xsl:when>
      <xsl:when test="$pattern != '' and string(@phpName) != ''">
        <xsl:attribute name="phpName">
          <xsl:value-of select="concat(substring-before($pattern, '%PHPNAME%'), @phpName, substring-after($pattern, '%PHPNAME%'))"/>
        </xsl:attribute>
      </xsl:when>
      <xsl:when test="$pattern = '' and string(@phpName) != ''">
        <xsl:attribute name="phpName"><xsl:value-of select="concat(@phpName, $suffix)"/></xsl:attribute>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The tables the behaviours add, after the database's own children. -->
  <xsl:template match="database">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
      <xsl:variable name="database" select="string(@name)"/>
      <xsl:variable name="file" select="generate-id(..)"/>
      <xsl:for-each select="table">
        <xsl:variable name="table" select="."/>
        <xsl:if test="behavior[@name = 'i18n']">
          <xsl:variable name="i18n"><xsl:call-template name="i18n-name"><xsl:with-param name="table" select="."/></xsl:call-template></xsl:variable>
          <xsl:variable name="list"><xsl:call-template name="i18n-columns"><xsl:with-param name="table" select="."/></xsl:call-template></xsl:variable>
          <xsl:if test="$list != '' and not(key('tables', concat($file, ' ', $database, ' ', $i18n)))">
            <table name="{$i18n}" behaviour-of="{generate-id()}">
              <xsl:call-template name="php-name">
                <xsl:with-param name="pattern" select="normalize-space(behavior[@name = 'i18n'][1]/parameter[@name = 'i18n_phpname'][last()]/@value)"/>
                <xsl:with-param name="suffix" select="'I18n'"/>
              </xsl:call-template>
              <xsl:copy-of select="@namespace | @package | @schema"/>
              <xsl:call-template name="i18n-additions"><xsl:with-param name="table" select="."/></xsl:call-template>
            </table>
          </xsl:if>
        </xsl:if>
        <!-- A concrete_inheritance child without an i18n behaviour takes a copy of its parent's, as
             Propel copies to the child the parent's behaviours it has none of: its own i18n table
             (TABLE_i18n, by the parent's i18n_phpname), keyed by its key (the one it copies from
             the parent, else its own), with the columns the parent's moves. A parent's i18n_table,
             or an i18n_phpname without %PHPNAME%, would name the parent's table again: none then. -->
        <xsl:variable name="extends" select="string(behavior[@name = 'concrete_inheritance'][1]/parameter[@name = 'extends']/@value)"/>
        <xsl:if test="$extends != '' and not(behavior[@name = 'i18n'])">
          <xsl:variable name="parent" select="(key('tables', concat($file, ' ', $database, ' ', $extends))
                                               | /*[not(key('tables', concat($file, ' ', $database, ' ', $extends)))]//database/table[@name = $extends])[1]"/>
          <xsl:variable name="parent-i18n" select="$parent/behavior[@name = 'i18n'][1]"/>
          <xsl:variable name="pattern" select="normalize-space($parent-i18n/parameter[@name = 'i18n_phpname'][last()]/@value)"/>
          <xsl:variable name="name" select="concat(@name, '_i18n')"/>
          <xsl:if test="$parent-i18n and not($parent-i18n/parameter[@name = 'i18n_table'][normalize-space(@value) != ''])
                        and ($pattern = '' or contains($pattern, '%PHPNAME%')) and count(key('primary-columns', generate-id())) &lt;= 1
                        and not(key('tables', concat($file, ' ', $database, ' ', $name)))">
            <table name="{$name}" behaviour-of="{generate-id()}">
              <xsl:call-template name="php-name">
                <xsl:with-param name="pattern" select="$pattern"/>
                <xsl:with-param name="suffix" select="'I18n'"/>
              </xsl:call-template>
              <xsl:copy-of select="@namespace | @package | @schema"/>
              <xsl:call-template name="i18n-additions">
                <xsl:with-param name="table" select="$parent"/>
                <xsl:with-param name="for" select="."/>
              </xsl:call-template>
            </table>
          </xsl:if>
        </xsl:if>
        <xsl:variable name="versionable"><xsl:call-template name="behavior-of"><xsl:with-param name="table" select="."/><xsl:with-param name="name" select="'versionable'"/></xsl:call-template></xsl:variable>
        <xsl:if test="$versionable != ''">
          <xsl:variable name="behavior" select="(behavior | key('database-behaviors', generate-id(..)))[generate-id() = $versionable]"/>
          <xsl:variable name="name">
            <xsl:call-template name="parameter">
              <xsl:with-param name="behavior" select="$behavior"/>
              <xsl:with-param name="name" select="'version_table'"/>
              <xsl:with-param name="default" select="concat(@name, '_version')"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:variable name="version">
            <xsl:call-template name="parameter">
              <xsl:with-param name="behavior" select="$behavior"/>
              <xsl:with-param name="name" select="'version_column'"/>
              <xsl:with-param name="default" select="'version'"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="not(key('tables', concat($file, ' ', $database, ' ', $name)))">
            <table name="{$name}" behaviour-of="{generate-id()}">
              <xsl:if test="not($behavior/parameter[@name = 'version_table'][normalize-space(@value) != ''])">
                <xsl:call-template name="php-name"><xsl:with-param name="suffix" select="'Version'"/></xsl:call-template>
              </xsl:if>
              <xsl:copy-of select="@namespace | @package | @schema"/>
              <xsl:call-template name="copied-columns">
                <xsl:with-param name="table" select="."/>
                <xsl:with-param name="primary" select="$version"/>
                <xsl:with-param name="behaviours" select="true()"/>
              </xsl:call-template>
              <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="."/></xsl:call-template></xsl:variable>
              <foreign-key foreignTable="{@name}" onDelete="CASCADE">
                <xsl:for-each select="exsl:node-set($auto)/column | key('primary-columns', generate-id())">
                  <reference local="{@name}" foreign="{@name}"/>
                </xsl:for-each>
              </foreign-key>
            </table>
          </xsl:if>
        </xsl:if>
        <xsl:variable name="archivable"><xsl:call-template name="behavior-of"><xsl:with-param name="table" select="."/><xsl:with-param name="name" select="'archivable'"/></xsl:call-template></xsl:variable>
        <xsl:variable name="archive" select="(behavior | key('database-behaviors', generate-id(..)))[generate-id() = $archivable]"/>
        <xsl:if test="$archive and not($archive/parameter[@name = 'archive_class'][normalize-space(@value) != ''])">
          <xsl:variable name="name">
            <xsl:call-template name="parameter">
              <xsl:with-param name="behavior" select="$archive"/>
              <xsl:with-param name="name" select="'archive_table'"/>
              <xsl:with-param name="default" select="concat(@name, '_archive')"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="not(key('tables', concat($file, ' ', $database, ' ', $name)))">
            <table name="{$name}" behaviour-of="{generate-id()}">
              <xsl:if test="$archive/parameter[@name = 'archive_phpname'][normalize-space(@value) != '']">
                <xsl:attribute name="phpName"><xsl:value-of select="normalize-space($archive/parameter[@name = 'archive_phpname'][last()]/@value)"/></xsl:attribute>
              </xsl:if>
              <xsl:copy-of select="@namespace | @package | @schema"/>
              <!-- The key auto_add_pk adds, when Propel applies it first: of one order, the table's
                   behaviours apply as written, then its database's. -->
              <xsl:variable name="archived" select="."/>
              <xsl:variable name="key-behaviour" select="(behavior[@name = 'auto_add_pk'] | key('database-behaviors', generate-id(..))[@name = 'auto_add_pk'][not($archived/behavior[@name = 'auto_add_pk'])])[1]"/>
              <xsl:if test="$key-behaviour and count($key-behaviour/.. | $archive/..) = 1 and count($key-behaviour/preceding-sibling::*) &lt; count($archive/preceding-sibling::*)
                            or $key-behaviour and count($key-behaviour/.. | $archive/..) = 2 and generate-id($key-behaviour/..) = generate-id($archived)">
                <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="$archived"/></xsl:call-template></xsl:variable>
                <xsl:for-each select="exsl:node-set($auto)/column[not(@name = $archived/column/@name)]"><xsl:call-template name="copied-column"/></xsl:for-each>
              </xsl:if>
              <xsl:call-template name="copied-columns"><xsl:with-param name="table" select="."/></xsl:call-template>
              <xsl:variable name="log">
                <xsl:call-template name="parameter">
                  <xsl:with-param name="behavior" select="$archive"/>
                  <xsl:with-param name="name" select="'log_archived_at'"/>
                  <xsl:with-param name="default" select="'true'"/>
                </xsl:call-template>
              </xsl:variable>
              <xsl:variable name="logged"><xsl:call-template name="is-true"><xsl:with-param name="value" select="$log"/></xsl:call-template></xsl:variable>
              <xsl:if test="$logged = 'true'">
                <column type="TIMESTAMP">
                  <xsl:attribute name="name">
                    <xsl:call-template name="parameter">
                      <xsl:with-param name="behavior" select="$archive"/>
                      <xsl:with-param name="name" select="'archived_at_column'"/>
                      <xsl:with-param name="default" select="'archived_at'"/>
                    </xsl:call-template>
                  </xsl:attribute>
                </column>
              </xsl:if>
              <xsl:copy-of select="index"/>
              <xsl:for-each select="unique">
                <index>
                  <xsl:for-each select="unique-column"><index-column><xsl:copy-of select="@name | @size"/></index-column></xsl:for-each>
                </index>
              </xsl:for-each>
            </table>
          </xsl:if>
        </xsl:if>
      </xsl:for-each>
    </xsl:copy>
  </xsl:template>

  <!-- The columns of a table as a behaviour copies them: those it keeps, none auto-increment; the
       column PRIMARY (when given) required and in the primary key. With BEHAVIOURS (versionable's
       copy, made after the table's other behaviours), the mark where the next pass copies the columns
       those add, then those versionable adds; archivable's copy, made before versionable's, has neither. -->
  <xsl:template name="copied-columns">
    <xsl:param name="table"/>
    <xsl:param name="primary" select="''"/>
    <xsl:param name="behaviours" select="false()"/>
    <xsl:if test="$behaviours">
      <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
      <xsl:for-each select="exsl:node-set($auto)/column[not(@name = $table/column/@name)]">
        <xsl:call-template name="copied-column"><xsl:with-param name="primary" select="$primary"/></xsl:call-template>
      </xsl:for-each>
    </xsl:if>
    <xsl:for-each select="$table/column">
      <xsl:variable name="moves"><xsl:call-template name="moves"><xsl:with-param name="column" select="."/></xsl:call-template></xsl:variable>
      <xsl:if test="$moves != 'true'">
        <xsl:call-template name="copied-column"><xsl:with-param name="primary" select="$primary"/></xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <xsl:if test="$behaviours">
      <behaviour-columns-of table="{$table/@name}"/>
      <xsl:variable name="added">
        <xsl:call-template name="version-columns"><xsl:with-param name="table" select="$table"/></xsl:call-template>
      </xsl:variable>
      <xsl:for-each select="exsl:node-set($added)/column">
        <xsl:call-template name="copied-column"><xsl:with-param name="primary" select="$primary"/></xsl:call-template>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template name="copied-column">
    <xsl:param name="primary"/>
    <column>
      <xsl:copy-of select="@*[not(local-name() = 'autoIncrement' or starts-with(local-name(), 'given-'))]"/>
      <xsl:if test="$primary != '' and @name = $primary">
        <xsl:attribute name="required">true</xsl:attribute>
        <xsl:attribute name="primaryKey">true</xsl:attribute>
      </xsl:if>
      <xsl:copy-of select="node()[not(self::inheritance)]"/>
    </column>
  </xsl:template>

  <!-- The columns the table's versionable behaviour adds to it, those it does not declare. -->
  <xsl:template name="version-columns">
    <xsl:param name="table"/>
    <xsl:variable name="id"><xsl:call-template name="behavior-of"><xsl:with-param name="table" select="$table"/><xsl:with-param name="name" select="'versionable'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="behavior" select="($table/behavior | key('database-behaviors', generate-id($table/..)))[generate-id() = $id]"/>
    <xsl:if test="$behavior">
      <xsl:variable name="version">
        <xsl:call-template name="parameter">
          <xsl:with-param name="behavior" select="$behavior"/>
          <xsl:with-param name="name" select="'version_column'"/>
          <xsl:with-param name="default" select="'version'"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="not($table/column[@name = $version])"><column name="{$version}" type="INTEGER" defaultValue="0" behaviour-added="versionable"/></xsl:if>
      <xsl:for-each select="$behavior">
        <xsl:call-template name="log-column"><xsl:with-param name="table" select="$table"/><xsl:with-param name="flag" select="'log_created_at'"/>
          <xsl:with-param name="parameter" select="'version_created_at_column'"/><xsl:with-param name="default" select="'version_created_at'"/>
          <xsl:with-param name="type" select="'TIMESTAMP'"/></xsl:call-template>
        <xsl:call-template name="log-column"><xsl:with-param name="table" select="$table"/><xsl:with-param name="flag" select="'log_created_by'"/>
          <xsl:with-param name="parameter" select="'version_created_by_column'"/><xsl:with-param name="default" select="'version_created_by'"/>
          <xsl:with-param name="type" select="'VARCHAR'"/><xsl:with-param name="size" select="'100'"/></xsl:call-template>
        <xsl:call-template name="log-column"><xsl:with-param name="table" select="$table"/><xsl:with-param name="flag" select="'log_comment'"/>
          <xsl:with-param name="parameter" select="'version_comment_column'"/><xsl:with-param name="default" select="'version_comment'"/>
          <xsl:with-param name="type" select="'VARCHAR'"/><xsl:with-param name="size" select="'255'"/></xsl:call-template>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template name="log-column">
    <xsl:param name="table"/>
    <xsl:param name="flag"/>
    <xsl:param name="parameter"/>
    <xsl:param name="default"/>
    <xsl:param name="type"/>
    <xsl:param name="size" select="''"/>
    <xsl:variable name="on"><xsl:call-template name="is-true"><xsl:with-param name="value" select="string(parameter[@name = $flag][last()]/@value)"/></xsl:call-template></xsl:variable>
    <xsl:variable name="name">
      <xsl:call-template name="parameter">
        <xsl:with-param name="behavior" select="."/>
        <xsl:with-param name="name" select="$parameter"/>
        <xsl:with-param name="default" select="$default"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="$on = 'true' and not($table/column[@name = $name])">
      <column name="{$name}" type="{$type}" behaviour-added="versionable">
        <xsl:if test="$size != ''"><xsl:attribute name="size"><xsl:value-of select="$size"/></xsl:attribute></xsl:if>
      </column>
    </xsl:if>
  </xsl:template>

  <xsl:template name="i18n-name">
    <xsl:param name="table"/>
    <xsl:call-template name="parameter">
      <xsl:with-param name="behavior" select="$table/behavior[@name = 'i18n'][1]"/>
      <xsl:with-param name="name" select="'i18n_table'"/>
      <xsl:with-param name="default" select="concat($table/@name, '_i18n')"/>
    </xsl:call-template>
  </xsl:template>

  <!-- What the i18n behaviour of TABLE adds to its i18n table (I18N when it is declared), keyed to
       FOR: TABLE, or a concrete_inheritance child of it that has a copy of the behaviour. -->
  <xsl:template name="i18n-additions">
    <xsl:param name="table"/>
    <xsl:param name="i18n" select="/.."/>
    <xsl:param name="for" select="$table"/>
    <xsl:variable name="list"><xsl:call-template name="i18n-columns"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
    <xsl:if test="$list != ''">
      <xsl:variable name="behavior" select="$table/behavior[@name = 'i18n'][1]"/>
      <xsl:variable name="auto"><xsl:call-template name="auto-pk-column"><xsl:with-param name="table" select="$table"/></xsl:call-template></xsl:variable>
      <xsl:variable name="own-key" select="key('primary-columns', generate-id($for))[generate-id($for) != generate-id($table)]"/>
      <xsl:variable name="key" select="$own-key | (key('primary-columns', generate-id($table)) | exsl:node-set($auto)/column)[not($own-key)]"/>
      <xsl:variable name="named" select="normalize-space($behavior/parameter[@name = 'i18n_pk_column'][last()]/@value)"/>
      <xsl:variable name="column">
        <xsl:choose>
          <xsl:when test="$named != ''"><xsl:value-of select="$named"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$key/@name"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:if test="$named != '' or not($i18n/foreign-key[@foreignTable = $for/@name])">
        <xsl:if test="not($i18n/column[@name = $column])">
          <xsl:for-each select="$key">
            <column name="{$column}"><xsl:copy-of select="@*[not(local-name() = 'autoIncrement' or local-name() = 'name' or starts-with(local-name(), 'given-'))]"/></column>
          </xsl:for-each>
        </xsl:if>
        <foreign-key foreignTable="{$for/@name}" onDelete="CASCADE" defaultJoin="LEFT JOIN">
          <reference local="{$column}" foreign="{$key/@name}"/>
        </foreign-key>
      </xsl:if>
      <xsl:variable name="locale">
        <xsl:call-template name="parameter">
          <xsl:with-param name="behavior" select="$behavior"/>
          <xsl:with-param name="name" select="'locale_column'"/>
          <xsl:with-param name="default" select="'locale'"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="not($i18n/column[@name = $locale])">
        <column name="{$locale}" type="VARCHAR" primaryKey="true">
          <xsl:attribute name="size">
            <xsl:call-template name="parameter">
              <xsl:with-param name="behavior" select="$behavior"/>
              <xsl:with-param name="name" select="'locale_length'"/>
              <xsl:with-param name="default" select="'5'"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:attribute name="defaultValue">
            <xsl:call-template name="parameter">
              <xsl:with-param name="behavior" select="$behavior"/>
              <xsl:with-param name="name" select="'default_locale'"/>
              <xsl:with-param name="default" select="'en_US'"/>
            </xsl:call-template>
          </xsl:attribute>
        </column>
      </xsl:if>
      <xsl:for-each select="$table/column">
        <xsl:variable name="moves"><xsl:call-template name="moves"><xsl:with-param name="column" select="."/></xsl:call-template></xsl:variable>
        <xsl:if test="$moves = 'true' and not($i18n/column[@name = current()/@name])">
          <column><xsl:copy-of select="@*[not(starts-with(local-name(), 'given-'))] | node()[not(self::inheritance)]"/></column>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
