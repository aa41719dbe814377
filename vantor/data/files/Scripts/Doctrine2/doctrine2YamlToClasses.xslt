<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: the XML form of one YAML mapping file (*.dcm.yml, *.orm.yml) to its
     "doctrine2-classes" piece.

     Parameter: file, the mapping file's path (named in messages).

     Keys as Doctrine's YamlDriver reads them; a class name without namespace resolves in the
     namespace of the mapped class. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:y="http://xslt.velkor.dev/extensions/yaml2xml" xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="y exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/mappingFiles.xslt"/>
  <xsl:include href="doctrine2Unquoted.xslt"/>

  <xsl:param name="file" select="''"/>

  <xsl:template match="/">
    <!-- The piece, with the names Doctrine unquotes without their backticks. -->
    <xsl:variable name="piece">
      <doctrine2-classes file="{$file}">
        <xsl:apply-templates select="/*/y:element[y:element[@name = 'type'] = 'entity' or y:element[@name = 'type'] = 'mappedSuperclass'
                                     or y:element[@name = 'type'] = 'embeddable']"/>
      </doctrine2-classes>
    </xsl:variable>
    <xsl:apply-templates select="exsl:node-set($piece)/*" mode="doctrine2-unquoted"/>
  </xsl:template>


  <!-- A scalar key as an attribute. -->
  <xsl:template name="copy">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:param name="name"/>
    <xsl:variable name="value" select="$of/y:element[@name = $key]"/>
    <xsl:if test="$value and string($value) != '(NULL)'">
      <xsl:attribute name="{$name}"><xsl:value-of select="$value"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template match="y:element">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="namespace">
      <xsl:call-template name="namespace-of">
        <xsl:with-param name="text" select="$name"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="type" select="string(y:element[@name = 'type'])"/>
    <class name="{$name}" short-name="{substring($name, string-length($namespace) + 1 + number($namespace != ''))}"
           namespace="{$namespace}" file="{$file}">
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="$type = 'mappedSuperclass'">mapped-superclass</xsl:when>
          <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'table'"/><xsl:with-param name="name" select="'table'"/></xsl:call-template>
      <!-- A schema stands before the table's name, as Doctrine writes the table. -->
      <xsl:if test="y:element[@name = 'table'] and string(y:element[@name = 'schema']) != '' and string(y:element[@name = 'schema']) != '(NULL)'">
        <xsl:attribute name="table"><xsl:value-of select="concat(y:element[@name = 'schema'], '.', y:element[@name = 'table'])"/></xsl:attribute>
      </xsl:if>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'inheritanceType'"/><xsl:with-param name="name" select="'inheritance-type'"/></xsl:call-template>
      <xsl:if test="y:element[@name = 'repositoryClass']">
        <xsl:attribute name="repository-class">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="string(y:element[@name = 'repositoryClass'])"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <!-- Overrides replace what the class inherits (see mappedClasses.xslt); join columns are keyed
           by their name. -->
      <xsl:for-each select="y:element[@name = 'attributeOverride']/y:element">
        <attribute-override name="{@name}">
          <xsl:apply-templates select="." mode="field">
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:apply-templates>
        </attribute-override>
      </xsl:for-each>
      <xsl:for-each select="y:element[@name = 'associationOverride']/y:element">
        <association-override name="{@name}">
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'inversedBy'"/><xsl:with-param name="name" select="'inversed-by'"/></xsl:call-template>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'fetch'"/><xsl:with-param name="name" select="'fetch'"/></xsl:call-template>
          <xsl:call-template name="join-columns">
            <xsl:with-param name="columns" select="y:element[@name = 'joinColumn']/y:element"/>
            <xsl:with-param name="element" select="'join-column'"/>
          </xsl:call-template>
          <xsl:for-each select="y:element[@name = 'joinTable']">
            <!-- named-by: the class whose mapping completes the names this join table leaves out. -->
            <join-table named-by="{$name}">
              <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/><xsl:with-param name="name" select="'name'"/></xsl:call-template>
              <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'schema'"/><xsl:with-param name="name" select="'schema'"/></xsl:call-template>
              <xsl:call-template name="join-columns">
                <xsl:with-param name="columns" select="y:element[@name = 'joinColumns']/y:element"/>
                <xsl:with-param name="element" select="'join-column'"/>
              </xsl:call-template>
              <xsl:call-template name="join-columns">
                <xsl:with-param name="columns" select="y:element[@name = 'inverseJoinColumns']/y:element"/>
                <xsl:with-param name="element" select="'inverse-join-column'"/>
              </xsl:call-template>
            </join-table>
          </xsl:for-each>
        </association-override>
      </xsl:for-each>
      <xsl:for-each select="y:element[@name = 'discriminatorColumn']">
        <discriminator-column>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/><xsl:with-param name="name" select="'name'"/></xsl:call-template>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'type'"/><xsl:with-param name="name" select="'type'"/></xsl:call-template>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'length'"/><xsl:with-param name="name" select="'length'"/></xsl:call-template>
        </discriminator-column>
      </xsl:for-each>
      <xsl:for-each select="y:element[@name = 'discriminatorMap']/y:element">
        <discriminator-map value="{@name}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(.)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-map>
      </xsl:for-each>
      <xsl:for-each select="y:element[@name = 'indexes' or @name = 'uniqueConstraints']/y:element">
        <index>
          <xsl:attribute name="name">
            <xsl:value-of select="concat(y:element[@name = 'name'], substring(@name, 1, 1000 * not(y:element[@name = 'name'])))"/>
          </xsl:attribute>
          <xsl:if test="../@name = 'uniqueConstraints'">
            <xsl:attribute name="unique">true</xsl:attribute>
          </xsl:if>
          <xsl:for-each select="y:element[@name = 'columns']">
            <xsl:call-template name="index-names"/>
          </xsl:for-each>
          <xsl:for-each select="y:element[@name = 'fields']">
            <xsl:call-template name="index-names"><xsl:with-param name="fields" select="true()"/></xsl:call-template>
          </xsl:for-each>
        </index>
      </xsl:for-each>
      <xsl:apply-templates select="y:element[@name = 'id']/y:element[not(y:element[@name = 'associationKey'] = 'true')]
                                   | y:element[@name = 'fields']/y:element" mode="field">
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:apply-templates>
      <xsl:apply-templates select="y:element[@name = 'manyToOne' or @name = 'oneToOne' or @name = 'oneToMany' or @name = 'manyToMany']/y:element"
                           mode="association">
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:apply-templates>
      <xsl:for-each select="y:element[@name = 'embedded']/y:element">
        <embedded name="{@name}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(y:element[@name = 'class'])"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:if test="y:element[@name = 'columnPrefix'][. != '' and . != '~' and . != 'null']">
            <xsl:attribute name="column-prefix"><xsl:value-of select="y:element[@name = 'columnPrefix']"/></xsl:attribute>
          </xsl:if>
        </embedded>
      </xsl:for-each>
    </class>
  </xsl:template>

  <!-- An identifier takes its type, column, length and options, as the YamlDriver reads it. -->
  <xsl:template match="y:element" mode="field">
    <xsl:param name="namespace"/>
    <field name="{@name}" column="{concat(y:element[@name = 'column'], substring(@name, 1, 1000 * not(y:element[@name = 'column'])))}"
           type="{concat(y:element[@name = 'type'], substring('string', 1, 6 * not(y:element[@name = 'type'])))}">
      <xsl:if test="not(y:element[@name = 'type'])">
        <xsl:attribute name="untyped">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="y:element[@name = 'type'] = 'enum' and not(y:element[@name = 'enumType'])">
        <xsl:attribute name="enum-untyped">true</xsl:attribute>
      </xsl:if>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'length'"/><xsl:with-param name="name" select="'length'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'precision'"/><xsl:with-param name="name" select="'precision'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'scale'"/><xsl:with-param name="name" select="'scale'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'nullable'"/><xsl:with-param name="name" select="'nullable'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'unique'"/><xsl:with-param name="name" select="'unique'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="y:element[@name = 'options']"/><xsl:with-param name="key" select="'unsigned'"/><xsl:with-param name="name" select="'unsigned'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="y:element[@name = 'options']"/><xsl:with-param name="key" select="'default'"/><xsl:with-param name="name" select="'default'"/></xsl:call-template>
      <xsl:if test="not(../@name = 'id') and y:element[@name = 'version'][. = 'true' or . = '1']">
        <xsl:attribute name="version">true</xsl:attribute>
      </xsl:if>
      <xsl:if test="y:element[@name = 'enumType'] and not(../@name = 'id')">
        <xsl:attribute name="enum-type">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="string(y:element[@name = 'enumType'])"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:if test="../@name = 'id'">
        <xsl:attribute name="id">true</xsl:attribute>
        <xsl:if test="y:element[@name = 'generator']">
          <xsl:attribute name="generated">
            <xsl:value-of select="concat(y:element[@name = 'generator']/y:element[@name = 'strategy'],
                                  substring('AUTO', 1, 4 * not(y:element[@name = 'generator']/y:element[@name = 'strategy'])))"/>
          </xsl:attribute>
        </xsl:if>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- Join columns are keyed by their name. -->
  <xsl:template name="join-columns">
    <xsl:param name="columns"/>
    <xsl:param name="element"/>
    <xsl:for-each select="$columns">
      <xsl:element name="{$element}">
        <xsl:choose>
          <xsl:when test="y:element[@name = 'name']">
            <xsl:attribute name="name"><xsl:value-of select="y:element[@name = 'name']"/></xsl:attribute>
          </xsl:when>
          <xsl:when test="@name != 'joinColumn'">
            <xsl:attribute name="name"><xsl:value-of select="@name"/></xsl:attribute>
          </xsl:when>
        </xsl:choose>
        <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'referencedColumnName'"/><xsl:with-param name="name" select="'referenced-column-name'"/></xsl:call-template>
        <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'nullable'"/><xsl:with-param name="name" select="'nullable'"/></xsl:call-template>
        <xsl:call-template name="copy"><xsl:with-param name="of" select="self::*[not(../@name = 'id')]"/><xsl:with-param name="key" select="'unique'"/><xsl:with-param name="name" select="'unique'"/></xsl:call-template>
        <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'onDelete'"/><xsl:with-param name="name" select="'on-delete'"/></xsl:call-template>
        <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'columnDefinition'"/><xsl:with-param name="name" select="'column-definition'"/></xsl:call-template>
      </xsl:element>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="y:element" mode="association">
    <xsl:param name="namespace"/>
    <xsl:variable name="kind" select="concat(translate(substring(../@name, 1, 1), 'mo', 'MO'), substring(../@name, 2))"/>
    <association name="{@name}" kind="{$kind}">
      <xsl:attribute name="target">
        <xsl:call-template name="resolve">
          <xsl:with-param name="name" select="string(y:element[@name = 'targetEntity'])"/>
          <xsl:with-param name="namespace" select="$namespace"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'mappedBy'"/><xsl:with-param name="name" select="'mapped-by'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'inversedBy'"/><xsl:with-param name="name" select="'inversed-by'"/></xsl:call-template>
      <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'fetch'"/><xsl:with-param name="name" select="'fetch'"/></xsl:call-template>
      <xsl:if test="y:element[@name = 'cascade']/y:sequence/y:item">
        <xsl:attribute name="cascade">
          <xsl:for-each select="y:element[@name = 'cascade']/y:sequence/y:item">
            <xsl:if test="position() &gt; 1">,</xsl:if>
            <xsl:value-of select="."/>
          </xsl:for-each>
        </xsl:attribute>
      </xsl:if>
      <xsl:if test="../../y:element[@name = 'id']/y:element[@name = current()/@name and y:element[@name = 'associationKey'] = 'true']">
        <xsl:attribute name="id">true</xsl:attribute>
      </xsl:if>
      <xsl:call-template name="join-columns">
        <xsl:with-param name="columns" select="y:element[@name = 'joinColumn'] | y:element[@name = 'joinColumns']/y:element"/>
        <xsl:with-param name="element" select="'join-column'"/>
      </xsl:call-template>
      <xsl:for-each select="y:element[@name = 'joinTable']">
        <join-table>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/><xsl:with-param name="name" select="'name'"/></xsl:call-template>
          <xsl:call-template name="copy"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'schema'"/><xsl:with-param name="name" select="'schema'"/></xsl:call-template>
          <xsl:call-template name="join-columns">
            <xsl:with-param name="columns" select="y:element[@name = 'joinColumns']/y:element"/>
            <xsl:with-param name="element" select="'join-column'"/>
          </xsl:call-template>
          <xsl:call-template name="join-columns">
            <xsl:with-param name="columns" select="y:element[@name = 'inverseJoinColumns']/y:element"/>
            <xsl:with-param name="element" select="'inverse-join-column'"/>
          </xsl:call-template>
        </join-table>
      </xsl:for-each>
    </association>
  </xsl:template>

  <!-- An index's columns (or its fields, where FIELDS): a sequence, or a text of names separated by
       commas, each trimmed, as the YamlDriver reads both. -->
  <xsl:template name="index-names">
    <xsl:param name="fields" select="false()"/>
    <xsl:choose>
      <xsl:when test="y:sequence">
        <xsl:for-each select="y:sequence/y:item">
          <xsl:call-template name="index-name">
            <xsl:with-param name="name" select="string(.)"/>
            <xsl:with-param name="fields" select="$fields"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="index-names-text">
          <xsl:with-param name="list" select="concat(string(.), ',')"/>
          <xsl:with-param name="fields" select="$fields"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="index-names-text">
    <xsl:param name="list"/>
    <xsl:param name="fields"/>
    <xsl:call-template name="index-name">
      <xsl:with-param name="name" select="normalize-space(substring-before($list, ','))"/>
      <xsl:with-param name="fields" select="$fields"/>
    </xsl:call-template>
    <xsl:if test="contains(substring-after($list, ','), ',')">
      <xsl:call-template name="index-names-text">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
        <xsl:with-param name="fields" select="$fields"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="index-name">
    <xsl:param name="name"/>
    <xsl:param name="fields"/>
    <xsl:if test="$name != '' and not($fields)"><column name="{$name}"/></xsl:if>
    <xsl:if test="$name != '' and $fields"><field-column field="{$name}"/></xsl:if>
  </xsl:template>
</xsl:stylesheet>
