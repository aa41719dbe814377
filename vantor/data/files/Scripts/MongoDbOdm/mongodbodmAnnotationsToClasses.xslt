<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: the syntax-tree XML of one PHP source to its "mongodbodm-classes" piece.

     Parameter: file, the source's path (named in messages).

     Reads the doc-block annotations and PHP 8 attributes of Doctrine\ODM\MongoDB\Mapping\Annotations
     by their full names, which the parser resolved through the file's namespace and use imports.
     Documents are "entity" classes and embedded documents "embeddable" ones; references become
     "association" members and embeds "embedded" members. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/phpAnnotations.xslt"/>

  <xsl:param name="file" select="''"/>

  <xsl:variable name="mapping" select="'Doctrine\ODM\MongoDB\Mapping\Annotations\'"/>

  <xsl:template match="/">
    <mongodbodm-classes file="{$file}">
      <xsl:apply-templates select="//class[annotations/annotation[@full-name = concat($mapping, 'Document')
                                   or @full-name = concat($mapping, 'EmbeddedDocument')
                                   or @full-name = concat($mapping, 'MappedSuperclass')]]"/>
      <xsl:call-template name="class-declarations"/>
    </mongodbodm-classes>
  </xsl:template>

  <!-- The first plain value of an annotation, else the value of one of its keys. -->
  <xsl:template name="plain-or-key">
    <xsl:param name="of"/>
    <xsl:param name="keys"/>
    <xsl:choose>
      <xsl:when test="$of/annotation-value"><xsl:value-of select="$of/annotation-value[1]/@value"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$of/annotation-key-value[contains($keys, concat('|', @name, '|'))][1]/annotation-value/@value"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="class">
    <xsl:variable name="annotations" select="annotations/annotation"/>
    <xsl:variable name="document" select="$annotations[@full-name = concat($mapping, 'Document')]"/>
    <xsl:variable name="superclass" select="$annotations[@full-name = concat($mapping, 'MappedSuperclass')]"/>
    <xsl:variable name="full-name" select="concat($namespace, substring('\', 1, number($namespace != '')), @name)"/>
    <xsl:variable name="after-extends" select="substring-after(normalize-space(@content-before), ' extends ')"/>
    <class name="{$full-name}" short-name="{@name}" namespace="{$namespace}" file="{$file}">
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="$document">entity</xsl:when>
          <xsl:when test="$superclass">mapped-superclass</xsl:when>
          <xsl:otherwise>embeddable</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="$after-extends != ''">
        <xsl:attribute name="extends">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="substring-before(concat($after-extends, ' '), ' ')"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="$document"/>
        <xsl:with-param name="key" select="'collection'"/>
      </xsl:call-template>
      <xsl:call-template name="class-attribute">
        <xsl:with-param name="of" select="$document | $superclass"/>
        <xsl:with-param name="key" select="'repositoryClass'"/>
        <xsl:with-param name="name" select="'repository-class'"/>
      </xsl:call-template>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'InheritanceType')]">
        <xsl:attribute name="inheritance-type">
          <xsl:call-template name="plain-or-key">
            <xsl:with-param name="of" select="."/>
            <xsl:with-param name="keys" select="'|value|'"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorField')]">
        <discriminator-field>
          <xsl:attribute name="name">
            <xsl:call-template name="plain-or-key">
              <xsl:with-param name="of" select="."/>
              <xsl:with-param name="keys" select="'|value|name|fieldName|'"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-field>
      </xsl:for-each>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorMap')]/annotation-array/annotation-key-value
                            | $annotations[@full-name = concat($mapping, 'DiscriminatorMap')]/annotation-key-value[@name = 'value']/annotation-array/annotation-key-value">
        <discriminator-map value="{@name}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(annotation-value/@value)"/>
              <xsl:with-param name="quoted" select="boolean(annotation-value/@encapsuler)"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-map>
      </xsl:for-each>
      <xsl:apply-templates select="variable[annotations/annotation[starts-with(@full-name, $mapping)]]"/>
      <xsl:if test="function[@name = '__construct' and contains(@parameters, '#[')]">
        <warning text="Class [{$full-name}] in [{$file}] maps promoted constructor parameters with attributes, which are not imported"/>
      </xsl:if>
    </class>
  </xsl:template>

  <xsl:template match="variable">
    <xsl:variable name="annotations" select="annotations/annotation"/>
    <xsl:variable name="id" select="$annotations[@full-name = concat($mapping, 'Id')]"/>
    <xsl:variable name="field" select="$annotations[@full-name = concat($mapping, 'Field')]"/>
    <xsl:variable name="reference" select="$annotations[@full-name = concat($mapping, 'ReferenceOne')
                                            or @full-name = concat($mapping, 'ReferenceMany')][1]"/>
    <xsl:variable name="embed" select="$annotations[@full-name = concat($mapping, 'EmbedOne')
                                        or @full-name = concat($mapping, 'EmbedMany')][1]"/>
    <xsl:choose>
      <xsl:when test="$reference">
        <association name="{@name}" kind="{substring-after($reference/@full-name, $mapping)}">
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'targetDocument'"/>
            <xsl:with-param name="name" select="'target'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'storeAs'"/>
            <xsl:with-param name="name" select="'store-as'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'mappedBy'"/>
            <xsl:with-param name="name" select="'mapped-by'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'inversedBy'"/>
            <xsl:with-param name="name" select="'inversed-by'"/>
          </xsl:call-template>
          <xsl:if test="$reference/annotation-key-value[@name = 'cascade']">
            <xsl:attribute name="cascade">
              <xsl:for-each select="$reference/annotation-key-value[@name = 'cascade']//annotation-value">
                <xsl:if test="position() &gt; 1">,</xsl:if>
                <xsl:value-of select="@value"/>
              </xsl:for-each>
            </xsl:attribute>
          </xsl:if>
        </association>
      </xsl:when>
      <xsl:when test="$embed">
        <embedded name="{@name}" many="{$embed/@full-name = concat($mapping, 'EmbedMany')}">
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$embed"/>
            <xsl:with-param name="key" select="'targetDocument'"/>
            <xsl:with-param name="name" select="'class'"/>
          </xsl:call-template>
        </embedded>
      </xsl:when>
      <xsl:when test="$id or $field">
        <field name="{@name}">
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$field | $id"/>
            <xsl:with-param name="key" select="'name'"/>
            <xsl:with-param name="name" select="'db-name'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$field | $id"/>
            <xsl:with-param name="key" select="'type'"/>
          </xsl:call-template>
          <xsl:if test="$id">
            <xsl:attribute name="id">true</xsl:attribute>
            <xsl:call-template name="attribute">
              <xsl:with-param name="of" select="$id"/>
              <xsl:with-param name="key" select="'strategy'"/>
            </xsl:call-template>
          </xsl:if>
        </field>
      </xsl:when>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
