<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: one XML mapping file (*.dcm.xml, *.orm.xml) to its "doctrine2-classes" piece.

     Parameter: file, the mapping file's path (named in messages).

     A class name without namespace resolves in the namespace of the mapped class, as Doctrine's
     XmlDriver resolves it. The class hierarchy is not part of the mapping: it comes from the PHP
     sources (their class declarations) and from discriminator maps. Classes, fields, associations
     and embedded objects carry the line of their element (named in messages), and static PHP's
     members, overrides and indexes that a builder's method makes the builder's file. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:d="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:saxon="http://icl.com/saxon" xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="d saxon exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/mappingFiles.xslt"/>
  <xsl:include href="doctrine2Unquoted.xslt"/>

  <xsl:param name="file" select="''"/>

  <xsl:template match="/">
    <!-- The piece, with the names Doctrine unquotes without their backticks. -->
    <xsl:variable name="piece">
      <doctrine2-classes file="{$file}">
        <xsl:if test="not(d:doctrine-mapping)">
          <warning text="Warning: The file is no Doctrine XML mapping (its root is [{name(/*)}]): left out ({$file})"/>
        </xsl:if>
        <xsl:apply-templates select="d:doctrine-mapping/d:entity | d:doctrine-mapping/d:mapped-superclass | d:doctrine-mapping/d:embeddable"/>
      </doctrine2-classes>
    </xsl:variable>
    <xsl:apply-templates select="exsl:node-set($piece)/*" mode="doctrine2-unquoted"/>
  </xsl:template>


  <xsl:template match="d:entity | d:mapped-superclass | d:embeddable">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="namespace">
      <xsl:call-template name="namespace-of">
        <xsl:with-param name="text" select="$name"/>
      </xsl:call-template>
    </xsl:variable>
    <class name="{$name}" short-name="{substring($name, string-length($namespace) + 1 + number($namespace != ''))}"
           namespace="{$namespace}" file="{$file}" kind="{local-name()}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
      <!-- id-generator: the generator a class of static PHP names for its identifier and its subclasses'. -->
      <!-- table-constant and a field's NAME-constant: the class constants static PHP names (see
           doctrine2StaticPhp.js), whose values the merge takes. -->
      <xsl:copy-of select="@table | @inheritance-type | @id-generator | @table-constant | @table-expression | @has-expression"/>
      <!-- A schema stands before the table's name, as Doctrine writes the table. -->
      <xsl:if test="@schema != '' and @table">
        <xsl:attribute name="table"><xsl:value-of select="concat(@schema, '.', @table)"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="@repository-class">
        <xsl:attribute name="repository-class">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="string(@repository-class)"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <!-- Overrides replace what the class inherits (see mappedClasses.xslt). -->
      <xsl:for-each select="d:attribute-overrides/d:attribute-override[d:field]">
        <attribute-override name="{@name}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
          <xsl:copy-of select="@file"/>
          <xsl:apply-templates select="d:field[last()]">
            <xsl:with-param name="namespace" select="$namespace"/>
            <xsl:with-param name="name" select="string(@name)"/>
          </xsl:apply-templates>
        </attribute-override>
      </xsl:for-each>
      <xsl:for-each select="d:association-overrides/d:association-override">
        <association-override name="{@name}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
          <xsl:copy-of select="@fetch | @file"/>
          <xsl:if test="d:inversed-by">
            <xsl:attribute name="inversed-by"><xsl:value-of select="d:inversed-by/@name"/></xsl:attribute>
          </xsl:if>
          <xsl:apply-templates select="d:join-columns/d:join-column" mode="join-column"/>
          <xsl:for-each select="d:join-table">
            <!-- named-by: the class whose mapping completes the names this join table leaves out. -->
            <join-table named-by="{$name}">
              <xsl:copy-of select="@name | @schema"/>
              <xsl:apply-templates select="d:join-columns/d:join-column" mode="join-column"/>
              <xsl:apply-templates select="d:inverse-join-columns/d:join-column" mode="join-column">
                <xsl:with-param name="element" select="'inverse-join-column'"/>
              </xsl:apply-templates>
            </join-table>
          </xsl:for-each>
        </association-override>
      </xsl:for-each>
      <xsl:for-each select="d:discriminator-column">
        <discriminator-column>
          <xsl:copy-of select="@name | @type | @length"/>
        </discriminator-column>
      </xsl:for-each>
      <xsl:for-each select="d:discriminator-map/d:discriminator-mapping">
        <discriminator-map value="{@value}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(@class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-map>
      </xsl:for-each>
      <xsl:for-each select="d:indexes/d:index | d:unique-constraints/d:unique-constraint">
        <index line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
          <xsl:copy-of select="@name | @file"/>
          <xsl:if test="self::d:unique-constraint">
            <xsl:attribute name="unique">true</xsl:attribute>
          </xsl:if>
          <xsl:call-template name="columns">
            <xsl:with-param name="list" select="concat(translate(@columns, ' ', ''), ',')"/>
          </xsl:call-template>
          <xsl:call-template name="columns">
            <xsl:with-param name="list" select="concat(translate(@fields, ' ', ''), ',')"/>
            <xsl:with-param name="fields" select="true()"/>
          </xsl:call-template>
        </index>
      </xsl:for-each>
      <xsl:apply-templates select="d:id[not(@association-key = 'true')] | d:field">
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:apply-templates>
      <xsl:apply-templates select="d:many-to-one | d:one-to-one | d:one-to-many | d:many-to-many">
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:apply-templates>
      <xsl:for-each select="d:embedded">
        <embedded name="{@name}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
          <xsl:if test="normalize-space(@class) != ''">
            <xsl:attribute name="class">
              <xsl:call-template name="resolve">
                <xsl:with-param name="name" select="string(@class)"/>
                <xsl:with-param name="namespace" select="$namespace"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="@column-prefix | @file"/>
          <xsl:if test="@use-column-prefix = 'false' or @use-column-prefix = '0'">
            <xsl:attribute name="column-prefix">false</xsl:attribute>
          </xsl:if>
        </embedded>
      </xsl:for-each>
    </class>
  </xsl:template>

  <!-- The names of the comma-ended LIST: columns, or the fields an index names where FIELDS. -->
  <xsl:template name="columns">
    <xsl:param name="list"/>
    <xsl:param name="fields" select="false()"/>
    <xsl:variable name="first" select="substring-before($list, ',')"/>
    <xsl:if test="$first != '' and not($fields)">
      <column name="{$first}"/>
    </xsl:if>
    <xsl:if test="$first != '' and $fields">
      <field-column field="{$first}"/>
    </xsl:if>
    <xsl:if test="contains(substring-after($list, ','), ',')">
      <xsl:call-template name="columns">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
        <xsl:with-param name="fields" select="$fields"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- NAME: the field an override's field element (which has none) maps. -->
  <xsl:template match="d:id | d:field">
    <xsl:param name="namespace"/>
    <xsl:param name="name" select="string(@name)"/>
    <field name="{$name}" column="{concat(@column, substring($name, 1, 1000 * not(@column)))}"
           type="{concat(@type, substring('string', 1, 6 * not(@type)))}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
      <xsl:if test="not(@type)">
        <xsl:attribute name="untyped">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="@type = 'enum' and not(@enum-type)">
        <xsl:attribute name="enum-untyped">true</xsl:attribute>
      </xsl:if>
      <!-- An identifier takes its type, column, length and options, as the XmlDriver reads it. -->
      <xsl:copy-of select="@file | @length | self::d:field/@precision | self::d:field/@scale
                           | @type-constant | @column-constant | @length-constant | @precision-constant | @scale-constant
                           | @type-expression | @column-expression | @length-expression | @precision-expression | @scale-expression | @has-expression"/>
      <xsl:apply-templates select="self::d:field/@nullable | self::d:field/@unique" mode="boolean"/>
      <xsl:if test="self::d:field/@enum-type">
        <xsl:attribute name="enum-type">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="string(@enum-type)"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:for-each select="d:options/d:option[@name = 'unsigned' or @name = 'default']">
        <xsl:attribute name="{@name}"><xsl:value-of select="."/></xsl:attribute>
      </xsl:for-each>
      <xsl:if test="self::d:field/@version = 'true' or self::d:field/@version = '1'">
        <xsl:attribute name="version">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="self::d:id">
        <xsl:attribute name="id">true</xsl:attribute>
        <xsl:if test="d:generator">
          <xsl:attribute name="generated"><xsl:value-of select="concat(d:generator/@strategy, substring('AUTO', 1, 4 * not(d:generator/@strategy)))"/></xsl:attribute>
        </xsl:if>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- A boolean of the mapping as the XmlDriver reads it: "true" or "1" is true, anything else false. -->
  <xsl:template match="@*" mode="boolean">
    <xsl:attribute name="{name()}"><xsl:value-of select="string(. = 'true' or . = '1')"/></xsl:attribute>
  </xsl:template>

  <xsl:template match="d:join-column" mode="join-column">
    <xsl:param name="element" select="'join-column'"/>
    <xsl:element name="{$element}">
      <xsl:copy-of select="@name | @on-delete | @column-definition"/>
      <xsl:apply-templates select="@nullable | @unique" mode="boolean"/>
      <xsl:if test="@referenced-column-name">
        <xsl:attribute name="referenced-column-name"><xsl:value-of select="@referenced-column-name"/></xsl:attribute>
      </xsl:if>
    </xsl:element>
  </xsl:template>

  <xsl:template match="d:many-to-one | d:one-to-one | d:one-to-many | d:many-to-many">
    <xsl:param name="namespace"/>
    <xsl:variable name="kind">
      <xsl:choose>
        <xsl:when test="self::d:many-to-one">ManyToOne</xsl:when>
        <xsl:when test="self::d:one-to-one">OneToOne</xsl:when>
        <xsl:when test="self::d:one-to-many">OneToMany</xsl:when>
        <xsl:otherwise>ManyToMany</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <association name="{@field}" kind="{$kind}" line="{concat(@line, substring(saxon:line-number(.), 1, 20 * not(@line)))}">
      <!-- Without target-entity the property's declared type names it (the merge looks it up). -->
      <xsl:if test="normalize-space(@target-entity) != ''">
        <xsl:attribute name="target">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="string(@target-entity)"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:copy-of select="@mapped-by | @inversed-by | @fetch | @file"/>
      <xsl:if test="d:cascade/*">
        <xsl:attribute name="cascade">
          <xsl:for-each select="d:cascade/*">
            <xsl:if test="position() &gt; 1">,</xsl:if>
            <xsl:value-of select="substring-after(local-name(), 'cascade-')"/>
          </xsl:for-each>
        </xsl:attribute>
      </xsl:if>
      <xsl:if test="../d:id[@association-key = 'true' and @name = current()/@field]">
        <xsl:attribute name="id">true</xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="d:join-column | d:join-columns/d:join-column" mode="join-column"/>
      <xsl:for-each select="d:join-table">
        <join-table>
          <xsl:copy-of select="@name | @schema"/>
          <xsl:apply-templates select="d:join-columns/d:join-column" mode="join-column"/>
          <xsl:apply-templates select="d:inverse-join-columns/d:join-column" mode="join-column">
            <xsl:with-param name="element" select="'inverse-join-column'"/>
          </xsl:apply-templates>
        </join-table>
      </xsl:for-each>
    </association>
  </xsl:template>
</xsl:stylesheet>
