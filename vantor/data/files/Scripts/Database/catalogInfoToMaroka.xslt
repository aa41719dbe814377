<?xml version="1.0" encoding="UTF-8"?>
<!-- Database importer: a catalogue document ("catalog-info") to a Maroka project document.

     Parameters: orm and mvc, the session's framework names; report, when it is "unmapped-types",
     gives instead a document listing the engine types that have no data type of the ORM.

     One module, and one more for each further table of a name that only letter case tells apart
     from another's (tables keep their names); one entity per table, one field per column, one
     index per index, one association per foreign key (one for keys of a table with the same columns
     and referenced table). Names of columns and of indexes within a
     table are made unique without regard to letter case (a numbered suffix on the later ones);
     each table's, column's and index's own name is kept in the ORM attributes under "database". A size or scale the catalogue writes as
     18446744073709551615 (none), or any value above the largest field size 2147483647, is left
     out. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="''"/>
  <xsl:param name="mvc" select="''"/>
  <xsl:param name="report" select="''"/>

  <xsl:variable name="version" select="'1.1.3.1584'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="largest-size" select="2147483647"/>
  <xsl:variable name="engine" select="string(/catalog-info/@engine)"/>
  <xsl:variable name="catalog" select="/catalog-info"/>

  <!-- Doctrine2: the type DBAL's schema manager gives each engine type. -->
  <xsl:variable name="doctrine2-types-tree">
    <type engine="mysql" name="bigint" dbal="bigint"/>
    <type engine="mysql" name="binary" dbal="binary"/>
    <type engine="mysql" name="blob" dbal="blob"/>
    <type engine="mysql" name="char" dbal="string"/>
    <type engine="mysql" name="date" dbal="date"/>
    <type engine="mysql" name="datetime" dbal="datetime"/>
    <type engine="mysql" name="decimal" dbal="decimal"/>
    <type engine="mysql" name="double" dbal="float"/>
    <type engine="mysql" name="enum" dbal="string"/>
    <type engine="mysql" name="float" dbal="float"/>
    <type engine="mysql" name="int" dbal="integer"/>
    <type engine="mysql" name="integer" dbal="integer"/>
    <type engine="mysql" name="json" dbal="json"/>
    <type engine="mysql" name="longblob" dbal="blob"/>
    <type engine="mysql" name="longtext" dbal="text"/>
    <type engine="mysql" name="mediumblob" dbal="blob"/>
    <type engine="mysql" name="mediumint" dbal="integer"/>
    <type engine="mysql" name="mediumtext" dbal="text"/>
    <type engine="mysql" name="numeric" dbal="decimal"/>
    <type engine="mysql" name="real" dbal="float"/>
    <type engine="mysql" name="set" dbal="simple_array"/>
    <type engine="mysql" name="smallint" dbal="smallint"/>
    <type engine="mysql" name="string" dbal="string"/>
    <type engine="mysql" name="text" dbal="text"/>
    <type engine="mysql" name="time" dbal="time"/>
    <type engine="mysql" name="timestamp" dbal="datetime"/>
    <type engine="mysql" name="tinyblob" dbal="blob"/>
    <type engine="mysql" name="tinyint" dbal="boolean"/>
    <type engine="mysql" name="tinytext" dbal="text"/>
    <type engine="mysql" name="varbinary" dbal="binary"/>
    <type engine="mysql" name="varchar" dbal="string"/>
    <type engine="mysql" name="year" dbal="date"/>
    <!-- DBAL's schema manager reads no length of an array of varchar (varchar(8)[] is a string). -->
    <type engine="postgres" name="varchar[]" dbal="string" sized="false"/>
    <type engine="postgres" name="bigint" dbal="bigint"/>
    <type engine="postgres" name="bigserial" dbal="bigint"/>
    <type engine="postgres" name="bool" dbal="boolean"/>
    <type engine="postgres" name="boolean" dbal="boolean"/>
    <type engine="postgres" name="bpchar" dbal="string"/>
    <type engine="postgres" name="bytea" dbal="blob"/>
    <type engine="postgres" name="char" dbal="string"/>
    <type engine="postgres" name="date" dbal="date"/>
    <type engine="postgres" name="datetime" dbal="datetime"/>
    <type engine="postgres" name="decimal" dbal="decimal"/>
    <type engine="postgres" name="double" dbal="float"/>
    <type engine="postgres" name="double precision" dbal="float"/>
    <type engine="postgres" name="float" dbal="float"/>
    <type engine="postgres" name="float4" dbal="float"/>
    <type engine="postgres" name="float8" dbal="float"/>
    <type engine="postgres" name="inet" dbal="string"/>
    <type engine="postgres" name="int" dbal="integer"/>
    <type engine="postgres" name="int2" dbal="smallint"/>
    <type engine="postgres" name="int4" dbal="integer"/>
    <type engine="postgres" name="int8" dbal="bigint"/>
    <type engine="postgres" name="integer" dbal="integer"/>
    <type engine="postgres" name="interval" dbal="string"/>
    <type engine="postgres" name="json" dbal="json"/>
    <type engine="postgres" name="jsonb" dbal="json"/>
    <type engine="postgres" name="money" dbal="decimal"/>
    <type engine="postgres" name="numeric" dbal="decimal"/>
    <type engine="postgres" name="real" dbal="float"/>
    <type engine="postgres" name="serial" dbal="integer"/>
    <type engine="postgres" name="serial4" dbal="integer"/>
    <type engine="postgres" name="serial8" dbal="bigint"/>
    <type engine="postgres" name="smallint" dbal="smallint"/>
    <type engine="postgres" name="text" dbal="text"/>
    <type engine="postgres" name="time" dbal="time"/>
    <type engine="postgres" name="timestamp" dbal="datetime"/>
    <type engine="postgres" name="timestamptz" dbal="datetimetz"/>
    <type engine="postgres" name="timetz" dbal="time"/>
    <type engine="postgres" name="tsvector" dbal="text"/>
    <type engine="postgres" name="uuid" dbal="guid"/>
    <type engine="postgres" name="varchar" dbal="string"/>
    <type engine="postgres" name="year" dbal="date"/>
    <type engine="sqlite" name="bigint" dbal="bigint"/>
    <type engine="sqlite" name="bigserial" dbal="bigint"/>
    <type engine="sqlite" name="blob" dbal="blob"/>
    <type engine="sqlite" name="boolean" dbal="boolean"/>
    <type engine="sqlite" name="char" dbal="string"/>
    <type engine="sqlite" name="clob" dbal="text"/>
    <type engine="sqlite" name="date" dbal="date"/>
    <type engine="sqlite" name="datetime" dbal="datetime"/>
    <type engine="sqlite" name="decimal" dbal="decimal"/>
    <type engine="sqlite" name="double" dbal="float"/>
    <type engine="sqlite" name="double precision" dbal="float"/>
    <type engine="sqlite" name="float" dbal="float"/>
    <type engine="sqlite" name="image" dbal="string"/>
    <type engine="sqlite" name="int" dbal="integer"/>
    <type engine="sqlite" name="integer" dbal="integer"/>
    <type engine="sqlite" name="longtext" dbal="text"/>
    <type engine="sqlite" name="longvarchar" dbal="string"/>
    <type engine="sqlite" name="mediumint" dbal="integer"/>
    <type engine="sqlite" name="mediumtext" dbal="text"/>
    <type engine="sqlite" name="ntext" dbal="string"/>
    <type engine="sqlite" name="numeric" dbal="decimal"/>
    <type engine="sqlite" name="nvarchar" dbal="string"/>
    <type engine="sqlite" name="real" dbal="float"/>
    <type engine="sqlite" name="serial" dbal="integer"/>
    <type engine="sqlite" name="smallint" dbal="smallint"/>
    <type engine="sqlite" name="text" dbal="text"/>
    <type engine="sqlite" name="time" dbal="time"/>
    <type engine="sqlite" name="timestamp" dbal="datetime"/>
    <type engine="sqlite" name="tinyint" dbal="boolean"/>
    <type engine="sqlite" name="tinytext" dbal="text"/>
    <type engine="sqlite" name="varchar" dbal="string"/>
    <type engine="sqlite" name="varchar2" dbal="string"/>
  </xsl:variable>

  <!-- Other frameworks: engine type to a generic type (size-specific rows come first), then the
       framework's data type of that generic type. -->
  <xsl:variable name="generic-types-tree">
    <type engine="mysql" name="tinyint" size="1" generic="boolean"/>
    <type engine="mysql" name="tinyint" generic="tinyint"/>
    <type engine="mysql" name="smallint" generic="smallint"/>
    <type engine="mysql" name="mediumint" generic="mediumint"/>
    <type engine="mysql" name="int" generic="integer"/>
    <type engine="mysql" name="integer" generic="integer"/>
    <type engine="mysql" name="bigint" generic="bigint"/>
    <type engine="mysql" name="decimal" generic="decimal"/>
    <type engine="mysql" name="numeric" generic="decimal"/>
    <type engine="mysql" name="float" generic="float"/>
    <type engine="mysql" name="double" generic="double"/>
    <type engine="mysql" name="real" generic="double"/>
    <type engine="mysql" name="bit" generic="bit"/>
    <type engine="mysql" name="bool" generic="boolean"/>
    <type engine="mysql" name="boolean" generic="boolean"/>
    <type engine="mysql" name="char" generic="char"/>
    <type engine="mysql" name="varchar" generic="varchar"/>
    <type engine="mysql" name="tinytext" generic="tinytext"/>
    <type engine="mysql" name="text" generic="text"/>
    <type engine="mysql" name="mediumtext" generic="mediumtext"/>
    <type engine="mysql" name="longtext" generic="longtext"/>
    <type engine="mysql" name="binary" generic="binary"/>
    <type engine="mysql" name="varbinary" generic="varbinary"/>
    <type engine="mysql" name="tinyblob" generic="blob"/>
    <type engine="mysql" name="blob" generic="blob"/>
    <type engine="mysql" name="mediumblob" generic="blob"/>
    <type engine="mysql" name="longblob" generic="longblob"/>
    <type engine="mysql" name="date" generic="date"/>
    <type engine="mysql" name="time" generic="time"/>
    <type engine="mysql" name="datetime" generic="datetime"/>
    <type engine="mysql" name="timestamp" generic="timestamp"/>
    <type engine="mysql" name="year" generic="year"/>
    <type engine="mysql" name="enum" generic="enum"/>
    <type engine="mysql" name="set" generic="set"/>
    <type engine="mysql" name="json" generic="json"/>
    <type engine="postgres" name="bool" generic="boolean"/>
    <type engine="postgres" name="boolean" generic="boolean"/>
    <type engine="postgres" name="int2" generic="smallint"/>
    <type engine="postgres" name="smallint" generic="smallint"/>
    <type engine="postgres" name="int4" generic="integer"/>
    <type engine="postgres" name="int" generic="integer"/>
    <type engine="postgres" name="integer" generic="integer"/>
    <type engine="postgres" name="serial" generic="integer"/>
    <type engine="postgres" name="serial4" generic="integer"/>
    <type engine="postgres" name="int8" generic="bigint"/>
    <type engine="postgres" name="bigint" generic="bigint"/>
    <type engine="postgres" name="serial8" generic="bigint"/>
    <type engine="postgres" name="bigserial" generic="bigint"/>
    <type engine="postgres" name="numeric" generic="decimal"/>
    <type engine="postgres" name="decimal" generic="decimal"/>
    <type engine="postgres" name="money" generic="money"/>
    <type engine="postgres" name="float4" generic="float"/>
    <type engine="postgres" name="real" generic="float"/>
    <type engine="postgres" name="float8" generic="double"/>
    <type engine="postgres" name="bpchar" generic="char"/>
    <type engine="postgres" name="char" generic="char"/>
    <type engine="postgres" name="varchar" generic="varchar"/>
    <type engine="postgres" name="text" generic="text"/>
    <type engine="postgres" name="bytea" generic="blob"/>
    <type engine="postgres" name="date" generic="date"/>
    <type engine="postgres" name="time" generic="time"/>
    <type engine="postgres" name="timetz" generic="timetz"/>
    <type engine="postgres" name="timestamp" generic="datetime"/>
    <type engine="postgres" name="timestamptz" generic="datetimetz"/>
    <type engine="postgres" name="interval" generic="interval"/>
    <type engine="postgres" name="uuid" generic="uuid"/>
    <type engine="postgres" name="json" generic="json"/>
    <type engine="postgres" name="jsonb" generic="jsonb"/>
    <type engine="postgres" name="inet" generic="inet"/>
    <type engine="sqlite" name="" generic="blob"/>
    <type engine="sqlite" name="integer" generic="integer"/>
    <type engine="sqlite" name="int" generic="integer"/>
    <type engine="sqlite" name="tinyint" generic="tinyint"/>
    <type engine="sqlite" name="smallint" generic="smallint"/>
    <type engine="sqlite" name="mediumint" generic="mediumint"/>
    <type engine="sqlite" name="bigint" generic="bigint"/>
    <type engine="sqlite" name="big int" generic="bigint"/>
    <type engine="sqlite" name="boolean" generic="boolean"/>
    <type engine="sqlite" name="bool" generic="boolean"/>
    <type engine="sqlite" name="real" generic="double"/>
    <type engine="sqlite" name="double" generic="double"/>
    <type engine="sqlite" name="double precision" generic="double"/>
    <type engine="sqlite" name="float" generic="double"/>
    <type engine="sqlite" name="numeric" generic="decimal"/>
    <type engine="sqlite" name="decimal" generic="decimal"/>
    <type engine="sqlite" name="char" generic="char"/>
    <type engine="sqlite" name="varchar" generic="varchar"/>
    <type engine="sqlite" name="nvarchar" generic="varchar"/>
    <type engine="sqlite" name="text" generic="text"/>
    <type engine="sqlite" name="clob" generic="text"/>
    <type engine="sqlite" name="blob" generic="blob"/>
    <type engine="sqlite" name="date" generic="date"/>
    <type engine="sqlite" name="datetime" generic="datetime"/>
    <type engine="sqlite" name="time" generic="time"/>
    <type engine="sqlite" name="timestamp" generic="timestamp"/>
    <type engine="sqlite" name="json" generic="json"/>
    <type engine="sqlite" name="uuid" generic="uuid"/>
  </xsl:variable>
  <xsl:variable name="orm-types-tree">
    <type orm="Doctrine" generic="boolean" name="boolean"/>
    <type orm="Doctrine" generic="bit" name="integer"/>
    <type orm="Doctrine" generic="tinyint" name="integer"/>
    <type orm="Doctrine" generic="smallint" name="integer"/>
    <type orm="Doctrine" generic="mediumint" name="integer"/>
    <type orm="Doctrine" generic="integer" name="integer"/>
    <type orm="Doctrine" generic="bigint" name="integer"/>
    <type orm="Doctrine" generic="decimal" name="decimal"/>
    <type orm="Doctrine" generic="money" name="decimal"/>
    <type orm="Doctrine" generic="float" name="float"/>
    <type orm="Doctrine" generic="double" name="float"/>
    <type orm="Doctrine" generic="char" name="string"/>
    <type orm="Doctrine" generic="varchar" name="string"/>
    <type orm="Doctrine" generic="tinytext" name="string"/>
    <type orm="Doctrine" generic="text" name="clob"/>
    <type orm="Doctrine" generic="mediumtext" name="clob"/>
    <type orm="Doctrine" generic="longtext" name="clob"/>
    <type orm="Doctrine" generic="binary" name="blob"/>
    <type orm="Doctrine" generic="varbinary" name="blob"/>
    <type orm="Doctrine" generic="blob" name="blob"/>
    <type orm="Doctrine" generic="longblob" name="blob"/>
    <type orm="Doctrine" generic="date" name="date"/>
    <type orm="Doctrine" generic="time" name="time"/>
    <type orm="Doctrine" generic="timetz" name="time"/>
    <type orm="Doctrine" generic="datetime" name="timestamp"/>
    <type orm="Doctrine" generic="datetimetz" name="timestamp"/>
    <type orm="Doctrine" generic="timestamp" name="timestamp"/>
    <type orm="Doctrine" generic="year" name="integer"/>
    <type orm="Doctrine" generic="interval" name="string"/>
    <type orm="Doctrine" generic="enum" name="enum"/>
    <type orm="Doctrine" generic="set" name="array"/>
    <type orm="Doctrine" generic="json" name="clob"/>
    <type orm="Doctrine" generic="jsonb" name="clob"/>
    <type orm="Doctrine" generic="uuid" name="string"/>
    <type orm="Doctrine" generic="inet" name="string"/>
    <type orm="Propel" generic="boolean" name="BOOLEAN"/>
    <type orm="Propel" generic="bit" name="INTEGER"/>
    <type orm="Propel" generic="tinyint" name="TINYINT"/>
    <type orm="Propel" generic="smallint" name="SMALLINT"/>
    <type orm="Propel" generic="mediumint" name="INTEGER"/>
    <type orm="Propel" generic="integer" name="INTEGER"/>
    <type orm="Propel" generic="bigint" name="BIGINT"/>
    <type orm="Propel" generic="decimal" name="DECIMAL"/>
    <type orm="Propel" generic="money" name="DECIMAL"/>
    <type orm="Propel" generic="float" name="FLOAT"/>
    <type orm="Propel" generic="double" name="DOUBLE"/>
    <type orm="Propel" generic="char" name="CHAR"/>
    <type orm="Propel" generic="varchar" name="VARCHAR"/>
    <type orm="Propel" generic="tinytext" name="VARCHAR"/>
    <type orm="Propel" generic="text" name="LONGVARCHAR"/>
    <type orm="Propel" generic="mediumtext" name="LONGVARCHAR"/>
    <type orm="Propel" generic="longtext" name="CLOB"/>
    <type orm="Propel" generic="binary" name="BINARY"/>
    <type orm="Propel" generic="varbinary" name="VARBINARY"/>
    <type orm="Propel" generic="blob" name="BLOB"/>
    <type orm="Propel" generic="longblob" name="BLOB"/>
    <type orm="Propel" generic="date" name="DATE"/>
    <type orm="Propel" generic="time" name="TIME"/>
    <type orm="Propel" generic="timetz" name="TIME"/>
    <type orm="Propel" generic="datetime" name="TIMESTAMP"/>
    <type orm="Propel" generic="datetimetz" name="TIMESTAMP"/>
    <type orm="Propel" generic="timestamp" name="TIMESTAMP"/>
    <type orm="Propel" generic="year" name="INTEGER"/>
    <type orm="Propel" generic="interval" name="VARCHAR"/>
    <type orm="Propel" generic="enum" name="ENUM"/>
    <type orm="Propel" generic="set" name="ARRAY"/>
    <type orm="Propel" generic="json" name="LONGVARCHAR"/>
    <type orm="Propel" generic="jsonb" name="LONGVARCHAR"/>
    <type orm="Propel" generic="uuid" name="VARCHAR"/>
    <type orm="Propel" generic="inet" name="VARCHAR"/>
    <type orm="CakePHP" generic="boolean" name="boolean"/>
    <type orm="CakePHP" generic="bit" name="integer"/>
    <type orm="CakePHP" generic="tinyint" name="tinyinteger"/>
    <type orm="CakePHP" generic="smallint" name="smallinteger"/>
    <type orm="CakePHP" generic="mediumint" name="integer"/>
    <type orm="CakePHP" generic="integer" name="integer"/>
    <type orm="CakePHP" generic="bigint" name="biginteger"/>
    <type orm="CakePHP" generic="decimal" name="decimal"/>
    <type orm="CakePHP" generic="money" name="decimal"/>
    <type orm="CakePHP" generic="float" name="float"/>
    <type orm="CakePHP" generic="double" name="float"/>
    <type orm="CakePHP" generic="char" name="char"/>
    <type orm="CakePHP" generic="varchar" name="string"/>
    <type orm="CakePHP" generic="tinytext" name="string"/>
    <type orm="CakePHP" generic="text" name="text"/>
    <type orm="CakePHP" generic="mediumtext" name="text"/>
    <type orm="CakePHP" generic="longtext" name="text"/>
    <type orm="CakePHP" generic="binary" name="binary"/>
    <type orm="CakePHP" generic="varbinary" name="binary"/>
    <type orm="CakePHP" generic="blob" name="binary"/>
    <type orm="CakePHP" generic="longblob" name="binary"/>
    <type orm="CakePHP" generic="date" name="date"/>
    <type orm="CakePHP" generic="time" name="time"/>
    <type orm="CakePHP" generic="timetz" name="time"/>
    <type orm="CakePHP" generic="datetime" name="datetime"/>
    <type orm="CakePHP" generic="datetimetz" name="timestamptimezone"/>
    <type orm="CakePHP" generic="timestamp" name="timestamp"/>
    <type orm="CakePHP" generic="year" name="integer"/>
    <type orm="CakePHP" generic="interval" name="string"/>
    <type orm="CakePHP" generic="enum" name="string"/>
    <type orm="CakePHP" generic="set" name="string"/>
    <type orm="CakePHP" generic="json" name="json"/>
    <type orm="CakePHP" generic="jsonb" name="json"/>
    <type orm="CakePHP" generic="uuid" name="uuid"/>
    <type orm="CakePHP" generic="inet" name="string"/>
    <type orm="MongoDbOdm" generic="boolean" name="boolean"/>
    <type orm="MongoDbOdm" generic="bit" name="int"/>
    <type orm="MongoDbOdm" generic="tinyint" name="int"/>
    <type orm="MongoDbOdm" generic="smallint" name="int"/>
    <type orm="MongoDbOdm" generic="mediumint" name="int"/>
    <type orm="MongoDbOdm" generic="integer" name="int"/>
    <type orm="MongoDbOdm" generic="bigint" name="int"/>
    <type orm="MongoDbOdm" generic="decimal" name="decimal128"/>
    <type orm="MongoDbOdm" generic="money" name="decimal128"/>
    <type orm="MongoDbOdm" generic="float" name="float"/>
    <type orm="MongoDbOdm" generic="double" name="float"/>
    <type orm="MongoDbOdm" generic="char" name="string"/>
    <type orm="MongoDbOdm" generic="varchar" name="string"/>
    <type orm="MongoDbOdm" generic="tinytext" name="string"/>
    <type orm="MongoDbOdm" generic="text" name="string"/>
    <type orm="MongoDbOdm" generic="mediumtext" name="string"/>
    <type orm="MongoDbOdm" generic="longtext" name="string"/>
    <type orm="MongoDbOdm" generic="binary" name="bin"/>
    <type orm="MongoDbOdm" generic="varbinary" name="bin"/>
    <type orm="MongoDbOdm" generic="blob" name="bin"/>
    <type orm="MongoDbOdm" generic="longblob" name="bin"/>
    <type orm="MongoDbOdm" generic="date" name="date"/>
    <type orm="MongoDbOdm" generic="time" name="string"/>
    <type orm="MongoDbOdm" generic="timetz" name="string"/>
    <type orm="MongoDbOdm" generic="datetime" name="date"/>
    <type orm="MongoDbOdm" generic="datetimetz" name="date"/>
    <type orm="MongoDbOdm" generic="timestamp" name="timestamp"/>
    <type orm="MongoDbOdm" generic="year" name="int"/>
    <type orm="MongoDbOdm" generic="interval" name="string"/>
    <type orm="MongoDbOdm" generic="enum" name="string"/>
    <type orm="MongoDbOdm" generic="set" name="collection"/>
    <type orm="MongoDbOdm" generic="json" name="hash"/>
    <type orm="MongoDbOdm" generic="jsonb" name="hash"/>
    <type orm="MongoDbOdm" generic="uuid" name="string"/>
    <type orm="MongoDbOdm" generic="inet" name="string"/>
    <type orm="Laravel" generic="boolean" name="boolean"/>
    <type orm="Laravel" generic="bit" name="integer"/>
    <type orm="Laravel" generic="tinyint" name="tinyInteger"/>
    <type orm="Laravel" generic="smallint" name="smallInteger"/>
    <type orm="Laravel" generic="mediumint" name="mediumInteger"/>
    <type orm="Laravel" generic="integer" name="integer"/>
    <type orm="Laravel" generic="bigint" name="bigInteger"/>
    <type orm="Laravel" generic="decimal" name="decimal"/>
    <type orm="Laravel" generic="money" name="decimal"/>
    <type orm="Laravel" generic="float" name="float"/>
    <type orm="Laravel" generic="double" name="double"/>
    <type orm="Laravel" generic="char" name="char"/>
    <type orm="Laravel" generic="varchar" name="string"/>
    <type orm="Laravel" generic="tinytext" name="tinyText"/>
    <type orm="Laravel" generic="text" name="text"/>
    <type orm="Laravel" generic="mediumtext" name="mediumText"/>
    <type orm="Laravel" generic="longtext" name="longText"/>
    <type orm="Laravel" generic="binary" name="binary"/>
    <type orm="Laravel" generic="varbinary" name="binary"/>
    <type orm="Laravel" generic="blob" name="binary"/>
    <type orm="Laravel" generic="longblob" name="binary"/>
    <type orm="Laravel" generic="date" name="date"/>
    <type orm="Laravel" generic="time" name="time"/>
    <type orm="Laravel" generic="timetz" name="timeTz"/>
    <type orm="Laravel" generic="datetime" name="dateTime"/>
    <type orm="Laravel" generic="datetimetz" name="dateTimeTz"/>
    <type orm="Laravel" generic="timestamp" name="timestamp"/>
    <type orm="Laravel" generic="year" name="year"/>
    <type orm="Laravel" generic="interval" name="string"/>
    <type orm="Laravel" generic="enum" name="enum"/>
    <type orm="Laravel" generic="set" name="set"/>
    <type orm="Laravel" generic="json" name="json"/>
    <type orm="Laravel" generic="jsonb" name="jsonb"/>
    <type orm="Laravel" generic="uuid" name="uuid"/>
    <type orm="Laravel" generic="inet" name="ipAddress"/>
  </xsl:variable>

  <xsl:variable name="doctrine2-types" select="exsl:node-set($doctrine2-types-tree)/type[@engine = $engine]"/>
  <xsl:variable name="generic-types" select="exsl:node-set($generic-types-tree)/type[@engine = $engine]"/>
  <xsl:variable name="orm-types" select="exsl:node-set($orm-types-tree)/type[@orm = $orm]"/>

  <!-- Objects by kind, scope (the table for columns and indexes) and name without letter case. -->
  <xsl:key name="names-nocase" match="table | table/column | table/index"
           use="concat(local-name(), '|', generate-id(parent::table), '|',
                       translate(translate(@name, '\', '_'), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'))"/>
  <xsl:key name="tables" match="table" use="@name"/>
  <xsl:key name="columns" match="table/column" use="concat(generate-id(..), '|', @name)"/>

  <!-- Tables whose names differ only in letter case: each keeps its name, the first of its kind
       in the main module, the second in a second module, and so on (entity names of one module
       are told apart without regard to case). A table's rank is the number of tables before it
       of its name without letter case: its place in its group of names-nocase, less one. -->
  <xsl:template name="table-rank">
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:for-each select="key('names-nocase', concat('table||', translate(translate(@name, '\', '_'), $upper, $lower)))">
      <xsl:if test="generate-id() = $id"><xsl:value-of select="position() - 1"/></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The modules of the tables of rank 1, 2 and so on, while there are any. -->
  <xsl:template name="later-modules">
    <xsl:param name="rank" select="1"/>
    <xsl:variable name="tables"
                  select="$catalog/table[generate-id() = generate-id(key('names-nocase',
                            concat('table||', translate(translate(@name, '\', '_'), $upper, $lower)))[$rank + 1])]"/>
    <xsl:if test="$tables">
      <module name="{$module-name}_{$rank + 1}" namespace="\{$module-name}_{$rank + 1}">
        <xsl:for-each select="$tables">
          <xsl:apply-templates select="." mode="entity"/>
          <xsl:apply-templates select="foreign-key" mode="association"/>
        </xsl:for-each>
      </module>
      <xsl:call-template name="later-modules">
        <xsl:with-param name="rank" select="$rank + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <xsl:variable name="project-name">
    <xsl:choose>
      <xsl:when test="string(/catalog-info/@name) != ''"><xsl:value-of select="/catalog-info/@name"/></xsl:when>
      <xsl:otherwise>Imported</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="module-name" select="translate($project-name, '\', '_')"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'unmapped-types'">
        <xsl:call-template name="unmapped-types"/>
      </xsl:when>
      <xsl:when test="$report = 'case-clashes'">
        <xsl:call-template name="case-clashes"/>
      </xsl:when>
      <xsl:when test="$report = 'repeated-keys'">
        <xsl:call-template name="repeated-keys"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="catalog-info"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="catalog-info">
    <xsl:variable name="name">
      <xsl:choose>
        <xsl:when test="string(@name) != ''"><xsl:value-of select="@name"/></xsl:when>
        <xsl:otherwise>Imported</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
      <module name="{$module-name}">
        <xsl:for-each select="table[generate-id() = generate-id(key('names-nocase',
                                concat('table||', translate(translate(@name, '\', '_'), $upper, $lower)))[1])]">
          <xsl:apply-templates select="." mode="entity"/>
          <xsl:apply-templates select="foreign-key" mode="association"/>
        </xsl:for-each>
      </module>
      <xsl:call-template name="later-modules"/>
    </maroka>
  </xsl:template>

  <xsl:template match="table" mode="entity">
    <entity>
      <xsl:attribute name="name"><xsl:call-template name="unique-name"/></xsl:attribute>
      <xsl:apply-templates select="column" mode="field"/>
      <xsl:apply-templates select="index" mode="index"/>
      <xsl:call-template name="database-attributes">
        <xsl:with-param name="name" select="'table-name'"/>
        <xsl:with-param name="value" select="@name"/>
      </xsl:call-template>
    </entity>
  </xsl:template>

  <xsl:template match="column" mode="field">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="table" select=".."/>
    <field>
      <xsl:attribute name="name"><xsl:call-template name="unique-name"/></xsl:attribute>
      <xsl:variable name="type" select="normalize-space(translate(@type, $upper, $lower))"/>
      <xsl:variable name="generic" select="string($generic-types[@name = $type][not(@size) or @size = string(current()/@size)]/@generic)"/>
      <xsl:variable name="mapped" select="string($doctrine2-types[$orm = 'Doctrine2'][@name = $type]/@dbal
                                                 | $orm-types[$orm != 'Doctrine2'][@generic = $generic]/@name)"/>
      <xsl:attribute name="type">
        <xsl:choose>
          <xsl:when test="$mapped != ''"><xsl:value-of select="$mapped"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="@type"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="not($doctrine2-types[$orm = 'Doctrine2'][@name = $type]/@sized = 'false')">
        <xsl:call-template name="number-attribute">
          <xsl:with-param name="name" select="'size'"/>
          <xsl:with-param name="value" select="@size"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="number-attribute">
        <xsl:with-param name="name" select="'scale'"/>
        <xsl:with-param name="value" select="@scale"/>
      </xsl:call-template>
      <xsl:if test="@default and not(starts-with(@default, 'nextval('))">
        <xsl:attribute name="default"><xsl:value-of select="@default"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="string(@enum-values) != ''">
        <xsl:attribute name="enum-values"><xsl:value-of select="@enum-values"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="@not-null = 'true'"><xsl:attribute name="required">true</xsl:attribute></xsl:if>
      <xsl:if test="@unique = 'true' or $table/index[@unique = 'true'][not(@partial = 'true')][count(index-column) = 1][index-column/@name = $name]">
        <xsl:attribute name="unique">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="@primary = 'true'"><xsl:attribute name="primary">true</xsl:attribute></xsl:if>
      <xsl:if test="@unsigned = 'true'"><xsl:attribute name="unsigned">true</xsl:attribute></xsl:if>
      <xsl:if test="@autoincrement = 'true' or starts-with(@default, 'nextval(')">
        <xsl:attribute name="auto-increment">true</xsl:attribute>
      </xsl:if>
      <orm-attributes>
        <attribute name="database">
          <attribute name="column-name"><xsl:value-of select="@name"/></attribute>
          <xsl:if test="string(@type) != ''">
            <attribute name="column-type"><xsl:value-of select="@type"/></attribute>
          </xsl:if>
        </attribute>
      </orm-attributes>
    </field>
  </xsl:template>

  <!-- An index keeps the keys that name a column of its table; one without any is left out. A unique
       index that lost a key is not unique over the columns it keeps. -->
  <xsl:template match="index" mode="index">
    <xsl:variable name="fields" select="index-column[key('columns', concat(generate-id(../..), '|', @name))]"/>
    <xsl:if test="$fields">
      <index>
        <xsl:attribute name="name"><xsl:call-template name="unique-name"/></xsl:attribute>
        <xsl:if test="@unique = 'true' and count($fields) = count(index-column)">
          <xsl:attribute name="unique">true</xsl:attribute>
        </xsl:if>
        <xsl:for-each select="$fields">
          <index-field>
            <xsl:attribute name="name">
              <xsl:for-each select="key('columns', concat(generate-id(../..), '|', @name))[1]">
                <xsl:call-template name="unique-name"/>
              </xsl:for-each>
            </xsl:attribute>
          </index-field>
        </xsl:for-each>
        <xsl:call-template name="database-attributes">
          <xsl:with-param name="name" select="'index-name'"/>
          <xsl:with-param name="value" select="@name"/>
        </xsl:call-template>
      </index>
    </xsl:if>
  </xsl:template>

  <!-- A foreign key: from the referencing table's entity to the referenced one, one field pair
       per column pair in key order. One-to-one when its columns are the table's primary key or
       a unique index (not a partial one, unique only among the rows its condition selects); the
       parent is required when every column is not null. -->
  <xsl:template match="foreign-key" mode="association">
    <xsl:variable name="repeats"><xsl:call-template name="repeated-key"/></xsl:variable>
    <xsl:if test="$repeats = ''">
      <xsl:apply-templates select="." mode="one-association"/>
    </xsl:if>
  </xsl:template>

  <!-- The position among its table's foreign keys of the first earlier key with the same set of
       columns to the same table, or nothing. The loader takes such keys for one association (the
       same entities and from-fields), so the document writes the first only; the warnings name the
       later ones. -->
  <xsl:template name="repeated-key">
    <xsl:variable name="pairs" select="foreign-key-column"/>
    <xsl:variable name="destination" select="string(@destination)"/>
    <xsl:variable name="schema" select="string(@destination-schema)"/>
    <xsl:variable name="earlier-tree">
      <xsl:if test="$pairs">
        <xsl:for-each select="preceding-sibling::foreign-key[string(@destination) = $destination]
                                [string(@destination-schema) = $schema][foreign-key-column]">
          <xsl:variable name="theirs" select="foreign-key-column"/>
          <xsl:if test="not($pairs[not(@from = $theirs/@from)]) and not($theirs[not(@from = $pairs/@from)])">
            <key position="{count(preceding-sibling::foreign-key) + 1}"/>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:value-of select="exsl:node-set($earlier-tree)/key[1]/@position"/>
  </xsl:template>

  <xsl:template match="foreign-key" mode="one-association">
    <xsl:variable name="table" select=".."/>
    <xsl:variable name="table-id" select="generate-id(..)"/>
    <xsl:variable name="pairs" select="foreign-key-column"/>
    <xsl:variable name="count" select="count($pairs)"/>
    <!-- A table of another schema or database is none of the catalogue's, whatever its name. -->
    <xsl:variable name="destination" select="key('tables', @destination)[1][not(current()/@destination-schema)]"/>
    <xsl:variable name="primary" select="$table/column[@primary = 'true']"/>
    <xsl:variable name="one-to-one"
                  select="$count > 0 and (
                            (count($primary) = $count and not($pairs[not(@from = $primary/@name)]))
                            or $table/index[@unique = 'true'][not(@partial = 'true')][count(index-column) = $count]
                                           [not(index-column[not(@name = $pairs/@from)])]
                            or ($count = 1 and key('columns', concat($table-id, '|', $pairs/@from))/@unique = 'true'))"/>
    <association>
      <xsl:attribute name="from">
        <xsl:for-each select="$table"><xsl:call-template name="unique-name"/></xsl:for-each>
      </xsl:attribute>
      <xsl:attribute name="to">
        <xsl:choose>
          <xsl:when test="$destination">
            <xsl:variable name="here"><xsl:for-each select="$table"><xsl:call-template name="table-rank"/></xsl:for-each></xsl:variable>
            <xsl:variable name="there">
              <xsl:for-each select="$destination"><xsl:call-template name="table-rank"/></xsl:for-each>
            </xsl:variable>
            <!-- In another module: the full name, "\t" in the main one, "\db_2\t" in the second. -->
            <xsl:if test="$here != $there">
              <xsl:text>\</xsl:text>
              <xsl:if test="$there != '0'"><xsl:value-of select="concat($module-name, '_', $there + 1, '\')"/></xsl:if>
            </xsl:if>
            <xsl:for-each select="$destination"><xsl:call-template name="unique-name"/></xsl:for-each>
          </xsl:when>
          <!-- Outside the catalogue: a placeholder of the schema's namespace, "\s2\item". -->
          <xsl:when test="string(@destination-schema) != ''">
            <xsl:value-of select="concat('\', translate(@destination-schema, '\', '_'), '\', translate(@destination, '\', '_'))"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="translate(@destination, '\', '_')"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="string(@name) != ''">
        <xsl:attribute name="caption"><xsl:value-of select="@name"/></xsl:attribute>
      </xsl:if>
      <xsl:attribute name="many-owner"><xsl:value-of select="not($one-to-one)"/></xsl:attribute>
      <xsl:attribute name="many-inverse">false</xsl:attribute>
      <xsl:if test="$count > 0 and not($pairs[not(key('columns', concat($table-id, '|', @from))/@not-null = 'true')])">
        <xsl:attribute name="parent-required">true</xsl:attribute>
      </xsl:if>
      <xsl:for-each select="$pairs">
        <association-field>
          <xsl:attribute name="from">
            <xsl:variable name="column" select="key('columns', concat($table-id, '|', @from))[1]"/>
            <xsl:choose>
              <xsl:when test="$column">
                <xsl:for-each select="$column"><xsl:call-template name="unique-name"/></xsl:for-each>
              </xsl:when>
              <xsl:otherwise><xsl:value-of select="translate(@from, '\', '_')"/></xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:if test="string(@to) != ''">
            <xsl:attribute name="to">
              <xsl:variable name="to" select="@to"/>
              <xsl:variable name="column" select="$destination/column[@name = $to][1]"/>
              <xsl:choose>
                <xsl:when test="$column">
                  <xsl:for-each select="$column"><xsl:call-template name="unique-name"/></xsl:for-each>
                </xsl:when>
                <xsl:otherwise><xsl:value-of select="translate(@to, '\', '_')"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </xsl:if>
        </association-field>
      </xsl:for-each>
      <orm-attributes>
        <attribute name="database">
          <xsl:if test="string(@name) != ''">
            <attribute name="foreign-key-name"><xsl:value-of select="@name"/></attribute>
          </xsl:if>
          <xsl:if test="string(@on-delete) != ''">
            <attribute name="on-delete"><xsl:value-of select="@on-delete"/></attribute>
          </xsl:if>
          <xsl:if test="string(@on-update) != ''">
            <attribute name="on-update"><xsl:value-of select="@on-update"/></attribute>
          </xsl:if>
        </attribute>
      </orm-attributes>
    </association>
  </xsl:template>

  <xsl:template name="database-attributes">
    <xsl:param name="name"/>
    <xsl:param name="value"/>
    <orm-attributes>
      <attribute name="database">
        <attribute name="{$name}"><xsl:value-of select="$value"/></attribute>
      </attribute>
    </orm-attributes>
  </xsl:template>

  <xsl:template name="number-attribute">
    <xsl:param name="name"/>
    <xsl:param name="value"/>
    <xsl:if test="string($value) != '' and number($value) = number($value) and number($value) &lt;= $largest-size">
      <xsl:attribute name="{$name}"><xsl:value-of select="$value"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- The context table's, column's or index's name: its own name ("\" read as "_"), or, for
       the later ones of a name that only letter case tells apart, that name with the first
       free numbered suffix that no name of its kind and scope has. -->
  <xsl:template name="unique-name">
    <xsl:variable name="base" select="translate(@name, '\', '_')"/>
    <xsl:variable name="scope" select="concat(local-name(), '|', generate-id(parent::table), '|')"/>
    <xsl:variable name="same" select="key('names-nocase', concat($scope, translate($base, $upper, $lower)))"/>
    <xsl:choose>
      <xsl:when test="count($same) = 1 or generate-id($same[1]) = generate-id() or self::table">
        <xsl:value-of select="$base"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="numbered-name">
          <xsl:with-param name="base" select="$base"/>
          <xsl:with-param name="scope" select="$scope"/>
          <xsl:with-param name="wanted" select="count($same) - 1 - count(following::*[count(. | $same) = count($same)])"/>
          <xsl:with-param name="number" select="2"/>
          <xsl:with-param name="found" select="0"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="numbered-name">
    <xsl:param name="base"/>
    <xsl:param name="scope"/>
    <xsl:param name="wanted"/>
    <xsl:param name="number"/>
    <xsl:param name="found"/>
    <xsl:variable name="candidate" select="concat($base, '_', $number)"/>
    <xsl:variable name="free" select="not(key('names-nocase', concat($scope, translate($candidate, $upper, $lower))))"/>
    <xsl:choose>
      <xsl:when test="$free and $found + 1 = $wanted"><xsl:value-of select="$candidate"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="numbered-name">
          <xsl:with-param name="base" select="$base"/>
          <xsl:with-param name="scope" select="$scope"/>
          <xsl:with-param name="wanted" select="$wanted"/>
          <xsl:with-param name="number" select="$number + 1"/>
          <xsl:with-param name="found" select="$found + number($free)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Report: a "repeated-keys" element whose text holds one line per foreign key left out for
       repeating an earlier one of its table (the same columns to the same table). -->
  <xsl:template name="repeated-keys">
    <repeated-keys>
      <xsl:attribute name="text">
        <xsl:for-each select="/catalog-info/table/foreign-key">
          <xsl:variable name="repeats"><xsl:call-template name="repeated-key"/></xsl:variable>
          <xsl:if test="$repeats != ''">
            <xsl:variable name="first" select="../foreign-key[position() = number($repeats)]"/>
            <xsl:variable name="columns">
              <xsl:for-each select="foreign-key-column">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <xsl:value-of select="@from"/>
              </xsl:for-each>
            </xsl:variable>
            <xsl:variable name="target">
              <xsl:if test="string(@destination-schema) != ''"><xsl:value-of select="concat(@destination-schema, '.')"/></xsl:if>
              <xsl:value-of select="@destination"/>
            </xsl:variable>
            <xsl:value-of select="concat('The foreign key ', substring(concat('[', @name, '] '), 1, (string-length(@name) + 3) * (string(@name) != '')),
                                         'of table [', ../@name, '] on (', $columns, ') to [', $target, '] repeats ',
                                         substring(concat('[', $first/@name, ']'), 1, (string-length($first/@name) + 2) * (string($first/@name) != '')),
                                         substring('an earlier one', 1, 14 * (string($first/@name) = '')),
                                         '; the two are drawn as one association',
                                         substring(concat(', captioned [', $first/@name, ']'), 1, (string-length($first/@name) + 14) * (string($first/@name) != '')),
                                         '&#10;')"/>
          </xsl:if>
        </xsl:for-each>
      </xsl:attribute>
    </repeated-keys>
  </xsl:template>

  <!-- Report: the groups of names that only letter case tells apart, tables first, then the
       columns and indexes of each table, as "[Abc], [abc] and [ABC]" lines of a "clash" element
       each; a table's later names went to modules of their own, a column's or index's got the
       numbered names given after them. -->
  <xsl:template name="case-clashes">
    <xsl:variable name="clashes-tree">
      <xsl:call-template name="case-clash-list"/>
    </xsl:variable>
    <xsl:variable name="clashes" select="exsl:node-set($clashes-tree)/case-clashes/clash"/>
    <case-clashes>
      <!-- The warning lines, one per group. -->
      <xsl:attribute name="text">
        <xsl:for-each select="$clashes">
          <xsl:if test="position() &gt; 1"><xsl:text>&#10;</xsl:text></xsl:if>
          <!-- A "\" in a name is read as "_": a group may also differ in that. -->
          <xsl:variable name="differ">
            <xsl:text> differ only in letter case</xsl:text>
            <xsl:if test="@backslash = 'true'"> and in "\", which is read as "_"</xsl:if>
          </xsl:variable>
          <xsl:choose>
            <xsl:when test="@kind = 'table'">
              <xsl:value-of select="concat('The tables ', @names, $differ, '; each keeps its name, ',
                                           'the later ones in modules of their own')"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="concat('The ', substring('columns', 1, 7 * (@kind = 'column')),
                                           substring('indexes', 1, 7 * (@kind = 'index')), ' ', @names, ' of table [',
                                           @table, ']', $differ, '; the later ones are named ', @renamed)"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </xsl:attribute>
      <xsl:copy-of select="$clashes"/>
    </case-clashes>
  </xsl:template>

  <xsl:template name="case-clash-list">
    <case-clashes>
      <xsl:for-each select="/catalog-info/table | /catalog-info/table/column | /catalog-info/table/index">
        <xsl:variable name="scope" select="concat(local-name(), '|', generate-id(parent::table), '|')"/>
        <xsl:variable name="same"
                      select="key('names-nocase', concat($scope, translate(translate(@name, '\', '_'), $upper, $lower)))"/>
        <xsl:if test="count($same) &gt; 1 and generate-id($same[1]) = generate-id()">
          <clash kind="{local-name()}" table="{../self::table/@name}">
            <xsl:if test="$same[contains(@name, '\')]">
              <xsl:attribute name="backslash">true</xsl:attribute>
            </xsl:if>
            <xsl:attribute name="names">
              <xsl:for-each select="$same">
                <xsl:if test="position() &gt; 1">
                  <xsl:choose>
                    <xsl:when test="position() = last()"> and </xsl:when>
                    <xsl:otherwise>, </xsl:otherwise>
                  </xsl:choose>
                </xsl:if>
                <xsl:value-of select="concat('[', @name, ']')"/>
              </xsl:for-each>
            </xsl:attribute>
            <xsl:if test="not(self::table)">
              <xsl:attribute name="renamed">
                <xsl:for-each select="$same[position() &gt; 1]">
                  <xsl:if test="position() &gt; 1">, </xsl:if>
                  <xsl:text>[</xsl:text><xsl:call-template name="unique-name"/><xsl:text>]</xsl:text>
                </xsl:for-each>
              </xsl:attribute>
            </xsl:if>
          </clash>
        </xsl:if>
      </xsl:for-each>
    </case-clashes>
  </xsl:template>

  <!-- Report: each engine type without a data type of the ORM once, in document order; a column
       without a type is "(none)". The columns are sorted by type (then by place), so each type's
       first column is the one whose sorted neighbour before it has another type: a key of the
       types would hand over all columns of a type for every column. -->
  <xsl:template name="unmapped-types">
    <xsl:variable name="columns-tree">
      <xsl:for-each select="/catalog-info/table/column">
        <column type-key="{normalize-space(translate(@type, $upper, $lower))}" place="{position()}">
          <xsl:copy-of select="@type | @size"/>
        </column>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="sorted-tree">
      <xsl:for-each select="exsl:node-set($columns-tree)/column">
        <xsl:sort select="@type-key"/>
        <xsl:sort select="@place" data-type="number"/>
        <xsl:copy-of select="."/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="list">
      <xsl:for-each select="exsl:node-set($sorted-tree)/column[not(@type-key = preceding-sibling::column[1]/@type-key)]">
        <xsl:sort select="@place" data-type="number"/>
        <xsl:variable name="type" select="string(@type-key)"/>
        <xsl:variable name="generic" select="string($generic-types[@name = $type][not(@size) or @size = string(current()/@size)]/@generic)"/>
        <xsl:variable name="mapped" select="string($doctrine2-types[$orm = 'Doctrine2'][@name = $type]/@dbal
                                                   | $orm-types[$orm != 'Doctrine2'][@generic = $generic]/@name)"/>
        <xsl:if test="$mapped = ''">
          <xsl:choose>
            <xsl:when test="normalize-space(@type) = ''">, (none)</xsl:when>
            <xsl:otherwise><xsl:value-of select="concat(', ', @type)"/></xsl:otherwise>
          </xsl:choose>
        </xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <unmapped-types orm="{$orm}" engine="{$engine}" list="{substring-after($list, ', ')}"/>
  </xsl:template>
</xsl:stylesheet>
