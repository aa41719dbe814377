<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: the merged "doctrine2-classes" pieces of every mapping form to a Maroka project.

     Parameters: orm, mvc, name and version of the root; report, when it is "problems", gives instead a
     "problems" document whose "error" elements stop the import and whose "warning" elements are told.

     One module per PHP namespace. Entities and embeddables become entities; mapped superclasses lend
     their fields and to-one associations to each entity that extends them. Owning to-one associations
     become associations with one field per join column; owning many-to-many associations become
     many-to-many relations over their join table, written as an entity when no class maps that table.
     Names Doctrine derives are derived as its default naming strategy does. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:import href="../Common/text.xslt"/>
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="'Doctrine2'"/>
  <xsl:param name="mvc" select="'Without MVC'"/>
  <xsl:param name="name" select="'Imported'"/>
  <xsl:param name="version" select="'1.1.3.1584'"/>
  <xsl:param name="report" select="''"/>

  <xsl:include href="../Common/mappedClasses.xslt"/>

  <!-- The expanded classes by table. What associations and embedded objects may name (key
       "expanded" of the target is an entity, of the embedded class an embeddable): the rest is
       left out with a warning. -->
  <xsl:key name="expanded-table" match="/class" use="@table"/>
  <!-- A class's fields by name and by column, and its associations by name (the class's id, "|" and
       the name): an index looks its entries up here, not among all the class's members, which may
       be thousands of indexes. -->
  <xsl:key name="class-field" match="/class/field" use="concat(generate-id(..), '|', @name)"/>
  <xsl:key name="class-column" match="/class/field" use="concat(generate-id(..), '|', @column, substring(@name, 1, 1000 * not(@column)))"/>
  <xsl:key name="class-association" match="/class/association" use="concat(generate-id(..), '|', @name)"/>
  <!-- The classes below the root of a hierarchy, by the root. -->
  <xsl:key name="expanded-member" match="/class[@root-entity]" use="@root-entity"/>
  <!-- A class below the root of a single-table hierarchy has the root's table whatever its own
       mapping names, as the metadata factory sets it: its own name claims no table (the predicate
       [not(@root-entity and key('expanded', @root-entity)/@inheritance-type = 'SINGLE_TABLE')]). -->

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <!-- Root ........................................................................................ -->

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'problems'">
        <problems>
          <xsl:call-template name="refused-mappings">
            <xsl:with-param name="label" select="'Doctrine2'"/>
          </xsl:call-template>
          <xsl:apply-templates select="$classes" mode="problems"/>
          <xsl:call-template name="mapping-warnings"/>
        </problems>
      </xsl:when>
      <xsl:otherwise>
        <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
          <xsl:call-template name="modules"/>
        </maroka>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="module">
    <xsl:param name="namespace"/>
    <xsl:variable name="members" select="key('expanded-namespace', $namespace)"/>
    <xsl:variable name="module-name">
      <xsl:call-template name="module-name">
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:call-template>
    </xsl:variable>
    <module name="{$module-name}" namespace="\{$namespace}" description="">
      <xsl:apply-templates select="$members" mode="entity"/>
      <xsl:apply-templates select="$members/association[key('expanded', @target)/@kind = 'entity']" mode="join-entity"/>
      <xsl:apply-templates select="$members/association[key('expanded', @target)/@kind = 'entity']" mode="relation"/>
      <xsl:apply-templates select="$members/embedded[key('expanded', @class)/@kind = 'embeddable']" mode="relation"/>
    </module>
  </xsl:template>

  <!-- Entities ..................................................................................... -->

  <xsl:template match="class" mode="entity">
    <xsl:variable name="class" select="."/>
    <entity name="{@short-name}" description="">
      <xsl:apply-templates select="field" mode="field"/>
      <xsl:for-each select="association[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by))][key('expanded', @target)/@kind = 'entity']">
        <xsl:variable name="association" select="."/>
        <xsl:call-template name="join-columns">
          <xsl:with-param name="association" select="."/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="added-referenced-columns"/>
      <xsl:if test="not(@parent-entity) and @inheritance-type">
        <xsl:variable name="column" select="discriminator-column"/>
        <xsl:variable name="discriminator">
          <xsl:call-template name="discriminator-name"/>
        </xsl:variable>
        <xsl:if test="not(field[@column = $discriminator])">
          <field name="{$discriminator}" description="" type="{concat($column/@type, substring('string', 1, 6 * not($column/@type)))}"
                 size="{concat($column/@length, substring('255', 1, 3 * not($column/@length)))}" required="true"/>
        </xsl:if>
      </xsl:if>
      <!-- A class below the root of a single-table hierarchy has no indexes: the schema tool reads
           only the root's. -->
      <xsl:if test="index[not(../@root-entity and key('expanded', ../@root-entity)/@inheritance-type = 'SINGLE_TABLE')]">
        <xsl:variable name="drawn">
          <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="underscored">
          <xsl:call-template name="underscore-columns">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="drawn" select="$drawn"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:for-each select="index">
          <xsl:variable name="place"><xsl:call-template name="single-table-index-place"/></xsl:variable>
          <xsl:if test="$place = ''">
            <xsl:apply-templates select="." mode="index">
              <xsl:with-param name="class" select="$class"/>
              <xsl:with-param name="drawn" select="string($drawn)"/>
              <xsl:with-param name="underscored" select="string($underscored)"/>
              <xsl:with-param name="number" select="position()"/>
            </xsl:apply-templates>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
      <!-- The root's indexes on columns this class below it maps, all of them: the hierarchy's
           table has them. -->
      <xsl:if test="@root-entity and key('expanded', @root-entity)/@inheritance-type = 'SINGLE_TABLE'">
        <xsl:variable name="drawn">
          <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:variable>
        <xsl:for-each select="key('expanded', @root-entity)/index">
          <xsl:variable name="place"><xsl:call-template name="single-table-index-place"/></xsl:variable>
          <xsl:if test="$place = $class/@name">
            <xsl:apply-templates select="." mode="index">
              <xsl:with-param name="class" select="$class"/>
              <xsl:with-param name="drawn" select="string($drawn)"/>
              <xsl:with-param name="named-by" select="key('expanded', $class/@root-entity)"/>
              <xsl:with-param name="number" select="count(preceding-sibling::index) + 1"/>
            </xsl:apply-templates>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
      <xsl:if test="key('expanded-child', @name)">
        <xsl:variable name="root" select="key('expanded', concat(@root-entity, substring(@name, 1, string-length(@name) * not(@root-entity))))"/>
        <inheritance-parent type="{$root/@inheritance-type}" description="">
          <!-- The discriminator is the root's: naming it on a class between would give that class a
               field of its own. -->
          <xsl:if test="not(@parent-entity)">
            <xsl:attribute name="discriminator-field">
              <xsl:for-each select="$root"><xsl:call-template name="discriminator-name"/></xsl:for-each>
            </xsl:attribute>
          </xsl:if>
          <xsl:variable name="value">
            <xsl:call-template name="discriminator-value">
              <xsl:with-param name="root" select="$root"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="string($value) != ''">
            <xsl:attribute name="discriminator-value-base"><xsl:value-of select="$value"/></xsl:attribute>
          </xsl:if>
        </inheritance-parent>
      </xsl:if>
      <xsl:if test="@parent-entity">
        <inheritance-child derived-from="\{@parent-entity}" caption="" description="">
          <xsl:variable name="value">
            <xsl:call-template name="discriminator-value">
              <xsl:with-param name="root" select="key('expanded', @root-entity)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="string($value) != ''">
            <xsl:attribute name="discriminator-value"><xsl:value-of select="$value"/></xsl:attribute>
          </xsl:if>
        </inheritance-child>
      </xsl:if>
      <xsl:variable name="own-table" select="@table[not(../@root-entity and key('expanded', ../@root-entity)/@inheritance-type = 'SINGLE_TABLE')]"/>
      <xsl:if test="($own-table and $own-table != @short-name) or @repository-class">
        <orm-attributes>
          <xsl:if test="$own-table and $own-table != @short-name">
            <attribute name="table"><xsl:value-of select="@table"/></attribute>
          </xsl:if>
          <xsl:if test="@repository-class">
            <attribute name="repository-class"><xsl:value-of select="@repository-class"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </entity>
  </xsl:template>

  <xsl:template name="discriminator-name">
    <xsl:value-of select="concat(discriminator-column/@name, substring('dtype', 1, 5 * not(discriminator-column/@name)))"/>
  </xsl:template>

  <!-- The value of the current class in its root's map; a root without a map gets Doctrine's
       default map (each class's short name in lower case), a class left out of a given map (an
       abstract one) has no value. -->
  <xsl:template name="discriminator-value">
    <xsl:param name="root"/>
    <xsl:variable name="mapped" select="$root/discriminator-map[@class = current()/@name]"/>
    <xsl:choose>
      <xsl:when test="$mapped"><xsl:value-of select="$mapped[1]/@value"/></xsl:when>
      <xsl:when test="not($root/discriminator-map)"><xsl:value-of select="translate(@short-name, $upper, $lower)"/></xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="field" mode="field">
    <field name="{@name}" description="" type="{concat(@type, substring('string', 1, 6 * not(@type)))}">
      <!-- A size that names no number (a class constant, say) is left out with a warning (problems). -->
      <xsl:variable name="size" select="@precision[../@type = 'decimal'] | @length[not(../@type = 'decimal' and ../@precision)]"/>
      <xsl:if test="$size and (starts-with(translate($size, '0123456789', '0000000000'), '0')
                               or starts-with(translate($size, '0123456789', '0000000000'), '-0'))
                    and not($size/../@length-unread[name($size) = 'length'] or $size/../@precision-unread[name($size) = 'precision'])">
        <xsl:attribute name="size"><xsl:value-of select="$size"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="@scale">
        <xsl:attribute name="scale"><xsl:value-of select="@scale"/></xsl:attribute>
      </xsl:if>
      <!-- A default not read (an attribute's -self::X whose constant no class declares) is left out. -->
      <xsl:if test="@default and not(@default-unread)">
        <!-- A boolean written as PHP or YAML true/false is the value Doctrine stores: 1 or 0. -->
        <xsl:variable name="default" select="translate(@default, $upper, $lower)"/>
        <xsl:attribute name="default">
          <xsl:choose>
            <xsl:when test="@type = 'boolean' and $default = 'true'">1</xsl:when>
            <xsl:when test="@type = 'boolean' and $default = 'false'">0</xsl:when>
            <xsl:otherwise><xsl:value-of select="@default"/></xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </xsl:if>
      <!-- A version field without a default starts as Doctrine's setVersionMapping makes it. -->
      <xsl:if test="@version = 'true' and not(@default)">
        <xsl:choose>
          <xsl:when test="@type = 'integer' or @type = 'bigint' or @type = 'smallint'">
            <xsl:attribute name="default">1</xsl:attribute>
          </xsl:when>
          <xsl:when test="@type = 'datetime'">
            <xsl:attribute name="default">CURRENT_TIMESTAMP</xsl:attribute>
          </xsl:when>
        </xsl:choose>
      </xsl:if>
      <xsl:if test="@nullable != 'true' or not(@nullable) or @id = 'true'">
        <xsl:attribute name="required">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="@unique = 'true'">
        <xsl:attribute name="unique">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="@id = 'true'">
        <xsl:attribute name="primary">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="@unsigned = 'true'">
        <xsl:attribute name="unsigned">true</xsl:attribute>
      </xsl:if>
      <xsl:variable name="generated" select="concat(@generated, substring(../@id-generator, 1, 20 * (@id = 'true' and not(@generated))))"/>
      <xsl:if test="$generated = 'AUTO' or $generated = 'IDENTITY' or $generated = 'SEQUENCE'">
        <xsl:attribute name="auto-increment">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="(@column and @column != @name) or @enum-type">
        <orm-attributes>
          <xsl:if test="@column and @column != @name">
            <attribute name="column"><xsl:value-of select="@column"/></attribute>
          </xsl:if>
          <xsl:if test="@enum-type">
            <attribute name="enum-type"><xsl:value-of select="@enum-type"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- Join columns: given ones, else Doctrine's one default "<field>_id" referencing "id". A
       given column without name is "<prefix>_id" on a to-one association (the naming strategy's
       joinColumnName), "<prefix>_<referenced>" in a join table (its joinKeyColumnName). -->
  <xsl:template name="join-column-list">
    <xsl:param name="columns"/>
    <xsl:param name="prefix"/>
    <xsl:param name="to-one" select="false()"/>
    <xsl:param name="default" select="'id'"/>
    <xsl:choose>
      <xsl:when test="$columns">
        <xsl:for-each select="$columns">
          <xsl:variable name="referenced" select="concat(@referenced-column-name, substring('id', 1, 2 * not(@referenced-column-name)))"/>
          <xsl:variable name="suffix" select="concat(substring('id', 1, 2 * $to-one), substring($referenced, 1, 1000 * not($to-one)))"/>
          <column name="{concat(@name, substring(concat($prefix, '_', $suffix), 1, 1000 * not(@name)))}"
                  referenced="{$referenced}" nullable="{concat(@nullable, substring('true', 1, 4 * not(@nullable)))}">
            <xsl:copy-of select="@unique | @on-delete | @column-definition"/>
          </column>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <column name="{$prefix}_{$default}" referenced="id" nullable="true"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="owner-join-columns">
    <xsl:param name="association"/>
    <xsl:call-template name="join-column-list">
      <xsl:with-param name="columns" select="$association/join-column"/>
      <xsl:with-param name="prefix" select="$association/@name"/>
      <xsl:with-param name="to-one" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The field of a class (or of its mapped parents) that a column names, as a copy; a column
       quoted in backticks ("`id`") is the column of that name, as Doctrine reads it. -->
  <xsl:template name="column-field">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:variable name="field" select="$found/field[translate(concat(@column, substring(@name, 1, 1000 * not(@column))), '`', '') = translate($column, '`', '')]"/>
      <xsl:choose>
        <xsl:when test="$field">
          <xsl:copy-of select="$field[1]"/>
        </xsl:when>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="column-field">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="column" select="$column"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Whether a class and its parent entities draw no column COLUMN and no field of that name: a
       join column that refers to it refers to a column its target lacks. -->
  <xsl:template name="lacks-column">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:variable name="drawn">
        <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$found"/></xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="not($found) or contains($drawn, concat('|', $column, '|')) or $found/field[@name = $column]"/>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="lacks-column">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="column" select="$column"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>true</xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The field named COLUMN of a class that draws no column COLUMN (nor its parent entities), as a
       copy: Doctrine's schema tool takes a join column's referencedColumnName for a field's name where
       no column has that name, and refers to a column the table lacks. -->
  <xsl:template name="named-field">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:variable name="drawn">
        <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$found"/></xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="not($found) or contains($drawn, concat('|', $column, '|'))"/>
        <xsl:when test="$found/field[@name = $column]">
          <xsl:copy-of select="$found/field[@name = $column][1]"/>
        </xsl:when>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="named-field">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="column" select="$column"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The one key field of a class or of its root, as a copy; nothing for a composite key or none. -->
  <xsl:template name="key-field">
    <xsl:param name="class"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:choose>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="key-field">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="count($found/field[@id = 'true']) = 1 and not($found/association[@id = 'true'])">
          <xsl:copy-of select="$found/field[@id = 'true']"/>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The field a join column refers to, as a copy: the target's field of that column; else its field
       of that name, marked "by-name" (Doctrine types the join column as that field); where the target
       lacks the column, the column as the target's one key field types it (integer without one). -->
  <xsl:template name="referenced-field">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:variable name="tree">
      <xsl:call-template name="column-field">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="column" select="$column"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="lacks">
      <xsl:if test="not(exsl:node-set($tree)/field)">
        <xsl:call-template name="lacks-column">
          <xsl:with-param name="class" select="$class"/>
          <xsl:with-param name="column" select="$column"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$lacks = 'true'">
        <xsl:variable name="key-tree">
          <xsl:call-template name="key-field"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="key" select="exsl:node-set($key-tree)/field"/>
        <field name="{$column}" column="{$column}" type="{concat($key/@type, substring('integer', 1, 7 * not($key/@type)))}" added="true">
          <xsl:copy-of select="$key/@length | $key/@unsigned"/>
        </field>
      </xsl:when>
      <xsl:when test="exsl:node-set($tree)/field">
        <xsl:copy-of select="exsl:node-set($tree)/field"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="named-tree">
          <xsl:call-template name="named-field">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="column" select="$column"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:for-each select="exsl:node-set($named-tree)/field">
          <xsl:copy>
            <xsl:copy-of select="@*"/>
            <xsl:attribute name="by-name">true</xsl:attribute>
          </xsl:copy>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The owning associations by their targets. -->
  <xsl:key name="owning-target" match="/class/association[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by))
                                                           or (@kind = 'ManyToMany' and not(@mapped-by))]" use="@target"/>

  <!-- The columns the join columns of the current owning association refer to: "reference"
       elements with the class, the column and the join column; a join table's owner columns refer
       to the owner. -->
  <xsl:template name="references">
    <xsl:variable name="association" select="."/>
    <xsl:choose>
      <xsl:when test="@kind = 'ManyToMany'">
        <xsl:variable name="table-tree">
          <xsl:call-template name="join-table">
            <xsl:with-param name="association" select="."/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:for-each select="exsl:node-set($table-tree)/join-table/*/column">
          <reference class="{concat(substring($association/../@name, 1, 1000 * boolean(parent::owner)), substring($association/@target, 1, 1000 * boolean(parent::inverse)))}"
                     column="{@referenced}" join-column="{@name}"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="columns-tree">
          <xsl:call-template name="owner-join-columns">
            <xsl:with-param name="association" select="."/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:for-each select="exsl:node-set($columns-tree)/column">
          <reference class="{$association/@target}" column="{@referenced}" join-column="{@name}"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The columns that the join columns of owning associations to the current class (a join table's
       owner columns: of it) refer to and the class lacks, each once: drawn as fields of the class,
       neither key nor required, typed as its key (Doctrine's schema tool refuses such a mapping; the
       problems tell each association). -->
  <xsl:template name="added-referenced-columns">
    <xsl:variable name="class" select="."/>
    <xsl:variable name="added-tree">
      <xsl:for-each select="(key('owning-target', @name) | association[@kind = 'ManyToMany' and not(@mapped-by)])
                            [key('expanded', ../@name)/@kind = 'entity' and key('expanded', @target)/@kind = 'entity']">
        <xsl:variable name="references-tree">
          <xsl:call-template name="references"/>
        </xsl:variable>
        <xsl:for-each select="exsl:node-set($references-tree)/reference[@class = $class/@name]">
          <xsl:variable name="column" select="string(@column)"/>
          <xsl:for-each select="$class">
            <xsl:variable name="field-tree">
              <xsl:call-template name="referenced-field">
                <xsl:with-param name="class" select="string(@name)"/>
                <xsl:with-param name="column" select="$column"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:copy-of select="exsl:node-set($field-tree)/field[@added]"/>
          </xsl:for-each>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:variable>
    <xsl:for-each select="exsl:node-set($added-tree)/field[not(@name = preceding-sibling::field/@name)]">
      <field name="{@name}" description="" type="{@type}">
        <xsl:if test="@length and @type != 'decimal'">
          <xsl:attribute name="size"><xsl:value-of select="@length"/></xsl:attribute>
        </xsl:if>
        <xsl:if test="@unsigned = 'true'">
          <xsl:attribute name="unsigned">true</xsl:attribute>
        </xsl:if>
      </field>
    </xsl:for-each>
  </xsl:template>

  <!-- The fields of the join columns of an owning to-one association. -->
  <xsl:template name="join-columns">
    <xsl:param name="association"/>
    <xsl:variable name="class" select="$association/.."/>
    <xsl:variable name="columns-tree">
      <xsl:call-template name="owner-join-columns">
        <xsl:with-param name="association" select="$association"/>
      </xsl:call-template>
    </xsl:variable>
    <!-- Doctrine makes the join column of a one-to-one unique when it is the only one, the association
         is no identifier and the class is not in a single-table hierarchy. -->
    <xsl:variable name="single-table">
      <xsl:for-each select="$class">
        <xsl:if test="(self::*[not(@root-entity)]/@inheritance-type | key('expanded', @root-entity)/@inheritance-type) = 'SINGLE_TABLE'">true</xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="one-column" select="count(exsl:node-set($columns-tree)/column) = 1"/>
    <xsl:for-each select="exsl:node-set($columns-tree)/column">
      <xsl:variable name="column" select="@name"/>
      <xsl:variable name="referenced-tree">
        <xsl:call-template name="referenced-field">
          <xsl:with-param name="class" select="string($association/@target)"/>
          <xsl:with-param name="column" select="string(@referenced)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="referenced" select="exsl:node-set($referenced-tree)/field"/>
      <xsl:if test="not($class/field[concat(@column, substring(@name, 1, 1000 * not(@column))) = $column])">
        <field name="{$column}" description="" type="{concat($referenced/@type, substring('integer', 1, 7 * not($referenced/@type)))}">
          <xsl:if test="$referenced/@length and $referenced/@type != 'decimal'">
            <xsl:attribute name="size"><xsl:value-of select="$referenced/@length"/></xsl:attribute>
          </xsl:if>
          <xsl:if test="@nullable = 'false' or $association/@id = 'true'">
            <xsl:attribute name="required">true</xsl:attribute>
          </xsl:if>
          <xsl:if test="(@unique = 'true' or ($association/@kind = 'OneToOne' and string($single-table) != 'true' and $one-column))
                        and not($association/@id = 'true')">
            <xsl:attribute name="unique">true</xsl:attribute>
          </xsl:if>
          <xsl:if test="$association/@id = 'true'">
            <xsl:attribute name="primary">true</xsl:attribute>
          </xsl:if>
          <xsl:if test="$referenced/@unsigned = 'true'">
            <xsl:attribute name="unsigned">true</xsl:attribute>
          </xsl:if>
        </field>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The field of the current class that a column names: a mapped field or a join column. -->
  <xsl:template name="column-to-field-name">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:variable name="key" select="concat(generate-id($class), '|', $column)"/>
    <xsl:for-each select="$class">
      <xsl:variable name="field" select="key('class-column', $key)"/>
      <xsl:choose>
        <xsl:when test="$field"><xsl:value-of select="$field[1]/@name"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$column"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- A name in Doctrine's underscore naming ("entityId" to "entity_id"): an upper-case letter after
       a lower-case letter (or a digit, where DIGITS is true) begins a word. -->
  <xsl:template name="underscore">
    <xsl:param name="name"/>
    <xsl:param name="digits" select="false()"/>
    <xsl:call-template name="underscore-words">
      <xsl:with-param name="text" select="$name"/>
      <xsl:with-param name="after" select="concat($lower, substring('0123456789', 1, 10 * $digits))"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The fields whose column is their name (the mapping names none, or that one), by their names'
       underscore forms (both of Symfony's underscore strategies): "|form=field|" each. An index
       column that names no column of the class but one of these forms is that field's column.
       Empty when every index column is drawn. -->
  <xsl:template name="underscore-columns">
    <xsl:param name="class"/>
    <xsl:param name="drawn"/>
    <xsl:if test="$class/index/column[not(contains($drawn, concat('|', @name, '|')))]">
      <xsl:text>|</xsl:text>
      <xsl:for-each select="$class/field[not(@column) or @column = @name]">
        <xsl:variable name="plain">
          <xsl:call-template name="underscore"><xsl:with-param name="name" select="string(@name)"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="numbered">
          <xsl:call-template name="underscore">
            <xsl:with-param name="name" select="string(@name)"/>
            <xsl:with-param name="digits" select="true()"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:value-of select="concat($plain, '=', @name, '|')"/>
        <xsl:if test="$numbered != $plain"><xsl:value-of select="concat($numbered, '=', @name, '|')"/></xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- An index of the class, with the class's drawn columns and their underscore forms
       (drawn-columns, underscore-columns), computed once for all its indexes. -->
  <!-- Where each index of a single-table hierarchy's root stands, worked out once per index: a
       "place" element whose class is "" where the root draws it, as any index (also where a column
       of it no class of the hierarchy maps: it is told and left out of the index); the name of the
       first class below the root (the expanded order) that maps every column of it some class of
       the hierarchy maps, which draws it (a field it names is the root's or none, as the schema
       tool looks fields up on the root alone); "-" where no one class maps them all: it is left out,
       told with a "column" element for each column and a "by" element for each class that maps it.
       Each "unmapped" element is a column (or field) no class of the hierarchy maps. -->
  <xsl:key name="single-table-place" match="/place" use="@id"/>
  <xsl:variable name="single-table-places-tree">
    <xsl:for-each select="$classes[@inheritance-type = 'SINGLE_TABLE'][not(@root-entity)][index]">
      <xsl:variable name="root" select="."/>
      <xsl:variable name="children" select="key('expanded-member', @name)"/>
      <xsl:variable name="drawn">
        <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$root"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="underscored">
        <xsl:call-template name="underscore-columns">
          <xsl:with-param name="class" select="$root"/>
          <xsl:with-param name="drawn" select="$drawn"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:for-each select="index">
        <xsl:variable name="index" select="."/>
        <xsl:variable name="written-tree">
          <xsl:call-template name="index-columns"><xsl:with-param name="class" select="$root"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="written" select="exsl:node-set($written-tree)/*"/>
        <!-- The entries (its column and field elements, by number) the root maps: "|n|" each. -->
        <xsl:variable name="root-maps">
          <xsl:text>|</xsl:text>
          <xsl:for-each select="column | field-column">
            <xsl:variable name="entry" select="position()"/>
            <xsl:if test="not($written[@entry = $entry][not(self::column and contains($drawn, concat('|', @name, '|')))
                                                        and not(contains($underscored, concat('|', @name, '=')))])">
              <xsl:value-of select="concat($entry, '|')"/>
            </xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="entries" select="count(column | field-column)"/>
        <xsl:variable name="holders-tree">
          <xsl:if test="count($written[@entry][contains($root-maps, concat('|', @entry, '|'))]) != count($written)">
            <xsl:for-each select="$children">
              <xsl:variable name="child" select="."/>
              <xsl:variable name="child-drawn">
                <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$child"/></xsl:call-template>
              </xsl:variable>
              <!-- Only column entries: a field is looked up on the root alone. -->
              <xsl:variable name="maps">
                <xsl:text>|</xsl:text>
                <xsl:for-each select="$index/column | $index/field-column">
                  <xsl:if test="self::column and contains($child-drawn, concat('|', @name, '|'))">
                    <xsl:value-of select="concat(position(), '|')"/>
                  </xsl:if>
                </xsl:for-each>
              </xsl:variable>
              <xsl:if test="$maps != '|'"><holder class="{$child/@name}" maps="{$maps}"/></xsl:if>
            </xsl:for-each>
          </xsl:if>
        </xsl:variable>
        <xsl:variable name="holders" select="exsl:node-set($holders-tree)/holder"/>
        <!-- The entries some class of the hierarchy maps. -->
        <xsl:variable name="mapped">
          <xsl:text>|</xsl:text>
          <xsl:for-each select="column | field-column">
            <xsl:variable name="entry" select="concat('|', position(), '|')"/>
            <xsl:if test="contains($root-maps, $entry) or $holders[contains(@maps, $entry)]">
              <xsl:value-of select="substring($entry, 2)"/>
            </xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <place id="{generate-id()}">
          <xsl:variable name="beyond-root">
            <xsl:for-each select="column | field-column">
              <xsl:variable name="entry" select="concat('|', position(), '|')"/>
              <xsl:if test="not(contains($root-maps, $entry)) and $holders[contains(@maps, $entry)]">x</xsl:if>
            </xsl:for-each>
          </xsl:variable>
          <xsl:variable name="whole" select="$holders[@maps = $mapped][1]"/>
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="$beyond-root = ''"/>
              <xsl:when test="$whole"><xsl:value-of select="$whole/@class"/></xsl:when>
              <xsl:otherwise>-</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:if test="$beyond-root != '' and not($whole)">
            <xsl:for-each select="column | field-column">
              <xsl:variable name="entry" select="concat('|', position(), '|')"/>
              <xsl:if test="contains($mapped, $entry)">
                <column name="{concat(@name, @field)}">
                  <xsl:if test="contains($root-maps, $entry)"><by class="{$root/@name}"/></xsl:if>
                  <xsl:for-each select="$holders[contains(@maps, $entry)]"><by class="{@class}"/></xsl:for-each>
                </column>
              </xsl:if>
            </xsl:for-each>
          </xsl:if>
          <xsl:if test="$beyond-root != ''">
            <xsl:for-each select="column | field-column">
              <xsl:variable name="entry" select="position()"/>
              <xsl:if test="not(contains($mapped, concat('|', $entry, '|')))">
                <xsl:for-each select="$written[@entry = $entry][not(self::column and contains($drawn, concat('|', @name, '|')))]
                                      [not(contains($underscored, concat('|', @name, '=')))]">
                  <unmapped kind="{local-name()}" name="{@name}"/>
                </xsl:for-each>
              </xsl:if>
            </xsl:for-each>
          </xsl:if>
        </place>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="single-table-places" select="exsl:node-set($single-table-places-tree)/place[1]"/>

  <!-- Where the current index stands (single-table-places-tree): "" for any index but a
       single-table root's drawn elsewhere. -->
  <xsl:template name="single-table-index-place">
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:for-each select="$single-table-places"><xsl:value-of select="key('single-table-place', $id)/@class"/></xsl:for-each>
  </xsl:template>

  <xsl:template match="index" mode="index">
    <xsl:param name="class"/>
    <xsl:param name="drawn"/>
    <xsl:param name="underscored"/>
    <!-- The class whose table names an unnamed index, and its number there. -->
    <xsl:param name="named-by" select="$class"/>
    <xsl:param name="number" select="position()"/>
    <xsl:variable name="written-tree">
      <xsl:call-template name="index-columns"><xsl:with-param name="class" select="$class"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="columns-tree">
      <xsl:for-each select="exsl:node-set($written-tree)/column">
        <xsl:variable name="field" select="substring-before(substring-after($underscored, concat('|', @name, '=')), '|')"/>
        <column name="{concat(substring(@name, 1, 1000 * ($field = '' or contains($drawn, concat('|', @name, '|')))),
                              substring($field, 1, 1000 * ($field != '' and not(contains($drawn, concat('|', @name, '|'))))))}"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="columns" select="exsl:node-set($columns-tree)/column"/>
    <xsl:if test="$columns[contains($drawn, concat('|', @name, '|'))]">
    <index description="">
      <xsl:attribute name="name">
        <xsl:choose>
          <xsl:when test="@name"><xsl:value-of select="@name"/></xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="translate(concat(concat($named-by/@table, substring($named-by/@short-name, 1, 1000 * not($named-by/@table))), '_', $number), $upper, $lower)"/>
            <xsl:value-of select="substring('_uniq', 1, 5 * (@unique = 'true'))"/>
            <xsl:value-of select="substring('_idx', 1, 4 * not(@unique = 'true'))"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="@unique = 'true'">
        <xsl:attribute name="unique">true</xsl:attribute>
      </xsl:if>
      <xsl:for-each select="$columns[contains($drawn, concat('|', @name, '|'))]">
        <index-field>
          <xsl:attribute name="name">
            <xsl:call-template name="column-to-field-name">
              <xsl:with-param name="class" select="$class"/>
              <xsl:with-param name="column" select="string(@name)"/>
            </xsl:call-template>
          </xsl:attribute>
        </index-field>
      </xsl:for-each>
    </index>
    </xsl:if>
  </xsl:template>

  <!-- The columns the current index names, as "column" elements: its columns, and for each field
       it names the field's column or the join columns of the owning to-one association of that
       name, as Doctrine's schema tool reads an index's fields; a name that is neither stays a
       "field" element; each is numbered by the entry it comes from. -->
  <xsl:template name="index-columns">
    <xsl:param name="class"/>
    <xsl:for-each select="column | field-column">
      <xsl:variable name="entry" select="position()"/>
      <xsl:variable name="name" select="string(@field)"/>
      <xsl:variable name="key" select="concat(generate-id($class), '|', $name)"/>
      <xsl:variable name="field-tree">
        <xsl:if test="not(self::column)">
          <xsl:for-each select="$class">
            <xsl:copy-of select="key('class-field', $key)[1]"/>
            <xsl:copy-of select="key('class-association', $key)[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by))][1]"/>
          </xsl:for-each>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="field" select="exsl:node-set($field-tree)/field"/>
      <xsl:variable name="association" select="exsl:node-set($field-tree)/association"/>
      <xsl:choose>
        <xsl:when test="self::column"><column name="{@name}" entry="{$entry}"/></xsl:when>
        <xsl:when test="$field"><column name="{concat($field[1]/@column, substring($name, 1, 1000 * not($field[1]/@column)))}" entry="{$entry}"/></xsl:when>
        <xsl:when test="$association">
          <xsl:for-each select="$association[1]/join-column">
            <column name="{concat(@name, substring(concat($name, '_id'), 1, 1000 * not(@name)))}" entry="{$entry}"/>
          </xsl:for-each>
          <xsl:if test="not($association[1]/join-column)"><column name="{concat($name, '_id')}" entry="{$entry}"/></xsl:if>
        </xsl:when>
        <xsl:otherwise><field name="{$name}" entry="{$entry}"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The columns the class draws, between bars: its fields' and the join columns of its owning
       to-one associations to entities. An index keeps the columns among them and goes with the
       last; the problems report tells each one left out. -->
  <xsl:template name="drawn-columns">
    <xsl:param name="class"/>
    <xsl:text>|</xsl:text>
    <xsl:for-each select="$class/field">
      <xsl:value-of select="concat(@column, substring(@name, 1, 1000 * not(@column)), '|')"/>
    </xsl:for-each>
    <xsl:for-each select="$class/association[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by))]
                          [key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="association" select="."/>
      <xsl:for-each select="join-column">
        <xsl:value-of select="concat(@name, substring(concat($association/@name, '_id'), 1, 1000 * not(@name)), '|')"/>
      </xsl:for-each>
      <xsl:if test="not(join-column)"><xsl:value-of select="concat(@name, '_id|')"/></xsl:if>
    </xsl:for-each>
    <xsl:if test="$class/discriminator-column or $class/@inheritance-type">
      <xsl:value-of select="concat($class/discriminator-column/@name, substring('dtype', 1, 5 * not($class/discriminator-column/@name)), '|')"/>
    </xsl:if>
  </xsl:template>

  <!-- Relations .................................................................................... -->

  <!-- The property of the target that maps the other side of an association. -->
  <xsl:template name="other-side">
    <xsl:param name="association"/>
    <xsl:choose>
      <xsl:when test="$association/@inversed-by"><xsl:value-of select="$association/@inversed-by"/></xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="$first-class">
          <xsl:value-of select="key('expanded', $association/@target)/association[@mapped-by = $association/@name and @target = $association/../@name][1]/@name"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="orm-attributes-of-association">
    <xsl:param name="columns" select="/.."/>
    <xsl:if test="@fetch or @cascade or $columns[@on-delete or @column-definition or @nullable or @unique]">
      <orm-attributes>
        <xsl:if test="@fetch">
          <attribute name="fetch"><xsl:value-of select="@fetch"/></attribute>
        </xsl:if>
        <xsl:if test="@cascade">
          <attribute name="cascade"><xsl:value-of select="concat('[', @cascade, ']')"/></attribute>
        </xsl:if>
        <xsl:call-template name="join-column-attributes">
          <xsl:with-param name="columns" select="$columns"/>
        </xsl:call-template>
      </orm-attributes>
    </xsl:if>
  </xsl:template>

  <!-- What the join columns of one side say of the database's key, as given in the mapping (the
       first column that gives it: the columns of one key agree). -->
  <xsl:template name="join-column-attributes">
    <xsl:param name="columns"/>
    <xsl:if test="$columns[@on-delete]">
      <attribute name="on-delete"><xsl:value-of select="$columns[@on-delete][1]/@on-delete"/></attribute>
    </xsl:if>
    <xsl:if test="$columns[@nullable]">
      <attribute name="nullable"><xsl:value-of select="$columns[@nullable][1]/@nullable"/></attribute>
    </xsl:if>
    <xsl:if test="$columns[@unique]">
      <attribute name="unique"><xsl:value-of select="$columns[@unique][1]/@unique"/></attribute>
    </xsl:if>
    <xsl:if test="$columns[@column-definition]">
      <attribute name="column-definition"><xsl:value-of select="$columns[@column-definition][1]/@column-definition"/></attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template match="association[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by))]" mode="relation">
    <xsl:variable name="association" select="."/>
    <xsl:variable name="columns-tree">
      <xsl:call-template name="owner-join-columns">
        <xsl:with-param name="association" select="."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="columns" select="exsl:node-set($columns-tree)/column"/>
    <association from="\{../@name}" to="\{@target}" caption="" description="" inverse-alias="{@name}"
                 many-owner="{substring('true', 1, 4 * (@kind = 'ManyToOne'))}{substring('false', 1, 5 * (@kind = 'OneToOne'))}">
      <xsl:attribute name="owner-alias">
        <xsl:call-template name="other-side">
          <xsl:with-param name="association" select="."/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:if test="not($columns[@nullable != 'false']) or @id = 'true'">
        <xsl:attribute name="parent-required">true</xsl:attribute>
      </xsl:if>
      <xsl:for-each select="$columns">
        <association-field from="{@name}">
          <xsl:attribute name="to">
            <xsl:call-template name="referenced-field-name">
              <xsl:with-param name="class" select="string($association/@target)"/>
              <xsl:with-param name="column" select="string(@referenced)"/>
            </xsl:call-template>
          </xsl:attribute>
        </association-field>
      </xsl:for-each>
      <xsl:call-template name="orm-attributes-of-association">
        <xsl:with-param name="columns" select="join-column"/>
      </xsl:call-template>
    </association>
  </xsl:template>

  <xsl:template name="referenced-field-name">
    <xsl:param name="class"/>
    <xsl:param name="column"/>
    <xsl:variable name="tree">
      <xsl:call-template name="column-field">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="column" select="$column"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="field" select="exsl:node-set($tree)/field"/>
    <xsl:value-of select="concat($field/@name, substring($column, 1, 1000 * not($field)))"/>
  </xsl:template>

  <xsl:template match="association" mode="relation"/>
  <xsl:template match="association" mode="join-entity"/>

  <!-- An owning many-to-many's join table: its name, by default "<owner>_<target>", and its table,
       the name with the schema before it, as Doctrine's schema tool names the table. -->
  <!-- The short name in lower case of the class whose mapping completes ASSOCIATION's defaults: the
       mapped superclass that declares it (its own property or one of a trait it uses), as Doctrine 3
       maps a property where it is declared and Doctrine's mapping files always do, else its class;
       its class too for a doc-block mapping of a property that is not private, which Doctrine 2's
       annotation driver maps on each entity. -->
  <xsl:template name="join-owner">
    <xsl:param name="association"/>
    <xsl:choose>
      <!-- A join table an override gives: the overriding class's, as Doctrine completes the
           overridden mapping in it. -->
      <xsl:when test="string($association/join-table/@named-by) != ''">
        <xsl:variable name="short">
          <xsl:call-template name="last-segment"><xsl:with-param name="text" select="string($association/join-table/@named-by)"/></xsl:call-template>
        </xsl:variable>
        <xsl:value-of select="translate($short, $upper, $lower)"/>
      </xsl:when>
      <xsl:when test="string($association/@superclass) != '' and not($association/@mapped-per-entity = 'true')">
        <xsl:variable name="short">
          <xsl:call-template name="last-segment"><xsl:with-param name="text" select="string($association/@superclass)"/></xsl:call-template>
        </xsl:variable>
        <xsl:value-of select="translate($short, $upper, $lower)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="translate($association/../@short-name, $upper, $lower)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="join-table-name">
    <xsl:param name="association"/>
    <xsl:variable name="owner">
      <xsl:call-template name="join-owner"><xsl:with-param name="association" select="$association"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="target-short">
      <xsl:call-template name="last-segment">
        <xsl:with-param name="text" select="string($association/@target)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="target" select="translate($target-short, $upper, $lower)"/>
    <xsl:variable name="schema" select="string($association/join-table/@schema)"/>
    <xsl:variable name="name" select="concat($association/join-table/@name, substring(concat($owner, '_', $target), 1, 1000 * not($association/join-table/@name)))"/>
    <join-table name="{$name}" table="{concat($schema, substring('.', 1, number($schema != '')), $name)}"
                schema="{$schema}" namespace="{$association/../@namespace}" association="{generate-id($association)}"/>
  </xsl:template>

  <!-- The join tables that no class maps, by the module their join entities stand in. -->
  <xsl:variable name="join-tables-tree">
    <xsl:for-each select="$classes/association[@kind = 'ManyToMany' and not(@mapped-by)][key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="tree">
        <xsl:call-template name="join-table-name">
          <xsl:with-param name="association" select="."/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="table" select="exsl:node-set($tree)/join-table"/>
      <xsl:if test="not(key('expanded-table', $table/@table)[not(@root-entity and key('expanded', @root-entity)/@inheritance-type = 'SINGLE_TABLE')])">
        <xsl:copy-of select="$table"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="join-tables" select="exsl:node-set($join-tables-tree)/join-table"/>

  <!-- Owning many-to-many: its join table and both column lists, "<owner>_id" and "<target>_id" by
       default ("<owner>_source" and "<owner>_target" where the class joins itself and gives neither
       side's columns, as Doctrine completes the mapping). A join entity is named by the table's name;
       where another table of that name in another schema has its join entity in the same module,
       one of a schema is named "<schema>__<name>", as Doctrine names the table on a platform without
       schemas, so that two tables are two entities. -->
  <xsl:template name="join-table">
    <xsl:param name="association"/>
    <xsl:variable name="names-tree">
      <xsl:call-template name="join-table-name">
        <xsl:with-param name="association" select="$association"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="names" select="exsl:node-set($names-tree)/join-table"/>
    <xsl:variable name="owner">
      <xsl:call-template name="join-owner"><xsl:with-param name="association" select="$association"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="target-short">
      <xsl:call-template name="last-segment">
        <xsl:with-param name="text" select="string($association/@target)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="target" select="translate($target-short, $upper, $lower)"/>
    <xsl:variable name="schema" select="string($names/@schema)"/>
    <xsl:variable name="told-apart" select="$schema != '' and $join-tables[@namespace = $names/@namespace and @name = $names/@name
                                                                             and @table != $names/@table]"/>
    <xsl:variable name="itself" select="$association/@target = $association/../@name
                                        and not($association/join-table/join-column | $association/join-table/inverse-join-column)"/>
    <join-table name="{concat(substring(concat($schema, '__'), 1, 1000 * $told-apart), $names/@name)}" table="{$names/@table}">
      <owner>
        <xsl:call-template name="join-column-list">
          <xsl:with-param name="columns" select="$association/join-table/join-column"/>
          <xsl:with-param name="prefix" select="$owner"/>
          <xsl:with-param name="default" select="concat(substring('source', 1, 6 * $itself), substring('id', 1, 2 * not($itself)))"/>
        </xsl:call-template>
      </owner>
      <inverse>
        <xsl:call-template name="join-column-list">
          <xsl:with-param name="columns" select="$association/join-table/inverse-join-column"/>
          <xsl:with-param name="prefix" select="$target"/>
          <xsl:with-param name="default" select="concat(substring('target', 1, 6 * $itself), substring('id', 1, 2 * not($itself)))"/>
        </xsl:call-template>
      </inverse>
    </join-table>
  </xsl:template>

  <xsl:template match="association[@kind = 'ManyToMany' and not(@mapped-by)]" mode="join-entity">
    <xsl:variable name="association" select="."/>
    <xsl:variable name="table-tree">
      <xsl:call-template name="join-table">
        <xsl:with-param name="association" select="."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="table" select="exsl:node-set($table-tree)/join-table"/>
    <!-- A table that two owning sides write (both sides of one many-to-many) is one entity, the
         first side's. -->
    <xsl:if test="not(key('expanded-table', $table/@table)[not(@root-entity and key('expanded', @root-entity)/@inheritance-type = 'SINGLE_TABLE')])
                  and $join-tables[@namespace = $association/../@namespace and @table = $table/@table][1]/@association = generate-id()">
      <entity name="{$table/@name}" description="">
        <xsl:for-each select="$table/owner/column | $table/inverse/column">
          <xsl:variable name="target" select="concat(substring($association/../@name, 1, 1000 * boolean(parent::owner)), substring($association/@target, 1, 1000 * boolean(parent::inverse)))"/>
          <xsl:variable name="referenced-tree">
            <xsl:call-template name="referenced-field">
              <xsl:with-param name="class" select="$target"/>
              <xsl:with-param name="column" select="string(@referenced)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:variable name="referenced" select="exsl:node-set($referenced-tree)/field"/>
          <field name="{@name}" description="" type="{concat($referenced/@type, substring('integer', 1, 7 * not($referenced/@type)))}"
                 required="true" primary="true">
            <xsl:if test="$referenced/@length and $referenced/@type != 'decimal'">
              <xsl:attribute name="size"><xsl:value-of select="$referenced/@length"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="$referenced/@unsigned = 'true'">
              <xsl:attribute name="unsigned">true</xsl:attribute>
            </xsl:if>
            <!-- A unique join column (a one-to-many through a join table) keeps its unique index. -->
            <xsl:if test="@unique = 'true'">
              <xsl:attribute name="unique">true</xsl:attribute>
            </xsl:if>
          </field>
        </xsl:for-each>
        <xsl:if test="$table/@table != $table/@name">
          <orm-attributes><attribute name="table"><xsl:value-of select="$table/@table"/></attribute></orm-attributes>
        </xsl:if>
      </entity>
    </xsl:if>
  </xsl:template>

  <xsl:template match="association[@kind = 'ManyToMany' and not(@mapped-by)]" mode="relation">
    <xsl:variable name="association" select="."/>
    <xsl:variable name="table-tree">
      <xsl:call-template name="join-table">
        <xsl:with-param name="association" select="."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="table" select="exsl:node-set($table-tree)/join-table"/>
    <xsl:variable name="mapped" select="key('expanded-table', $table/@table)[not(@root-entity and key('expanded', @root-entity)/@inheritance-type = 'SINGLE_TABLE')][1]"/>
    <many-to-many caption="" description="">
      <xsl:attribute name="mn-entity">
        <xsl:choose>
          <xsl:when test="$mapped"><xsl:value-of select="concat('\', $mapped/@name)"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="concat('\', ../@namespace, substring('\', 1, number(../@namespace != '')), $table/@name)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <!-- A side's alias is the name by which the other side's entity reaches this side's one. -->
      <many-to-many-entity name="\{../@name}" owning-side="true">
        <xsl:attribute name="alias">
          <xsl:call-template name="other-side">
            <xsl:with-param name="association" select="."/>
          </xsl:call-template>
        </xsl:attribute>
        <xsl:for-each select="$table/owner/column">
          <many-to-many-field from="{@name}">
            <xsl:attribute name="to">
              <xsl:call-template name="referenced-field-name">
                <xsl:with-param name="class" select="string($association/../@name)"/>
                <xsl:with-param name="column" select="string(@referenced)"/>
              </xsl:call-template>
            </xsl:attribute>
          </many-to-many-field>
        </xsl:for-each>
        <xsl:call-template name="side-attributes">
          <xsl:with-param name="columns" select="join-table/join-column"/>
        </xsl:call-template>
      </many-to-many-entity>
      <many-to-many-entity name="\{@target}" owning-side="false" alias="{@name}">
        <xsl:for-each select="$table/inverse/column">
          <many-to-many-field from="{@name}">
            <xsl:attribute name="to">
              <xsl:call-template name="referenced-field-name">
                <xsl:with-param name="class" select="string($association/@target)"/>
                <xsl:with-param name="column" select="string(@referenced)"/>
              </xsl:call-template>
            </xsl:attribute>
          </many-to-many-field>
        </xsl:for-each>
        <xsl:call-template name="side-attributes">
          <xsl:with-param name="columns" select="$association/join-table/inverse-join-column"/>
        </xsl:call-template>
      </many-to-many-entity>
      <xsl:call-template name="orm-attributes-of-association"/>
    </many-to-many>
  </xsl:template>

  <!-- A side of a join table: its given columns' attributes; Doctrine's default columns delete the
       join row with the row they refer to. -->
  <xsl:template name="side-attributes">
    <xsl:param name="columns"/>
    <xsl:choose>
      <xsl:when test="not($columns)">
        <orm-attributes>
          <attribute name="on-delete">CASCADE</attribute>
        </orm-attributes>
      </xsl:when>
      <xsl:when test="$columns[@on-delete or @column-definition or @nullable or @unique]">
        <orm-attributes>
          <xsl:call-template name="join-column-attributes">
            <xsl:with-param name="columns" select="$columns"/>
          </xsl:call-template>
        </orm-attributes>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="embedded" mode="relation">
    <embedded from="\{../@name}" to="\{@class}" caption="" owner-alias="" inverse-alias="{@name}" description="" many="false">
      <!-- The prefix of the embedded columns when not "<property>_": false for none, else the text. -->
      <xsl:if test="@column-prefix">
        <orm-attributes><attribute name="column-prefix"><xsl:value-of select="@column-prefix"/></attribute></orm-attributes>
      </xsl:if>
    </embedded>
  </xsl:template>

  <!-- Problems ..................................................................................... -->

  <!-- What names a class that is not mapped as it must be is left out with one warning line naming
       the mapping's file and line; the rest imports. A member a superclass lends is told once, for
       the superclass. A warning's kind is the construct of the diagram left out: an owning to-one
       association, an owning many-to-many relation, an embedded object, an inheritance (an inverse
       side is no construct of its own). -->
  <xsl:key name="lent" match="/class/*[@declared-in]" use="concat(@declared-in, '::', @name)"/>

  <xsl:template name="member-problem">
    <xsl:param name="class"/>
    <xsl:param name="kind"/>
    <xsl:param name="text"/>
    <xsl:if test="not(@declared-in) or generate-id() = generate-id(key('lent', concat(@declared-in, '::', @name))[1])">
      <warning>
        <xsl:if test="$kind != ''">
          <xsl:attribute name="kind"><xsl:value-of select="$kind"/></xsl:attribute>
        </xsl:if>
        <xsl:attribute name="text">
          <xsl:value-of select="concat('Warning: ', $text, ' (')"/>
          <xsl:call-template name="member-where"><xsl:with-param name="class" select="$class"/></xsl:call-template>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </warning>
    </xsl:if>
  </xsl:template>

  <!-- The owning association NAME of a class or of its parent entities, as a copy; else, where one
       of them is named NAME in another case and its inversedBy names INVERSE, an association
       element marked names-inverse holding only that one's name. -->
  <xsl:template name="owning-association">
    <xsl:param name="class"/>
    <xsl:param name="name"/>
    <xsl:param name="inverse"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:variable name="owning" select="$found/association[not(@mapped-by) and @kind != 'OneToMany']"/>
      <xsl:choose>
        <xsl:when test="$owning[@name = $name]">
          <xsl:copy-of select="$owning[@name = $name][1]"/>
        </xsl:when>
        <xsl:when test="$owning[@inversed-by = $inverse][translate(@name, $upper, $lower) = translate($name, $upper, $lower)]">
          <association names-inverse="true">
            <xsl:copy-of select="$owning[@inversed-by = $inverse][translate(@name, $upper, $lower) = translate($name, $upper, $lower)][1]/@name"/>
          </association>
        </xsl:when>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="owning-association">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="name" select="$name"/>
            <xsl:with-param name="inverse" select="$inverse"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="class" mode="problems">
    <xsl:variable name="class" select="."/>
    <xsl:for-each select="association[not(key('expanded', @target)/@kind = 'entity')]">
      <xsl:call-template name="member-problem">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind">
          <xsl:choose>
            <xsl:when test="@mapped-by or @kind = 'OneToMany'"/>
            <xsl:when test="@kind = 'ManyToMany'">many-to-many</xsl:when>
            <xsl:otherwise>association</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
        <xsl:with-param name="text" select="concat('Association [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                   '] targets [', @target, '], which no Doctrine2 mapping maps as an entity: left out')"/>
      </xsl:call-template>
    </xsl:for-each>
    <!-- An inverse side is drawn through the owning side its mappedBy names, under the name that
         side's inversedBy gives; one that no owning side names is not drawn. Doctrine finds mappedBy
         in its letter case only: one in another case is drawn through the owning side that names it
         back, with a warning. -->
    <xsl:for-each select="association[@mapped-by][key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="owning-tree">
        <xsl:call-template name="owning-association">
          <xsl:with-param name="class" select="string(@target)"/>
          <xsl:with-param name="name" select="string(@mapped-by)"/>
          <xsl:with-param name="inverse" select="string(@name)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="owning" select="exsl:node-set($owning-tree)/association[1]"/>
      <xsl:variable name="name" select="concat(concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name)"/>
      <xsl:choose>
        <xsl:when test="not($owning)">
          <xsl:call-template name="member-problem">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="kind" select="''"/>
            <xsl:with-param name="text" select="concat('Association [', $name, '] is mapped by [', @target, '::', @mapped-by,
                                                       '], which is no owning association of [', @target, ']: it is not drawn')"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$owning/@names-inverse">
          <xsl:call-template name="member-problem">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="kind" select="''"/>
            <xsl:with-param name="text" select="concat('Association [', $name, '] is mapped by [', @target, '::', @mapped-by,
                                                       '], which is no association of [', @target, '] (Doctrine reads the name in its letter case): the association is drawn through [',
                                                       @target, '::', $owning/@name, '], whose inversedBy names it')"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$owning/@inversed-by and $owning/@inversed-by != @name">
          <xsl:call-template name="member-problem">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="kind" select="''"/>
            <xsl:with-param name="text" select="concat('Association [', $name, '] is mapped by [', @target, '::', @mapped-by,
                                                       '], whose inversedBy names [', $owning/@inversed-by,
                                                       ']: the association is drawn under that name')"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
    <!-- A join column that refers to a column its target lacks is drawn on that column, added to the
         target; one that names a field of the target for the column is drawn on that field. -->
    <xsl:for-each select="association[@kind = 'ManyToOne' or (@kind = 'OneToOne' and not(@mapped-by)) or (@kind = 'ManyToMany' and not(@mapped-by))]
                          [key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="association" select="."/>
      <xsl:variable name="references-tree">
        <xsl:call-template name="references"/>
      </xsl:variable>
      <xsl:for-each select="exsl:node-set($references-tree)/reference">
        <xsl:variable name="reference" select="."/>
        <xsl:variable name="lacks">
          <xsl:for-each select="$association">
            <xsl:variable name="field-tree">
              <xsl:call-template name="referenced-field">
                <xsl:with-param name="class" select="string($reference/@class)"/>
                <xsl:with-param name="column" select="string($reference/@column)"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:variable name="field" select="exsl:node-set($field-tree)/field"/>
            <xsl:choose>
              <xsl:when test="$field/@added">true</xsl:when>
              <xsl:when test="$field/@by-name">
                <xsl:value-of select="concat('its field [', $field/@name, '] maps the column [', $field/@column, ']: it is drawn on that field')"/>
              </xsl:when>
            </xsl:choose>
          </xsl:for-each>
        </xsl:variable>
        <xsl:if test="string($lacks) != ''">
          <xsl:for-each select="$association">
            <xsl:call-template name="member-problem">
              <xsl:with-param name="class" select="$class"/>
              <xsl:with-param name="kind" select="''"/>
              <xsl:with-param name="text" select="concat('Association [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                         '] refers to the column [', $reference/@column, '] of [', $reference/@class, '] (join column [', $reference/@join-column,
                                                         ']), which the class does not map: ',
                                                         substring(concat('it is drawn on that column, added to [', $reference/@class, ']'), 1, 1000 * ($lacks = 'true')),
                                                         substring($lacks, 1, 1000 * ($lacks != 'true')))"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:if>
      </xsl:for-each>
    </xsl:for-each>
    <!-- An owning side's inversedBy that names no association of the target is drawn as the name of
         the target's side all the same. -->
    <xsl:for-each select="association[@inversed-by and not(@mapped-by)][key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="found">
        <xsl:call-template name="has-inverse-side">
          <xsl:with-param name="class" select="string(@target)"/>
          <xsl:with-param name="name" select="string(@inversed-by)"/>
          <xsl:with-param name="owner" select="string($class/@name)"/>
          <xsl:with-param name="mapped-by" select="string(@name)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="$found = ''">
        <xsl:call-template name="member-problem">
          <xsl:with-param name="class" select="$class"/>
          <xsl:with-param name="kind" select="''"/>
          <xsl:with-param name="text" select="concat('Association [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                     '] names [', @target, '::', @inversed-by, '] in its inversedBy, which is no association of [', @target,
                                                     ']: its side of [', @target, '] is drawn under that name')"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="field[@length | @precision[../@type = 'decimal']]">
      <xsl:variable name="size" select="@precision[../@type = 'decimal'] | @length[not(../@type = 'decimal' and ../@precision)]"/>
      <xsl:if test="not(starts-with(translate($size, '0123456789', '0000000000'), '0')
                        or starts-with(translate($size, '0123456789', '0000000000'), '-0'))
                    or $size/../@length-unread[name($size) = 'length'] or $size/../@precision-unread[name($size) = 'precision']">
        <xsl:call-template name="member-problem">
          <xsl:with-param name="class" select="$class"/>
          <xsl:with-param name="kind" select="''"/>
          <xsl:with-param name="text" select="concat('The ', substring('length', 1, 6 * (local-name($size) = 'length')), substring('precision', 1, 9 * (local-name($size) = 'precision')),
                                                     ' [', $size, '] of field [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                     '] is not a number: the field is drawn without a size')"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="field[@default-unread]">
      <xsl:call-template name="member-problem">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind" select="''"/>
        <xsl:with-param name="text" select="concat('The default [', @default, '] of field [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                   '] is a value the import does not read: the field is drawn without a default')"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="embedded[not(key('expanded', @class)/@kind = 'embeddable')]">
      <xsl:call-template name="member-problem">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind" select="'embedded'"/>
        <xsl:with-param name="text" select="concat('Embedded [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name,
                                                   '] names [', @class, '], which no Doctrine2 mapping maps as an embeddable: left out')"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:variable name="drawn">
      <xsl:call-template name="drawn-columns"><xsl:with-param name="class" select="$class"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="underscored">
      <xsl:call-template name="underscore-columns">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="drawn" select="$drawn"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:for-each select="index[not(../@root-entity and key('expanded', ../@root-entity)/@inheritance-type = 'SINGLE_TABLE')]">
      <xsl:variable name="index" select="."/>
      <xsl:variable name="written-tree">
        <xsl:call-template name="index-columns"><xsl:with-param name="class" select="$class"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="id" select="generate-id()"/>
      <xsl:variable name="placed-tree">
        <xsl:for-each select="$single-table-places"><xsl:copy-of select="key('single-table-place', $id)"/></xsl:for-each>
      </xsl:variable>
      <xsl:variable name="placed" select="exsl:node-set($placed-tree)/place"/>
      <xsl:variable name="place" select="string($placed/@class)"/>
      <xsl:if test="$place = '-'">
        <warning>
          <xsl:attribute name="text">
            <xsl:value-of select="concat('Warning: The index ', substring(concat('[', $index/@name, '] '), 1, 1000 * boolean($index/@name)), 'of [', $class/@name,
                                         '] names columns that no one class of its single-table hierarchy draws all of (')"/>
            <xsl:for-each select="$placed/column">
              <xsl:if test="position() &gt; 1">; </xsl:if>
              <xsl:value-of select="concat('[', @name, '] of ')"/>
              <xsl:for-each select="by">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <xsl:value-of select="concat('[', @class, ']')"/>
              </xsl:for-each>
            </xsl:for-each>
            <xsl:text>): left out (</xsl:text>
            <xsl:call-template name="where">
              <xsl:with-param name="file" select="($index/@file | $class[not($index/@file)]/@file)[1]"/>
              <xsl:with-param name="line" select="concat($index/@line, substring($class/@line, 1, 20 * not($index/@line)))"/>
            </xsl:call-template>
            <xsl:text>)</xsl:text>
          </xsl:attribute>
        </warning>
      </xsl:if>
      <!-- A column no class of the hierarchy maps is told as on any index. -->
      <xsl:for-each select="exsl:node-set($written-tree)/*[$place = ''][self::field or not(contains($drawn, concat('|', @name, '|')))]
                            [not(contains($underscored, concat('|', @name, '=')))] | $placed/unmapped">
        <warning>
          <xsl:attribute name="text">
            <xsl:value-of select="concat('Warning: The index ', substring(concat('[', $index/@name, '] '), 1, 1000 * boolean($index/@name)), 'of [', $class/@name,
                                         '] names the ', concat(@kind, substring(local-name(), 1, 100 * not(@kind))), ' [', @name, '], which the class does not draw: left out of the index (')"/>
            <!-- The index's own file and line where its form gives them, else the class's. -->
            <xsl:call-template name="where">
              <xsl:with-param name="file" select="($index/@file | $class[not($index/@file)]/@file)[1]"/>
              <xsl:with-param name="line" select="concat($index/@line, substring($class/@line, 1, 20 * not($index/@line)))"/>
            </xsl:call-template>
            <xsl:text>)</xsl:text>
          </xsl:attribute>
        </warning>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:for-each select="discriminator-map[not(key('expanded', @class)/@kind = 'entity')]">
      <warning kind="inheritance">
        <xsl:attribute name="text">
          <xsl:value-of select="concat('Warning: The discriminator map of [', $class/@name, '] names [')"/>
          <xsl:choose>
            <xsl:when test="@resolved-from"><xsl:value-of select="concat(@resolved-from, '] (resolved to [', @class, '])')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat(@class, ']')"/></xsl:otherwise>
          </xsl:choose>
          <xsl:text>, which no Doctrine2 mapping maps as an entity: left out (</xsl:text>
          <xsl:call-template name="where">
            <xsl:with-param name="file" select="$class/@file"/>
            <xsl:with-param name="line" select="$class/@line"/>
          </xsl:call-template>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </warning>
    </xsl:for-each>
    <!-- An override Doctrine would refuse, told once for a mapped superclass's. -->
    <xsl:for-each select="override-problem[generate-id() = generate-id(key('override-problem', concat(@of, '|', @name, '|', @member))[1])]">
      <warning>
        <xsl:attribute name="text">
          <xsl:value-of select="concat('Warning: The Doctrine2 mapping of [', @of, '] overrides [', @name, ']')"/>
          <xsl:choose>
            <xsl:when test="@reason = 'type'">
              <xsl:value-of select="concat(' with the type [', @type, '], which is not its type [', @declared, ']')"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="concat(', which is no ', @member, ' of it, its traits or its mapped superclasses')"/>
            </xsl:otherwise>
          </xsl:choose>
          <xsl:text>: the override is left out (</xsl:text>
          <xsl:call-template name="where">
            <xsl:with-param name="file" select="@file"/>
            <xsl:with-param name="line" select="@line"/>
          </xsl:call-template>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </warning>
    </xsl:for-each>
  </xsl:template>
  <xsl:key name="override-problem" match="/class/override-problem" use="concat(@of, '|', @name, '|', @member)"/>
</xsl:stylesheet>
