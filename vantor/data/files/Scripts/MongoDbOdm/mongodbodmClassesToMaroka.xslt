<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: the merged "mongodbodm-classes" pieces of every mapping form to a Maroka
     project.

     Parameters: orm, mvc, name and version of the root; report, when it is "problems", gives instead a
     "problems" document whose "error" elements stop the import and whose "warning" elements are told.

     One module per PHP namespace. Documents and embedded documents become entities; mapped
     superclasses lend their members to each class that extends them. The owning side of a reference
     (the one without mappedBy) becomes an association from the document that holds it, without
     field pairs; embeds become embedded relations. Single-collection inheritance gives the root its
     discriminator field; collection-per-class inheritance has no discriminator values. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="'MongoDbOdm'"/>
  <xsl:param name="mvc" select="'Without MVC'"/>
  <xsl:param name="name" select="'Imported'"/>
  <xsl:param name="version" select="'1.1.3.1584'"/>
  <xsl:param name="report" select="''"/>

  <xsl:include href="../Common/mappedClasses.xslt"/>

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <!-- The ODM's type names and their aliases to the configuration's data types. -->
  <xsl:variable name="types-tree">
    <type name="bool" to="boolean"/>
    <type name="integer" to="int"/>
    <type name="bin_bytearray" to="bin"/>
    <type name="bin_custom" to="bin"/>
    <type name="bin_func" to="bin"/>
    <type name="bin_md5" to="bin"/>
    <type name="bin_uuid" to="bin"/>
  </xsl:variable>
  <xsl:variable name="types" select="exsl:node-set($types-tree)/type"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'problems'">
        <problems>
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
    <xsl:variable name="members" select="$classes[@namespace = $namespace]"/>
    <module namespace="\{$namespace}" description="">
      <xsl:attribute name="name">
        <xsl:call-template name="module-name">
          <xsl:with-param name="namespace" select="$namespace"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:apply-templates select="$members" mode="entity"/>
      <xsl:apply-templates select="$members/association[not(@mapped-by) and @target]" mode="relation"/>
      <xsl:apply-templates select="$members/embedded[@class]" mode="relation"/>
    </module>
  </xsl:template>

  <!-- Entities ..................................................................................... -->

  <xsl:template match="class" mode="entity">
    <xsl:variable name="root" select="$classes[@name = concat(current()/@root-entity, substring(current()/@name, 1, string-length(current()/@name) * not(current()/@root-entity)))]"/>
    <!-- Collection-per-class documents keep their kinds apart by collection: no discriminator
         values unless the root declares a discriminator field. -->
    <xsl:variable name="discriminated" select="boolean($root/discriminator-field) or translate($root/@inheritance-type, $lower, $upper) != 'COLLECTION_PER_CLASS'"/>
    <entity name="{@short-name}" description="">
      <xsl:apply-templates select="field" mode="field"/>
      <xsl:variable name="discriminator" select="string(discriminator-field/@name)"/>
      <xsl:if test="not(@parent-entity) and $discriminator != '' and not(field[concat(@db-name, substring(@name, 1, 1000 * not(@db-name))) = $discriminator])">
        <field name="{$discriminator}" description="" type="string" required="true"/>
      </xsl:if>
      <xsl:if test="$classes[@parent-entity = current()/@name]">
        <inheritance-parent type="{$root/@inheritance-type}" description="">
          <xsl:if test="$root/discriminator-field">
            <xsl:attribute name="discriminator-field"><xsl:value-of select="$root/discriminator-field/@name"/></xsl:attribute>
          </xsl:if>
          <xsl:if test="$discriminated">
            <xsl:attribute name="discriminator-value-base">
              <xsl:call-template name="discriminator-value">
                <xsl:with-param name="root" select="$root"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </inheritance-parent>
      </xsl:if>
      <xsl:if test="@parent-entity">
        <inheritance-child derived-from="\{@parent-entity}" caption="" description="">
          <xsl:if test="$discriminated">
            <xsl:attribute name="discriminator-value">
              <xsl:call-template name="discriminator-value">
                <xsl:with-param name="root" select="$root"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </inheritance-child>
      </xsl:if>
      <xsl:if test="(@collection and @collection != @short-name) or @repository-class">
        <orm-attributes>
          <xsl:if test="@collection and @collection != @short-name">
            <attribute name="collection"><xsl:value-of select="@collection"/></attribute>
          </xsl:if>
          <xsl:if test="@repository-class">
            <attribute name="repository-class"><xsl:value-of select="@repository-class"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </entity>
  </xsl:template>

  <!-- The value of the current class in its root's map, else the ODM's default: the class name. -->
  <xsl:template name="discriminator-value">
    <xsl:param name="root"/>
    <xsl:variable name="mapped" select="$root/discriminator-map[@class = current()/@name]"/>
    <xsl:choose>
      <xsl:when test="$mapped"><xsl:value-of select="$mapped[1]/@value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A field: an id is typed "id" under the AUTO strategy, else by its type, else "int" when it
       increments and "custom_id" otherwise; a field without type is a string. -->
  <xsl:template match="field" mode="field">
    <xsl:variable name="strategy" select="translate(concat(@strategy, substring('auto', 1, 4 * not(@strategy))), $lower, $upper)"/>
    <xsl:variable name="given">
      <xsl:choose>
        <xsl:when test="@id = 'true' and $strategy = 'AUTO'">id</xsl:when>
        <xsl:when test="@type"><xsl:value-of select="@type"/></xsl:when>
        <xsl:when test="@id = 'true' and $strategy = 'INCREMENT'">int</xsl:when>
        <xsl:when test="@id = 'true'">custom_id</xsl:when>
        <xsl:otherwise>string</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <field name="{@name}" description="" type="{concat($types[@name = $given]/@to, substring($given, 1, 1000 * not($types[@name = $given])))}">
      <xsl:if test="@id = 'true'">
        <xsl:attribute name="required">true</xsl:attribute>
        <xsl:attribute name="primary">true</xsl:attribute>
        <xsl:if test="$strategy = 'INCREMENT'">
          <xsl:attribute name="auto-increment">true</xsl:attribute>
        </xsl:if>
      </xsl:if>
      <xsl:if test="@db-name and @db-name != @name">
        <orm-attributes>
          <attribute name="name"><xsl:value-of select="@db-name"/></attribute>
        </orm-attributes>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- Relations .................................................................................... -->

  <!-- The reference of the target that maps the other side. -->
  <xsl:template name="other-side">
    <xsl:param name="association"/>
    <xsl:variable name="target" select="$classes[@name = $association/@target]"/>
    <xsl:choose>
      <xsl:when test="$association/@inversed-by">
        <xsl:copy-of select="$target/association[@name = $association/@inversed-by][1]"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:copy-of select="$target/association[@mapped-by = $association/@name and @target = $association/../@name][1]"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="association" mode="relation">
    <xsl:variable name="other-tree">
      <xsl:call-template name="other-side">
        <xsl:with-param name="association" select="."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="other" select="exsl:node-set($other-tree)/association"/>
    <association from="\{../@name}" to="\{@target}" caption="" description="" inverse-alias="{@name}"
                 owner-alias="{concat($other/@name, substring(@inversed-by, 1, 1000 * not($other)))}"
                 many-owner="{not($other/@kind = 'ReferenceOne')}" many-inverse="{@kind = 'ReferenceMany'}">
      <xsl:if test="@store-as or @cascade">
        <orm-attributes>
          <xsl:if test="@store-as">
            <attribute name="storeAs"><xsl:value-of select="@store-as"/></attribute>
          </xsl:if>
          <xsl:if test="@cascade">
            <attribute name="cascade"><xsl:value-of select="concat('[', @cascade, ']')"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </association>
  </xsl:template>

  <xsl:template match="embedded" mode="relation">
    <embedded from="\{../@name}" to="\{@class}" caption="" owner-alias="" inverse-alias="{@name}" description=""
              many="{@many = 'true'}"/>
  </xsl:template>

  <!-- Problems ..................................................................................... -->

  <xsl:template match="class" mode="problems">
    <xsl:variable name="class" select="."/>
    <xsl:for-each select="association[@target]">
      <xsl:if test="not($classes[@name = current()/@target and @kind = 'entity'])">
        <error text="Reference [{$class/@name}::{@name}] in [{$class/@file}] targets [{@target}], which no MongoDbOdm mapping maps as a document"/>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="association[not(@target) and not(@mapped-by)] | embedded[not(@class)]">
      <warning text="[{$class/@name}::{@name}] in [{$class/@file}] names no target document: not imported"/>
    </xsl:for-each>
    <xsl:for-each select="embedded[@class]">
      <xsl:if test="not($classes[@name = current()/@class and @kind = 'embeddable'])">
        <error text="Embed [{$class/@name}::{@name}] in [{$class/@file}] names [{@class}], which no MongoDbOdm mapping maps as an embedded document"/>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="discriminator-map">
      <xsl:if test="not($classes[@name = current()/@class])">
        <error text="Discriminator map of [{$class/@name}] in [{$class/@file}] names [{@class}], which no MongoDbOdm mapping maps as a document"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
