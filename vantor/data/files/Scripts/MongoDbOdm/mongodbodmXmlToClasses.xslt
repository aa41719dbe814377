<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: one XML mapping file (*.dcm.xml, *.mongodb.xml) to its "mongodbodm-classes"
     piece.

     Parameter: file, the mapping file's path (named in messages).

     A class name without namespace resolves in the namespace of the mapped class, as the ODM's
     class metadata resolves it. The class hierarchy comes from the PHP sources. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:m="http://doctrine-project.org/schemas/odm/doctrine-mongo-mapping" exclude-result-prefixes="m">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/mappingFiles.xslt"/>

  <xsl:param name="file" select="''"/>

  <xsl:template match="/">
    <mongodbodm-classes file="{$file}">
      <xsl:if test="not(m:doctrine-mongo-mapping)">
        <warning text="File [{$file}] is no MongoDB ODM XML mapping (its root is [{name(/*)}]): left out"/>
      </xsl:if>
      <xsl:apply-templates select="m:doctrine-mongo-mapping/m:document | m:doctrine-mongo-mapping/m:embedded-document
                                   | m:doctrine-mongo-mapping/m:mapped-superclass"/>
    </mongodbodm-classes>
  </xsl:template>

  <xsl:template name="class-name">
    <xsl:param name="name"/>
    <xsl:param name="namespace"/>
    <xsl:if test="$name != ''">
      <xsl:call-template name="resolve">
        <xsl:with-param name="name" select="$name"/>
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="m:document | m:embedded-document | m:mapped-superclass">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="namespace">
      <xsl:call-template name="namespace-of">
        <xsl:with-param name="name" select="$name"/>
      </xsl:call-template>
    </xsl:variable>
    <class name="{$name}" short-name="{substring($name, string-length($namespace) + 1 + number($namespace != ''))}"
           namespace="{$namespace}" file="{$file}">
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="self::m:document">entity</xsl:when>
          <xsl:when test="self::m:embedded-document">embeddable</xsl:when>
          <xsl:otherwise>mapped-superclass</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:copy-of select="@collection | @inheritance-type"/>
      <xsl:if test="@repository-class">
        <xsl:attribute name="repository-class">
          <xsl:call-template name="class-name">
            <xsl:with-param name="name" select="string(@repository-class)"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:for-each select="m:discriminator-field">
        <discriminator-field name="{concat(@name, substring(@fieldName, 1, 1000 * not(@name)))}"/>
      </xsl:for-each>
      <xsl:for-each select="m:discriminator-map/m:discriminator-mapping">
        <discriminator-map value="{@value}">
          <xsl:attribute name="class">
            <xsl:call-template name="class-name">
              <xsl:with-param name="name" select="string(@class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-map>
      </xsl:for-each>
      <xsl:for-each select="m:id">
        <field name="{concat(@field-name, substring('id', 1, 2 * not(@field-name)))}" id="true">
          <xsl:copy-of select="@type | @strategy"/>
        </field>
      </xsl:for-each>
      <!-- A field's property is its field-name, else its name; a name beside a field-name is the
           name stored in the document. -->
      <xsl:for-each select="m:field">
        <field name="{concat(@field-name, substring(@name, 1, 1000 * not(@field-name)))}">
          <xsl:if test="@field-name and @name">
            <xsl:attribute name="db-name"><xsl:value-of select="@name"/></xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="@type"/>
        </field>
      </xsl:for-each>
      <xsl:for-each select="m:reference-one | m:reference-many">
        <association name="{@field}" kind="{substring('ReferenceOne', 1, 12 * boolean(self::m:reference-one))}{substring('ReferenceMany', 1, 13 * boolean(self::m:reference-many))}">
          <xsl:if test="@target-document">
            <xsl:attribute name="target">
              <xsl:call-template name="class-name">
                <xsl:with-param name="name" select="string(@target-document)"/>
                <xsl:with-param name="namespace" select="$namespace"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="@store-as | @mapped-by | @inversed-by"/>
          <xsl:if test="m:cascade/*">
            <xsl:attribute name="cascade">
              <xsl:for-each select="m:cascade/*">
                <xsl:if test="position() &gt; 1">,</xsl:if>
                <xsl:value-of select="local-name()"/>
              </xsl:for-each>
            </xsl:attribute>
          </xsl:if>
        </association>
      </xsl:for-each>
      <xsl:for-each select="m:embed-one | m:embed-many">
        <embedded name="{@field}" many="{boolean(self::m:embed-many)}">
          <xsl:if test="@target-document">
            <xsl:attribute name="class">
              <xsl:call-template name="class-name">
                <xsl:with-param name="name" select="string(@target-document)"/>
                <xsl:with-param name="namespace" select="$namespace"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </embedded>
      </xsl:for-each>
    </class>
  </xsl:template>
</xsl:stylesheet>
